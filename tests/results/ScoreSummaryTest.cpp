#include "results/ScoreSummary.h"

#include <gtest/gtest.h>

using namespace kv;
using kv::data::AnswerResult;
using kv::data::AnswerState;
using kv::results::ReportQuestion;
using kv::results::ScoreSummary;

namespace {

ReportQuestion choiceQuestion(const char* category, const char* weight, std::vector<const char*> choices,
                              std::vector<int> correct, const char* text, const char* explanation = "")
{
    ReportQuestion q;
    q.category = category;
    q.weight = weight;
    for (std::size_t i = 0; i < choices.size(); ++i)
        q.choices[i] = choices[i];
    for (int c : correct)
        q.choiceCorrect[c - 1] = true;
    q.questionText = text;
    q.explanation = explanation;
    return q;
}

AnswerState answer(AnswerResult result, float points, std::vector<int> chosen, const char* credit = "")
{
    AnswerState a;
    a.result = result;
    a.pointValue = points;
    a.submitCount = 1;
    a.creditLevel = credit;
    for (int c : chosen)
        a.choiceSelected[c - 1] = true;
    return a;
}

// Four questions: right, partly right (level 3), a typed answer never given, and a wrong unscored one.
struct Sample {
    std::vector<ReportQuestion> questions;
    std::vector<AnswerState> answers;

    Sample()
    {
        questions.push_back(choiceQuestion("Maths", "1", { "One", "Two" }, { 1 }, "Which is one?"));
        questions.push_back(choiceQuestion("Maths ", "5", { "Two", "Four", "Three" }, { 1, 3 }, "Which are prime?"));
        ReportQuestion typed;
        typed.typedAnswer = true;
        typed.category = "Words";
        typed.weight = "9";
        typed.choices[0] = "Paris\r\n#HIDDEN\r\n@paris";
        typed.questionText = "Capital of France?";
        typed.explanation = "Paris is the capital.";
        questions.push_back(typed);
        questions.push_back(choiceQuestion("Words", "0", { "Yes", "No" }, { 1 }, "Unscored?"));

        answers.push_back(answer(AnswerResult::Correct, 12.5f, { 1 }));
        answers.push_back(answer(AnswerResult::Partial, 25.0f, { 1 }, "3"));
        AnswerState never;
        never.pointValue = 50.0f;
        answers.push_back(never);
        answers.push_back(answer(AnswerResult::Wrong, 0.0f, { 2 }));
    }
};

}

TEST(ScoreSummary, ListsScoresCategoriesAndTheQuestionsToStudy)
{
    Sample s;
    std::vector<results::CategoryScore> categories;
    std::vector<std::string> progress;
    std::string text = ScoreSummary::build({ "Demo Test", "70", "100", 25.0f }, s.questions, s.answers, categories,
                                           [&](const std::string& p) { progress.push_back(p); });
    const char* expected =
        "Demo Test\r\n\r\n"
        "Questions: \t4\r\n"
        "Passing Score: \t70\r\n"
        "Your Score: \t25\r\n"
        "Grade: \t\tFAIL\r\n\r\n"
        "Score Results by Category:\r\n"
        "Maths\t\t1 of 2 correct. (25 points)\r\n"
        "Words\t\t0 of 2 correct. (0 points)\r\n"
        "\r\n"
        "Here are the questions you answered incorrectly.\r\n\r\n"
        "2) Which are prime?\r\n\r\n"
        "(A) Two\r\n(B) Four\r\n(C) Three\r\n"
        "\r\nYou chose : (A) \tCorrect Choices : (A) (C) \r\n"
        "\r\n"
        "3) Capital of France?\r\n\r\n"
        "\r\nYou chose : \"[No Answer Given]\"\r\nCorrect Choice : \"Paris\"\r\n"
        "\r\nParis is the capital.\r\n"
        "\r\n";
    EXPECT_EQ(text, expected);

    // The typed answer stays "[No Answer Given]" for the rest of the session.
    EXPECT_EQ(s.answers[2].typedAnswer, "[No Answer Given]");
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0].name, "Maths");
    EXPECT_DOUBLE_EQ(categories[0].points, 25.0);

    // Progress: gathering once, every question visited per category, then each question of the study pass.
    ASSERT_EQ(progress.size(), 1u + 2 * 4 + 4);
    EXPECT_EQ(progress[0], "Gathering Report Data ...");
    EXPECT_EQ(progress[1], "Calculating Category Statistics");
    EXPECT_EQ(progress[9], "Generating Report: 1 of 4");
    EXPECT_EQ(progress[12], "Generating Report: 4 of 4");
}

