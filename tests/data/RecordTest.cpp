#include "base/Clock.h"
#include "base/Random.h"
#include "data/AnswerState.h"
#include "data/QuestionRecord.h"
#include "data/Scrambler.h"
#include "data/StudentRecord.h"
#include "data/TestHeader.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::data;

namespace {

struct Env {
    base::Random random;
    base::Clock clock;
    Scrambler scrambler { random, clock };
    Env()
    {
        random.setFixedSeed(3);
        clock.setManual({ 2026, 5, 6, 7, 8, 9 });
    }
};

}

TEST(QuestionRecord, FieldsSitAtTheirOffsets)
{
    Env e;
    QuestionRecord q;
    ASSERT_TRUE(q.setText(QuestionField::QuestionText, "What is 2 + 2?", e.scrambler).ok());
    ASSERT_TRUE(q.setText(QuestionField::Choices, "Four", e.scrambler, 2).ok());
    ASSERT_TRUE(q.setText(QuestionField::ChoiceCorrect, "1", e.scrambler, 8).ok());
    EXPECT_EQ(q.bytes().size(), 9188u);
    // The scrambled question text starts at byte 3573 with its marker and is padded with spaces.
    auto marker = static_cast<unsigned char>(q.bytes()[3573]);
    EXPECT_TRUE(marker > kMarkerBase && marker <= kMarkerBase + kShiftHigh);
    EXPECT_EQ(q.bytes()[3573 + 17], ' ');
    EXPECT_EQ(q.bytes()[3573 + 2504], ' ');
    EXPECT_NE(q.bytes()[333 + 405], '\0');             // choice 2 written
    EXPECT_EQ(q.bytes()[333], '\0');                   // choice 1 never written
    EXPECT_NE(q.bytes()[129 + 7 * 4], '\0');           // ChoiceCorrect(8)
    EXPECT_EQ(q.text(QuestionField::Choices, e.scrambler, 2), "Four");
    EXPECT_EQ(q.text(QuestionField::Choices, e.scrambler, 1), "");
}

TEST(QuestionRecord, ReservedBytesSurviveARewrite)
{
    Env e;
    std::string bytes(QuestionRecord::kSize, 'R');
    QuestionRecord q;
    ASSERT_TRUE(q.setBytes(bytes).ok());
    ASSERT_TRUE(q.setText(QuestionField::AnsweredCorrectly, "1", e.scrambler).ok());
    EXPECT_EQ(q.bytes().substr(0, 30), std::string(30, 'R'));
    EXPECT_EQ(q.bytes().substr(9088), std::string(100, 'R'));
    EXPECT_EQ(q.bytes().substr(161, 37), std::string(37, 'R'));
    EXPECT_FALSE(q.setBytes("short").ok());
}

TEST(QuestionRecord, TooLongTextsAreCutSoTheyStillDecode)
{
    Env e;
    QuestionRecord q;
    ASSERT_TRUE(q.setText(QuestionField::Weight, "123456789", e.scrambler).ok());
    EXPECT_EQ(q.text(QuestionField::Weight, e.scrambler), "12");
}

TEST(QuestionRecord, DerivedValues)
{
    Env e;
    QuestionRecord q;
    auto set = [&](QuestionField f, const char* v, int i = 1) { ASSERT_TRUE(q.setText(f, v, e.scrambler, i).ok()); };
    set(QuestionField::QuestionId, "Q12");
    EXPECT_EQ(q.questionNumber(e.scrambler), "000Q12");
    EXPECT_EQ(questionNumberOf("ABCDEFGH"), "CDEFGH");
    set(QuestionField::QuestionType, "1");
    set(QuestionField::Weight, "5");
    set(QuestionField::ChoiceCorrect, "1", 2);
    EXPECT_EQ(q.prompt(true, e.scrambler), "Mark the best choice.");
    EXPECT_EQ(q.requiredSelectionCount(true, e.scrambler), 1);
    set(QuestionField::ChoiceCorrect, "1", 4);
    set(QuestionField::ChoiceCorrect, "1", 5);
    EXPECT_EQ(q.prompt(true, e.scrambler), "Mark the best 3 choices.");
    EXPECT_EQ(q.prompt(false, e.scrambler), "Mark all correct choices.");
    EXPECT_EQ(q.requiredSelectionCount(true, e.scrambler), 3);
    EXPECT_EQ(q.requiredSelectionCount(false, e.scrambler), 0);
    set(QuestionField::QuestionType, "2");
    EXPECT_EQ(q.requiredSelectionCount(false, e.scrambler), 1);
    set(QuestionField::Weight, "0");
    EXPECT_EQ(q.prompt(true, e.scrambler), "");
    set(QuestionField::QuestionType, "3");
    EXPECT_EQ(q.prompt(true, e.scrambler), "Enter the correct answer.");

    set(QuestionField::Exhibit, "pics\\NONE");
    EXPECT_FALSE(q.hasExhibit(e.scrambler));
    set(QuestionField::Exhibit, "map.gif");
    EXPECT_TRUE(q.hasExhibit(e.scrambler));
}

