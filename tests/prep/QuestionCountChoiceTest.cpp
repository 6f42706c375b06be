#include "prep/QuestionCountChoice.h"

#include <gtest/gtest.h>

using namespace kv::prep;

TEST(QuestionCountChoice, OffersAllAndTheNumbersAvailable)
{
    struct Case {
        const char* questionCount;
        int bank;
        int available;
    };
    const Case cases[] = {
        { "0", 40, 40 },    { "25", 40, 25 }, { "ALL", 40, 40 }, { "all", 40, 40 }, { "", 40, 40 },
        { " 12 ", 40, 12 }, { "abc", 40, 40 }, { "-3", 40, 40 }, { "50", 40, 40 },  // never more than the bank
        { "0", 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.questionCount);
        QuestionCountChoice choice(c.questionCount, c.bank);
        EXPECT_EQ(choice.available(), c.available);
        std::vector<std::string> items = choice.items();
        ASSERT_EQ(items.size(), static_cast<std::size_t>(c.available) + 1);
        EXPECT_EQ(items.front(), "All");
        if (c.available > 0) {
            EXPECT_EQ(items[1], " 1");
            EXPECT_EQ(items.back(), " " + std::to_string(c.available));
        }
        EXPECT_EQ(choice.chosenCount("All"), std::to_string(c.available));
    }
}

TEST(QuestionCountChoice, OkHandsBackTheShownItem)
{
    QuestionCountChoice choice("0", 40);
    EXPECT_EQ(choice.initialItem(), "All");
    EXPECT_EQ(choice.chosenCount(" 7"), " 7");  // with its blank; the rules read it by its value
    EXPECT_EQ(choice.chosenCount("All"), "40");
    EXPECT_EQ(choice.chosenCount(" all "), "40");
}

TEST(QuestionCountChoice, MessageNamesTheQuestionsAvailable)
{
    EXPECT_EQ(QuestionCountChoice("25", 40).message(),
              "This test has a total of 25 questions available. Please select from the selector box how many of these "
              "questions you would like to take during this session.");
    QuestionCountChoice cards("0", 12, PrepVariant::Flashcard);
    EXPECT_EQ(cards.message(), "There are a total of 12 flashcards available. Please select from the box below how many "
                               "of these flashcards you would like to view during this session.");
    EXPECT_EQ(cards.heading(), "Select Number of Flashcards for this session");
}
