#include "session/ScoringSession.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::session;
using data::AnswerResult;

namespace {

ScoredQuestion choiceQuestion(std::string weight, std::initializer_list<int> correct, std::string credit = "")
{
    ScoredQuestion q;
    q.weight = std::move(weight);
    q.partialCredit = std::move(credit);
    for (int n : correct)
        q.choiceCorrect[n - 1] = true;
    return q;
}

AnswerInput picks(std::initializer_list<int> checked, bool marked = false)
{
    AnswerInput in;
    in.marked = marked;
    for (int n : checked)
        in.checked[n - 1] = true;
    return in;
}

}

TEST(ScoringSession, AWholeTest)
{
    // Four questions of weights 1, 1, 5 and 9 on a scale of 100.
    const std::vector<std::string> weights { "1", "1", "5", "9" };
    const ScoredQuestion questions[] = {
        choiceQuestion("1", { 2 }),
        choiceQuestion("1", { 1 }),
        choiceQuestion("5", { 1, 2, 3 }, "3"),
        choiceQuestion("9", { 4 }),
    };
    ScoringSession session;
    session.start("100", weights);
    ASSERT_EQ(session.questionCount(), 4);
    const float values[] = { 12.5f, 12.5f, 25.0f, 50.0f };
    for (int n = 1; n <= 4; ++n)
        EXPECT_FLOAT_EQ(session.state(n).pointValue, values[n - 1]);

    AnswerRules one { 1, true, {} };
    AnswerRules three { 3, true, {} };

    // A refused selection records nothing.
    auto refused = session.next(3, questions[2], picks({ 1 }), three, "10:00:00");
    ASSERT_TRUE(std::holds_alternative<Notice>(refused));
    EXPECT_EQ(std::get<Notice>(refused).title, "Alert");
    EXPECT_EQ(session.state(3).submitCount, 0);

    auto first = session.next(1, questions[0], picks({ 2 }), one, "10:00:01");
    ASSERT_TRUE(std::holds_alternative<CheckedAnswer>(first));
    EXPECT_EQ(std::get<CheckedAnswer>(first).result, AnswerResult::Correct);
    EXPECT_EQ(std::get<CheckedAnswer>(first).answeredCorrectly, "1");
    EXPECT_EQ(session.score().caption(), "Score: 12/100");

    auto second = session.next(2, questions[1], picks({ 3 }), one, "10:00:02");
    EXPECT_EQ(std::get<CheckedAnswer>(second).result, AnswerResult::Wrong);
    EXPECT_EQ(std::get<CheckedAnswer>(second).feedback.handler, "onincorrect");

    // Marked and left blank: taken as given, scored, no feedback.
    auto marked = session.next(3, questions[2], picks({}, true), three, "10:00:03");
    ASSERT_TRUE(std::holds_alternative<CheckedAnswer>(marked));
    EXPECT_EQ(std::get<CheckedAnswer>(marked).result, AnswerResult::Wrong);
    EXPECT_FALSE(std::get<CheckedAnswer>(marked).feedback.given);

    // Back records without checking: the earlier result stays.
    session.back(3, questions[2], picks({ 1, 2, 3 }), "10:00:04");
    EXPECT_EQ(session.state(3).submitCount, 2);
    EXPECT_EQ(session.state(3).result, AnswerResult::Wrong);
    EXPECT_FLOAT_EQ(session.score().sessionScore(), 12.5f);

    // Answering again (no count required) replaces the result: two of three is half of 25.
    session.next(3, questions[2], picks({ 1, 2 }, false), AnswerRules { 0, true, {} }, "10:00:05");
    EXPECT_EQ(session.state(3).result, AnswerResult::Partial);
    EXPECT_EQ(session.state(3).creditLevel, "3");
    session.next(4, questions[3], picks({ 4 }), one, "10:00:06");
    EXPECT_FLOAT_EQ(session.score().sessionScore(), 75.0f);
    EXPECT_EQ(session.score().correctCount(), 2);
    EXPECT_EQ(session.score().caption(), "Score: 75/100");
}
