#include "data/SessionJournal.h"

#include "FolderFixture.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

using namespace kv::data;

namespace {

SessionJournal richJournal()
{
    SessionJournal j;
    j.clientVersion = "2.5.1";
    j.workingSet = { 9188 * 3, 0xfedcba9876543210ull };
    j.questionNumber = 3;
    j.elapsedSeconds = 3725;
    j.answers.resize(3);
    j.answers[0].marked = true;
    j.answers[0].choiceSelected = { true, false, false, true, false, false, false, true };
    j.answers[0].submitCount = 2;
    j.answers[0].answerTime = "12:01:02";
    j.answers[0].result = AnswerResult::Partial;
    j.answers[0].creditLevel = "3";
    j.answers[1].typedAnswer = std::string("line one\r\nline two \xE9 = with spaces and \x01 bytes ") + std::string(200, 'x');
    j.answers[1].result = AnswerResult::Correct;
    j.values = { { "script.s.4", "text with spaces\r\nand a break" }, { "script.n.1", "-2.5" }, { "empty", "" } };
    return j;
}

}

TEST(SessionJournal, EveryPartComesBackAsItWasWritten)
{
    SessionJournal j = richJournal();
    auto back = SessionJournal::fromBytes(j.toBytes());
    ASSERT_TRUE(back.ok()) << back.message();
    EXPECT_EQ(back->clientVersion, j.clientVersion);
    EXPECT_EQ(back->workingSet, j.workingSet);
    EXPECT_EQ(back->questionNumber, 3);
    EXPECT_EQ(back->elapsedSeconds, 3725);
    EXPECT_EQ(back->answers, j.answers);  // the untouched third one has no line and comes back fresh
    EXPECT_EQ(back->values, j.values);
    EXPECT_EQ(back->value("script.n.1"), "-2.5");
    EXPECT_EQ(back->value("missing", "fallback"), "fallback");
    EXPECT_EQ(back->answeredCount(), 1);
}

TEST(SessionJournal, AJournalCutShortOrChangedAnywhereIsRefused)
{
    const std::string bytes = richJournal().toBytes();
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(SessionJournal::fromBytes(bytes.substr(0, cut)).ok()) << "cut at " << cut;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string changed = bytes;
        changed[at] = static_cast<char>(changed[at] ^ 0x04);
        EXPECT_FALSE(SessionJournal::fromBytes(changed).ok()) << "byte " << at << " changed";
    }
    EXPECT_FALSE(SessionJournal::fromBytes("").ok());
    EXPECT_FALSE(SessionJournal::fromBytes(std::string(4000, '\0')).ok());
}

// The identity of a question set does not count AnsweredCorrectly, which the
// session writes back while it runs; any other change counts.
TEST(SessionJournal, TheSetsIdentityIgnoresOnlyTheOutcomeField)
{
    DataEnv env;
    TempFolder dir;
    std::string path = dir.path() + "/kvqd.dat";
    auto set = makeBank(env.scrambler, 3);
    putFile(path, bytesOf(set));
    auto first = SessionJournal::identify(path);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first->bytes, 3u * QuestionRecord::kSize);

    ASSERT_TRUE(set[1].setText(QuestionField::AnsweredCorrectly, "1", env.scrambler).ok());
    putFile(path, bytesOf(set));
    EXPECT_EQ(*SessionJournal::identify(path), *first);

    ASSERT_TRUE(set[1].setText(QuestionField::QuestionText, "Another question?", env.scrambler).ok());
    putFile(path, bytesOf(set));
    EXPECT_NE(*SessionJournal::identify(path), *first);
    putFile(path, bytesOf({ set[0], set[2], set[1] }));
    EXPECT_NE(*SessionJournal::identify(path), *first);
}
