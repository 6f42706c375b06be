#include "session/AnswerChecker.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::session;
using data::AnswerResult;

namespace {

std::array<bool, kChoiceCount> choices(std::initializer_list<int> numbers)
{
    std::array<bool, kChoiceCount> flags {};
    for (int n : numbers)
        flags[n - 1] = true;
    return flags;
}

}

TEST(AnswerChecker, ChoiceResults)
{
    struct Case {
        std::initializer_list<int> correct;
        std::initializer_list<int> selected;
        AnswerResult result;
    };
    const Case cases[] = {
        { { 2 }, { 2 }, AnswerResult::Correct },
        { { 2 }, { 3 }, AnswerResult::Wrong },
        { { 1, 3, 5 }, { 1, 3, 5 }, AnswerResult::Correct },
        { { 1, 3, 5 }, { 1, 3 }, AnswerResult::Partial },        // two of three, none wrong
        { { 1, 3, 5 }, { 1, 3, 5, 8 }, AnswerResult::Wrong },    // all correct plus a wrong one
        { { 1, 3, 5 }, { 1, 8 }, AnswerResult::Wrong },
        { { 1, 3, 5 }, {}, AnswerResult::Wrong },                // a marked question left blank
        { {}, {}, AnswerResult::Correct },                       // nothing to choose and nothing chosen
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnswerChecker::checkChoices(choices(c.correct), choices(c.selected)), c.result);
}

TEST(AnswerChecker, TypedAnswerKeyRules)
{
    struct Case {
        const char* key;
        const char* answer;
        int matches;
    };
    const Case cases[] = {
        // "!" exact; "@" contains, any case
        { "!Paris\r\n@capital", "Paris", 1 },
        { "!Paris\r\n@capital", "It is the CAPITAL of France", 1 },
        { "!Paris\r\n@capital", "paris", 0 },
        // "*" alternatives, each trimmed, any case; the answer is trimmed too
        { "*red*green*blue", "  Green ", 1 },
        { "*red * green*blue*", "green", 1 },
        { "*red*green*blue", "greenish", 0 },
        // "$" begins with, "&" ends with
        { "$photo", "Photographer", 1 },
        { "$photo", "A photo", 0 },
        { "&ology", "BIOLOGY", 1 },
        { "&ology", "ologyst", 0 },
        // "^" wildcard pattern, letter case counting
        { "^A*", "Apple", 1 },
        { "^A*", "apple", 0 },
        { "^##-[a-c]?", "42-bz", 1 },
        { "^##-[a-c]?", "42-dz", 0 },
        { "^[!0-9]*", "x1", 1 },
        // any other first character: the whole line, any case
        { "New York", "new york", 1 },
        { "New York", "New York City", 0 },
        // lines are trimmed, empty ones skipped, every matching line counts
        { "\r\n   !Paris   \r\n\r\n", "Paris", 1 },
        { "@cap\r\n$the\r\n&tal", "The capital", 3 },
        // the hidden-part marker is no rule; the lines after it are
        { "Paris\r\n#HIDDEN\r\nParee", "Paree", 1 },
        { "Paris\r\n#HIDDEN\r\nParee", "#HIDDEN", 0 },
        // an empty answer is not right through an empty part of the key
        { "*red**blue*", "", 0 },
        { "@\r\n$\r\n&\r\n!\r\n^", "", 0 },
        { "@\r\n$\r\n&", "anything", 0 },
        { "", "", 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnswerChecker::countMatchingKeyLines(c.answer, c.key), c.matches)
            << "key \"" << c.key << "\", answer \"" << c.answer << '"';
}

TEST(AnswerChecker, CheckStoresResultAndCreditLevel)
{
    ScoredQuestion question;
    question.choiceCorrect = choices({ 1, 2, 3 });
    question.partialCredit = "3";
    data::AnswerState state;
    state.creditLevel = "";

    EXPECT_EQ(AnswerChecker::check(question, choices({ 1, 2 }), "", state), AnswerResult::Partial);
    EXPECT_EQ(state.result, AnswerResult::Partial);
    EXPECT_EQ(state.creditLevel, "3");

    // Answering again replaces the result.
    EXPECT_EQ(AnswerChecker::check(question, choices({ 1, 2, 3 }), "", state), AnswerResult::Correct);
    EXPECT_EQ(state.result, AnswerResult::Correct);
    EXPECT_EQ(AnswerChecker::answeredCorrectlyFlag(state.result), "1");
    EXPECT_EQ(AnswerChecker::answeredCorrectlyFlag(AnswerResult::Partial), "0");

    ScoredQuestion typed;
    typed.typedAnswer = true;
    typed.choices[0] = "!Paris\r\n@capital";
    typed.choiceCorrect = choices({ 1 });
    EXPECT_EQ(AnswerChecker::check(typed, {}, " the capital ", state), AnswerResult::Correct);
    EXPECT_EQ(AnswerChecker::check(typed, choices({ 1 }), "paris", state), AnswerResult::Wrong);
    EXPECT_EQ(state.result, AnswerResult::Wrong);
}