TEST(ScoreSummary, TypedAnswersAndPartialCreditLevels)
{
    // A typed answer that was given (even empty) is quoted trimmed, never replaced.
    struct TypedCase {
        std::string typed;
        int submits;
        const char* quoted;
    };
    const TypedCase typedCases[] = {
        { "  london ", 1, "\"london\"" },
        { "", 1, "\"\"" },
        { "", 0, "\"[No Answer Given]\"" },
        { std::string(1, '\0'), 0, "\"[No Answer Given]\"" },
    };
    for (const TypedCase& c : typedCases) {
        ReportQuestion q;
        q.typedAnswer = true;
        q.weight = "1";
        q.choices[0] = "Paris";
        std::vector<ReportQuestion> questions { q };
        std::vector<AnswerState> answers(1);
        answers[0].typedAnswer = c.typed;
        answers[0].submitCount = c.submits;
        std::vector<results::CategoryScore> categories;
        std::string text = ScoreSummary::build({ "T", "1", "100", 0 }, questions, answers, categories);
        EXPECT_NE(text.find(std::string("You chose : ") + c.quoted + "\r\n"), std::string::npos) << text;
    }

    // Earned points of a partly correct question of 10 points, by credit level.
    struct CreditCase {
        const char* level;
        int points;
    };
    const CreditCase creditCases[] = { { "1", 2 }, { "2", 3 }, { "3", 5 }, { "4", 6 }, { "5", 7 }, { "6", 10 }, { "7", 0 }, { "", 0 } };
    for (const CreditCase& c : creditCases) {
        std::vector<ReportQuestion> questions { choiceQuestion("C", "1", { "a", "b" }, { 1, 2 }, "q") };
        std::vector<AnswerState> answers { answer(AnswerResult::Partial, 10.0f, { 1 }, c.level) };
        auto categories = ScoreSummary::categoryScores(questions, answers);
        ASSERT_EQ(categories.size(), 1u);
        EXPECT_EQ(static_cast<int>(categories[0].points), c.points) << c.level;
        EXPECT_EQ(categories[0].correct, 0);
    }
}

TEST(ScoreSummary, AllCorrectHasNoStudySection)
{
    Sample s;
    for (AnswerState& a : s.answers)
        a.result = AnswerResult::Correct;
    std::vector<results::CategoryScore> categories;
    std::string text = ScoreSummary::build({ "Demo Test", "70", "100", 100.0f }, s.questions, s.answers, categories);
    std::string ending = "Words\t\t2 of 2 correct. (50 points)\r\n\r\nYou answered all questions correctly.\r\n\r\n";
    ASSERT_GE(text.size(), ending.size());
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
    EXPECT_NE(text.find("Grade: \t\tPASS"), std::string::npos);
    EXPECT_TRUE(s.answers[2].typedAnswer.empty());  // not listed, so not touched

    // No questions at all: no categories and no progress of the category pass.
    std::vector<std::string> progress;
    std::string empty = ScoreSummary::build({ "Empty", "70", "100", 0 }, {}, {}, categories,
                                            [&](const std::string& p) { progress.push_back(p); });
    EXPECT_TRUE(categories.empty());
    EXPECT_TRUE(progress.empty());
    EXPECT_NE(empty.find("Questions: \t0\r\n"), std::string::npos);
}
