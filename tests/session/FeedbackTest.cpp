#include "base/Clock.h"
#include "base/Random.h"
#include "data/QuestionRecord.h"
#include "data/Scrambler.h"
#include "session/Feedback.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::session;
using data::AnswerResult;

TEST(Feedback, WhatFollowsAnAnswer)
{
    ScoredQuestion scored;
    scored.weight = "3";
    ScoredQuestion unscored;
    unscored.weight = "0";
    FeedbackSwitches all { true, true, true, true };
    FeedbackSwitches quiet { false, false, false, false };

    struct Case {
        AnswerResult result;
        bool marked;
        const ScoredQuestion* question;
        FeedbackSwitches switches;
        FeedbackPlan plan;
    };
    const Case cases[] = {
        { AnswerResult::Correct, false, &scored, all, { true, true, "Correct.wav", true, "oncorrect", true } },
        { AnswerResult::Wrong, false, &scored, all, { true, false, "Wrong.wav", true, "onincorrect", true } },
        { AnswerResult::Partial, false, &scored, all, { true, false, "Wrong.wav", true, "onincorrect", true } },
        // without message windows the handlers are raised directly
        { AnswerResult::Wrong, false, &scored, quiet, { true, false, "", false, "onincorrect", true } },
        { AnswerResult::Correct, false, &scored, quiet, { true, true, "", false, "oncorrect", true } },
        // an unscored question gets nothing for a wrong answer, but its right answer is praised
        { AnswerResult::Wrong, false, &unscored, all, { true, false, "", false, "", true } },
        { AnswerResult::Correct, false, &unscored, all, { true, true, "Correct.wav", true, "oncorrect", true } },
        // a marked question gets no feedback at all
        { AnswerResult::Wrong, true, &scored, all, { false, false, "", false, "", false } },
        { AnswerResult::Correct, true, &scored, all, { false, false, "", false, "", false } },
    };
    for (const Case& c : cases) {
        FeedbackPlan plan = Feedback::plan(c.result, c.marked, *c.question, c.switches);
        EXPECT_EQ(plan.given, c.plan.given);
        EXPECT_EQ(plan.correct, c.plan.correct);
        EXPECT_EQ(plan.sound, c.plan.sound);
        EXPECT_EQ(plan.showMessage, c.plan.showMessage);
        EXPECT_EQ(plan.handler, c.plan.handler);
        EXPECT_EQ(plan.interfaceSound, c.plan.interfaceSound);
    }
}

TEST(Feedback, MessageTexts)
{
    ScoredQuestion choice;
    choice.choices = { "Red", "Green", "Blue", "Black", "", "", "", "White" };
    choice.choiceCorrect = { false, true, false, true, false, false, false, true };
    EXPECT_EQ(Feedback::messageText(false, choice, "Mixing light."),
              "You have answered incorrectly.\r\n\r\nThe correct answer(s) are:\r\n\r\n"
              "(B) Green\r\n(D) Black\r\n(H) White\r\n\r\nMixing light.");

    ScoredQuestion typed;
    typed.typedAnswer = true;
    typed.choices[0] = "Paris\r\n#HIDDEN\r\n*paree*parigi";
    EXPECT_EQ(Feedback::messageText(true, typed, ""),
              "You have answered correctly.\r\n\r\nThe correct answer(s) are:\r\n\r\n\"Paris\"\r\n\r\n");
}

TEST(ScoredQuestion, ReadsTheRecord)
{
    base::Random random;
    random.setFixedSeed(11);
    base::Clock clock;
    data::Scrambler scrambler(random, clock);
    data::QuestionRecord record;
    using data::QuestionField;
    ASSERT_TRUE(record.setText(QuestionField::QuestionType, "3", scrambler).ok());
    ASSERT_TRUE(record.setText(QuestionField::Weight, "7", scrambler).ok());
    ASSERT_TRUE(record.setText(QuestionField::PartialCredit, "2", scrambler).ok());
    ASSERT_TRUE(record.setText(QuestionField::ChoiceCorrect, "1", scrambler, 1).ok());
    ASSERT_TRUE(record.setText(QuestionField::ChoiceCorrect, "0", scrambler, 2).ok());
    ASSERT_TRUE(record.setText(QuestionField::Choices, "Paris \r\n@capital", scrambler, 1).ok());

    ScoredQuestion q = ScoredQuestion::fromRecord(record, scrambler);
    EXPECT_TRUE(q.typedAnswer);
    EXPECT_EQ(q.weight, "7");
    EXPECT_EQ(q.partialCredit, "2");
    EXPECT_TRUE(q.choiceCorrect[0]);
    EXPECT_FALSE(q.choiceCorrect[1]);
    EXPECT_EQ(q.answerKey(), "Paris \r\n@capital");
    EXPECT_EQ(q.firstKeyLine(), "Paris ");  // Show Answers puts in the line as stored
}