TEST(QuestionRecord, VisibleAnswerKey)
{
    EXPECT_EQ(visibleAnswerKeyOf("Paris\r\n#HIDDEN\r\nparis"), "Paris");
    EXPECT_EQ(visibleAnswerKeyOf("Par#HIDDENis"), "P");
    EXPECT_EQ(visibleAnswerKeyOf("no marker"), "no marker");
    EXPECT_EQ(visibleAnswerKeyOf("#HIDDEN"), "");
}

TEST(TestHeader, DefaultsAndColours)
{
    Env e;
    auto header = TestHeader::withDefaults(e.scrambler, e.clock);
    ASSERT_TRUE(header.ok()) << header.message();
    EXPECT_EQ(header->text(HeaderField::CompileType, e.scrambler), "DEV");
    EXPECT_EQ(header->text(HeaderField::SelectionFilter, e.scrambler), kAnyCategoryFilter);
    EXPECT_EQ(header->text(HeaderField::TestName, e.scrambler), "Test");
    EXPECT_EQ(header->text(HeaderField::StampTime, e.scrambler), "07:08:09");
    EXPECT_EQ(header->colour(HeaderField::QuestionAreaColor), (Rgb { 225, 225, 225 }));
    // Colours are 16-bit integers: 225 is stored as E1 00.
    EXPECT_EQ(header->bytes().substr(15746, 2), std::string("\xE1\x00", 2));
    EXPECT_TRUE(header->flag(HeaderField::AllowBack, e.scrambler));
    // Never-written fields read as empty.
    TestHeader blank;
    EXPECT_EQ(blank.text(HeaderField::TotalPoints, e.scrambler), "");
    EXPECT_EQ(blank.colour(HeaderField::TextColor), (Rgb { 0, 0, 0 }));
    EXPECT_NE(blank.findField("generation_rules"), nullptr);
    EXPECT_EQ(blank.findField("nonsense"), nullptr);
}

TEST(AnswerState, StoredForm)
{
    AnswerState a;
    a.marked = true;
    a.choiceSelected[2] = true;
    a.submitCount = 3;
    a.answerTime = "10:11:12";
    a.result = AnswerResult::Partial;
    a.pointValue = 12.5f;
    a.typedAnswer = std::string(100, 'x');
    a.creditLevel = "3";
    std::string bytes = a.toBytes();
    ASSERT_EQ(bytes.size(), 146u);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x01\x00", 2));
    EXPECT_EQ(bytes.substr(6, 2), std::string("\x01\x00", 2));
    EXPECT_EQ(bytes.substr(42, 4), std::string("\x00\x00\x48\x41", 4));  // 12.5f
    EXPECT_EQ(bytes.substr(20, 10), "10:11:12  ");
    auto back = AnswerState::fromBytes(bytes);
    ASSERT_TRUE(back.ok());
    a.typedAnswer.resize(90);
    EXPECT_EQ(*back, a);
    EXPECT_FALSE(AnswerState::fromBytes("short").ok());
}

TEST(StudentRecord, Layout)
{
    Env e;
    StudentRecord r;
    ASSERT_TRUE(r.setText(StudentField::StudentState, "PERMIT", e.scrambler).ok());
    r.setInt16(StudentRecord::field(StudentField::StudentReserved1), -2);
    EXPECT_EQ(r.bytes().substr(110, 2), std::string("\xFE\xFF", 2));
    EXPECT_EQ(r.text(StudentField::StudentState, e.scrambler), "PERMIT");
    EXPECT_EQ(r.size(), 222u);
}
