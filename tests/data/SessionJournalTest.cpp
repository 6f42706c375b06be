#include "data/JournalSlots.h"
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

// Journals already on disk name their set by this function of the file's
// bytes: it stays the same, whether the file is read or its records are fed
// one by one as they are written.
TEST(SessionJournal, TheSetsIdentityIsAFixedFunctionOfTheBytes)
{
    TempFolder dir;
    std::string bytes(2 * QuestionRecord::kSize + 100, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 31 % 251);
    const std::string path = dir.path() + "/kvqd.dat";
    putFile(path, bytes);
    const WorkingSetId pinned { 2 * QuestionRecord::kSize + 100, 0x306ea5d80af5e254ull };
    auto read = SessionJournal::identify(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read, pinned) << std::hex << read->checksum;
    SessionJournal::Identity fed;
    for (std::size_t at = 0; at < bytes.size(); at += QuestionRecord::kSize)
        fed.add(std::string_view(bytes).substr(at, QuestionRecord::kSize));
    EXPECT_EQ(fed.id(), pinned);
}

namespace {

// A step's changes put into a journal, as a reader applies them.
SessionJournal applied(SessionJournal journal, const SessionJournal::Step& step)
{
    journal.sequence = step.sequence;
    journal.questionNumber = step.questionNumber;
    journal.elapsedSeconds = step.elapsedSeconds;
    for (const auto& [n, answer] : step.answers)
        journal.answers[n - 1] = answer;
    if (step.values)
        journal.values = *step.values;
    return journal;
}

const std::vector<std::pair<std::string, std::string>> kNewValues { { "script.session", "5:movesnine" }, { "x", "y z" } };

// Two steps after the whole journal: one that answers question 3, one that
// puts question 1 back to a fresh state and changes the values.
std::vector<SessionJournal::Step> twoSteps()
{
    SessionJournal::Step answer { .sequence = 1, .questionNumber = 2, .elapsedSeconds = 3730, .answers = {}, .values = nullptr };
    AnswerState third;
    third.submitCount = 1;
    third.choiceSelected[2] = true;
    third.typedAnswer = "end of it\nend 0123456789abcdef";
    answer.answers.emplace_back(3, third);
    SessionJournal::Step back { .sequence = 2, .questionNumber = 1, .elapsedSeconds = 3801, .answers = {}, .values = &kNewValues };
    back.answers.emplace_back(1, AnswerState {});
    return { answer, back };
}

}

// A slot holds a whole journal and the steps after it; a step cut short at
// the end leaves the journal as the step before left it, and a change never
// gives a state that was not written.
TEST(SessionJournal, StepsAfterTheJournalComeBackAndAStepCutShortIsLeftOut)
{
    const SessionJournal start = richJournal();
    const std::string whole = start.toBytes();
    std::vector<SessionJournal> states { start };
    std::vector<std::size_t> ends { whole.size() };
    std::string slot = whole;
    for (const SessionJournal::Step& step : twoSteps()) {
        slot += SessionJournal::stepRecord(step, *SessionJournal::lastSealOf(slot));
        states.push_back(applied(states.back(), step));
        ends.push_back(slot.size());
    }
    auto read = SessionJournal::fromSlotBytes(slot);
    ASSERT_TRUE(read.ok()) << read.message();
    EXPECT_EQ(read->toBytes(), states.back().toBytes());
    EXPECT_EQ(read->answers[0], AnswerState {});
    EXPECT_EQ(read->answers[2].typedAnswer, "end of it\nend 0123456789abcdef");

    for (std::size_t cut = whole.size(); cut < slot.size(); ++cut) {
        std::size_t wholeSteps = 0;
        while (ends[wholeSteps + 1] <= cut)
            ++wholeSteps;
        auto back = SessionJournal::fromSlotBytes(std::string_view(slot).substr(0, cut));
        ASSERT_TRUE(back.ok()) << "cut at " << cut << ": " << back.message();
        EXPECT_EQ(back->toBytes(), states[wholeSteps].toBytes()) << "cut at " << cut;
    }
    for (std::size_t at = whole.size(); at < slot.size(); ++at) {
        std::string changed = slot;
        changed[at] = static_cast<char>(changed[at] ^ 0x04);
        auto back = SessionJournal::fromSlotBytes(changed);
        // Only a change of the last step's seal line (or of the line break
        // before it) reads as that step cut short.
        if (back.ok()) {
            EXPECT_TRUE(at >= ends[2] - 22 && back->toBytes() == states[1].toBytes()) << "byte " << at << " changed";
        }
    }
    // Steps do not go on from another journal's seal.
    std::string foreign = whole + SessionJournal::stepRecord(twoSteps()[0], 12345);
    EXPECT_FALSE(SessionJournal::fromSlotBytes(foreign).ok());
}

// Steps go at the end of the slot written last; once they outgrow it the
// whole journal goes over the other slot, and a continued session's first
// write never goes over the slot it was read from.
TEST(JournalSlots, StepsFollowTheWholeJournalUntilTheyOutgrowIt)
{
    TempFolder dir;
    JournalSlots slots;
    slots.open(dir.folder());
    SessionJournal journal = richJournal();
    journal.sequence = 1;
    ASSERT_TRUE(slots.write(journal.toBytes(), journal.sequence).ok());
    EXPECT_EQ(SessionJournal::readIn(dir.folder())->slot, 1);
    SessionJournal::Step step { .sequence = 1, .questionNumber = 1, .elapsedSeconds = 0, .answers = {}, .values = nullptr };
    int whole = 0;
    for (int n = 2; n <= 400; ++n) {
        step.sequence = static_cast<std::uint64_t>(n);
        step.questionNumber = n % 3 + 1;
        step.elapsedSeconds = n;
        step.answers = { { static_cast<std::size_t>(n % 3 + 1), AnswerState {} } };
        step.answers[0].second.typedAnswer = std::string(200, 'a' + n % 26);
        const std::string record = SessionJournal::stepRecord(step, slots.lastSeal());
        if (slots.canAppend(record.size())) {
            ASSERT_TRUE(slots.append(record).ok());
            journal = applied(journal, step);
        } else {
            journal = applied(journal, step);
            ASSERT_TRUE(slots.write(journal.toBytes(), journal.sequence).ok());
            ++whole;
        }
        auto read = SessionJournal::readIn(dir.folder());
        ASSERT_TRUE(read.ok()) << read.message();
        ASSERT_EQ(read->toBytes(), journal.toBytes()) << "step " << n;
        EXPECT_EQ(read->slot, whole % 2 == 0 ? 1 : 0) << "step " << n;
    }
    EXPECT_GE(whole, 1);

    // Continued from the slot read: the first write goes over the other one.
    const int newest = SessionJournal::readIn(dir.folder())->slot;
    slots.close();
    slots.open(dir.folder(), newest);
    journal.sequence += 1;
    ASSERT_TRUE(slots.write(journal.toBytes(), journal.sequence).ok());
    EXPECT_EQ(SessionJournal::readIn(dir.folder())->slot, 1 - newest);
}
