#include "TempFolder.h"

#include "base/Clock.h"
#include "base/File.h"
#include "base/Random.h"
#include "data/QuestionFile.h"
#include "data/QuestionRecord.h"
#include "data/Scrambler.h"
#include "data/TestFolder.h"
#include "results/ReportQuestions.h"

#include <gtest/gtest.h>

using namespace kv;
using kv::data::QuestionField;

// The working question file read for the reports: fields decoded, texts resolved.
TEST(ReportQuestionsTest, ReadsEveryQuestionWithItsTextsResolved)
{
    TempFolder temp;
    base::Random random;
    base::Clock clock;
    random.setFixedSeed(3);
    clock.setManual({ 2026, 3, 4, 10, 20, 30 });
    data::Scrambler scrambler { random, clock };
    data::TestFolder folder { temp.folder(), scrambler };
    ASSERT_TRUE(base::writeFileAtomic(temp.folder() + "why.txt", "Because\r\nit is.").ok());

    data::QuestionFile file = folder.workingFile();
    data::QuestionRecord typed;
    ASSERT_TRUE(typed.setText(QuestionField::QuestionId, "123", scrambler).ok());
    ASSERT_TRUE(typed.setText(QuestionField::QuestionType, "3", scrambler).ok());
    ASSERT_TRUE(typed.setText(QuestionField::Weight, "2", scrambler).ok());
    ASSERT_TRUE(typed.setText(QuestionField::Category, "Words", scrambler).ok());
    ASSERT_TRUE(typed.setText(QuestionField::Exhibit, "map.gif", scrambler).ok());
    ASSERT_TRUE(typed.setText(QuestionField::Choices, "river", scrambler, 1).ok());
    ASSERT_TRUE(typed.setText(QuestionField::QuestionText, "\\\\blank:", scrambler).ok());
    ASSERT_TRUE(typed.setText(QuestionField::Explanation, "\\\\file:why.txt", scrambler).ok());
    data::QuestionRecord choice;
    ASSERT_TRUE(choice.setText(QuestionField::QuestionType, "1", scrambler).ok());
    ASSERT_TRUE(choice.setText(QuestionField::Weight, "0", scrambler).ok());
    ASSERT_TRUE(choice.setText(QuestionField::ChoiceCorrect, "1", scrambler, 2).ok());
    ASSERT_TRUE(choice.setText(QuestionField::Choices, "No", scrambler, 2).ok());
    ASSERT_TRUE(choice.setText(QuestionField::QuestionText, "Sure?", scrambler).ok());
    ASSERT_TRUE(file.write(1, typed).ok());
    ASSERT_TRUE(file.write(2, choice).ok());

    const std::vector<results::ReportedQuestion> questions = results::ReportQuestions::read(folder, scrambler);
    ASSERT_EQ(questions.size(), 2u);
    const results::ReportedQuestion& q1 = questions[0];
    EXPECT_EQ(q1.id, "123");
    EXPECT_EQ(q1.exhibit, "map.gif");
    EXPECT_TRUE(q1.facts.typedAnswer);
    EXPECT_EQ(q1.facts.weight, "2");
    EXPECT_EQ(q1.facts.category, "Words");
    EXPECT_EQ(q1.facts.choices[0], "river");
    EXPECT_EQ(q1.facts.questionText, "");
    EXPECT_EQ(q1.facts.explanation.substr(0, 15), "Because\r\nit is.");
    const results::ReportedQuestion& q2 = questions[1];
    EXPECT_FALSE(q2.facts.typedAnswer);
    EXPECT_TRUE(q2.facts.unscored());
    EXPECT_FALSE(q2.facts.choiceCorrect[0]);
    EXPECT_TRUE(q2.facts.choiceCorrect[1]);
    EXPECT_EQ(q2.facts.choices[1], "No");
    EXPECT_EQ(q2.facts.questionText, "Sure?");
}
