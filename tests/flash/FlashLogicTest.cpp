// The flashcard logic beneath the windows: the card list's statuses and
// movement, sorting, the session log's states, the point values of the
// weight levels, the card texts and the grade summary.

#include "flash/CardDeck.h"
#include "flash/CardText.h"
#include "flash/GradeSummary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kv::flash::CardColumn;
using kv::flash::CardDeck;
using kv::flash::CardRow;
using kv::flash::CardStatus;
using kv::flash::GradeSummary;

namespace {

// Cards 1..n with the given topics, weight "1" and `points` each.
CardDeck deckOf(const std::vector<std::string>& topics, float points = 20)
{
    CardDeck deck;
    for (const std::string& topic : topics)
        deck.addCard("1", topic, points);
    return deck;
}

std::vector<int> cardOrder(const CardDeck& deck)
{
    std::vector<int> order;
    for (const CardRow& row : deck.rows())
        order.push_back(row.card);
    return order;
}

}

TEST(CardDeck, RowTextsShowTheNumberWithFourDigitsAndTheStatus)
{
    struct Case {
        int card;
        CardStatus status;
        const char* number;
        const char* text;
        int icon;
        int red, green, blue;
    };
    const Case cases[] = {
        { 7, CardStatus::Incomplete, " 0007", "Incomplete", 8, 64, 64, 64 },
        { 12, CardStatus::Viewed, " 0012", "Viewed", 6, 0, 0, 240 },
        { 345, CardStatus::Correct, " 0345", "_Correct", 3, 0, 128, 0 },
        { 1234, CardStatus::Incorrect, " 1234", "_Incorrect", 4, 240, 0, 0 },
    };
    for (const Case& c : cases) {
        CardRow row { c.card, c.status, "5", "Topic", 0 };
        std::vector<std::string> texts = CardDeck::rowTexts(row);
        EXPECT_EQ(texts, (std::vector<std::string> { c.number, c.text, "5", "Topic" }));
        const kv::flash::StatusLook& look = kv::flash::lookOf(c.status);
        EXPECT_EQ(look.icon, c.icon) << c.text;
        EXPECT_EQ(look.red, c.red) << c.text;
        EXPECT_EQ(look.green, c.green) << c.text;
        EXPECT_EQ(look.blue, c.blue) << c.text;
    }
}

TEST(CardDeck, MovingWrapsAndOnlyIncompleteCardsBecomeViewed)
{
    CardDeck deck = deckOf({ "A", "B", "C" });
    deck.view(0);
    EXPECT_EQ(deck.positionText(), "Viewing flashcard 1 of 3.");
    deck.back();
    EXPECT_EQ(deck.selected()->card, 3);
    deck.mark(true);
    deck.next();
    EXPECT_EQ(deck.selected()->card, 1);
    deck.mark(false);
    deck.next();
    deck.next();
    // Viewing a marked card again keeps its mark.
    EXPECT_EQ(deck.selected()->card, 3);
    EXPECT_EQ(deck.rows()[0].status, CardStatus::Incorrect);
    EXPECT_EQ(deck.rows()[1].status, CardStatus::Viewed);
    EXPECT_EQ(deck.rows()[2].status, CardStatus::Correct);
}

TEST(CardDeck, OneCardStaysSelectedBothWays)
{
    CardDeck deck = deckOf({ "Only" });
    deck.view(0);
    deck.next();
    EXPECT_EQ(deck.selectedRow(), 0);
    deck.back();
    EXPECT_EQ(deck.selectedRow(), 0);
    EXPECT_EQ(deck.positionText(), "Viewing flashcard 1 of 1.");
}

TEST(CardDeck, SortingReordersRowsKeepsMarksAndTheSelectedCard)
{
    CardDeck deck = deckOf({ "Words", "sums", "Colours", "Sums", "words" });
    deck.view(1);  // card 2
    deck.mark(true);
    deck.sortBy(CardColumn::Topic);
    // Case is ignored and equal topics keep their order.
    EXPECT_EQ(cardOrder(deck), (std::vector<int> { 3, 2, 4, 1, 5 }));
    EXPECT_EQ(deck.selected()->card, 2);
    EXPECT_EQ(deck.selected()->status, CardStatus::Correct);
    // The position is the row's, not the card's number; Next follows the sorted order.
    EXPECT_EQ(deck.positionText(), "Viewing flashcard 2 of 5.");
    deck.next();
    EXPECT_EQ(deck.selected()->card, 4);

    // "_Correct" < "Incomplete" < "Viewed": the underscore sorts before letters.
    deck.sortBy(CardColumn::Status);
    EXPECT_EQ(deck.rows().front().card, 2);
    EXPECT_EQ(deck.rows().back().card, 4);
    deck.sortBy(CardColumn::Number);
    EXPECT_EQ(cardOrder(deck), (std::vector<int> { 1, 2, 3, 4, 5 }));
}

TEST(CardDeck, AnswerStatesFollowCardNumbersWhateverTheOrder)
{
    CardDeck deck = deckOf({ "E", "D", "C", "B", "A" }, 20);
    deck.sortBy(CardColumn::Topic);  // rows now cards 5, 4, 3, 2, 1
    for (int card : { 2, 4 }) {
        for (int row = 0; row < deck.size(); ++row)
            if (deck.rows()[static_cast<std::size_t>(row)].card == card)
                deck.view(row);
        deck.mark(true);
    }
    deck.view(0);  // card 5 marked incorrect counts as 0
    deck.mark(false);
    std::vector<kv::data::AnswerState> states = deck.answerStates();
    ASSERT_EQ(states.size(), 5U);
    const int expected[] = { 0, 1, 0, 1, 0 };
    for (std::size_t i = 0; i < states.size(); ++i) {
        EXPECT_EQ(static_cast<int>(states[i].result), expected[i]) << "card " << i + 1;
        EXPECT_FLOAT_EQ(states[i].pointValue, 20);
    }
}

TEST(CardDeck, PointValuesUseTheThousandScaleAndATenthOnHundredPointTests)
{
    const std::vector<std::string> weights { "1", "1", "5", "9" };
    struct Case {
        const char* totalPoints;
        std::vector<float> values;
    };
    const Case cases[] = {
        { "100", { 12.5F, 12.5F, 25, 50 } },
        { " 100 ", { 12.5F, 12.5F, 25, 50 } },
        { "1000", { 125, 125, 250, 500 } },
        { "50", { 125, 125, 250, 500 } },
        { "", { 125, 125, 250, 500 } },
    };
    for (const Case& c : cases) {
        std::vector<float> values = CardDeck::pointValues(c.totalPoints, weights);
        ASSERT_EQ(values.size(), c.values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_FLOAT_EQ(values[i], c.values[i]) << "TotalPoints \"" << c.totalPoints << "\", card " << i + 1;
    }
}

TEST(CardText, FrontCarriesTheChosenHeaderLines)
{
    struct Case {
        bool topic;
        bool weight;
        const char* expected;
    };
    const Case cases[] = {
        { false, false, "Question?" },
        { true, false, "Topic: Sums\r\n\r\nQuestion?" },
        { false, true, "Question Weight : 5 (Worth 25 points)\r\n\r\nQuestion?" },
        { true, true, "Topic: Sums\r\nQuestion Weight : 5 (Worth 25 points)\r\n\r\nQuestion?" },
    };
    for (const Case& c : cases) {
        kv::flash::CardFront front { c.topic, c.weight, "Sums", "5", 25.4F, "Question?" };
        EXPECT_EQ(kv::flash::frontText(front), c.expected);
    }
}

TEST(CardText, BackListsCorrectChoicesInOrderThenTheExplanation)
{
    std::array<std::string, 8> choices { "A", "B", "C", "D", "", "", "", "" };
    struct Case {
        std::array<bool, 8> correct;
        const char* explanation;
        const char* expected;
    };
    const Case cases[] = {
        { { false, true, false, true }, "", "B\r\nD\r\n" },
        { { true }, "Because.", "A\r\n\r\n____________________\r\nBecause." },
        { {}, "   ", "" },  // no correct choice and a blank explanation: an empty back
        { {}, "Only this.", "\r\n____________________\r\nOnly this." },
    };
    for (const Case& c : cases)
        EXPECT_EQ(kv::flash::backText(choices, c.correct, c.explanation), c.expected);
}

TEST(GradeSummary, TopicsInOrderOfFirstAppearanceWithMarkedPoints)
{
    std::vector<CardRow> rows {
        { 1, CardStatus::Correct, "1", "Words ", 12.5F },
        { 2, CardStatus::Viewed, "1", "Sums", 12.5F },
        { 3, CardStatus::Correct, "5", "Words", 25 },
        { 4, CardStatus::Incorrect, "9", "Colours", 50 },
        { 5, CardStatus::Correct, "9", "Sums", 50.75F },
        { 6, CardStatus::Correct, "9", "sums", 10 },  // compared exactly: a topic of its own
    };
    GradeSummary summary = GradeSummary::of(rows);
    std::vector<std::pair<std::string, std::string>> shown;
    for (const kv::flash::TopicGrade& grade : summary.topics())
        shown.emplace_back(grade.topic, grade.resultText());
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>> {
                         { "Words", "2 of 2 correct. (37 points)" },
                         { "Sums", "1 of 2 correct. (50 points)" },
                         { "Colours", "0 of 1 correct. (0 points)" },
                         { "sums", "1 of 1 correct. (10 points)" },
                     }));
    EXPECT_FLOAT_EQ(summary.cumulative(), 98.25F);
    EXPECT_EQ(summary.cumulativeText(), "98");
}

TEST(GradeSummary, NothingMarkedGivesZeroEverywhere)
{
    std::vector<CardRow> rows { { 1, CardStatus::Viewed, "1", "A", 20 }, { 2, CardStatus::Incomplete, "1", "B", 20 } };
    GradeSummary summary = GradeSummary::of(rows);
    for (const kv::flash::TopicGrade& grade : summary.topics())
        EXPECT_EQ(grade.resultText(), "0 of 1 correct. (0 points)");
    EXPECT_EQ(summary.cumulativeText(), "0");
}

TEST(GradeSummary, BarFactorOnlyForHundredAndThousandPointTests)
{
    EXPECT_DOUBLE_EQ(GradeSummary::barFactor("100"), 60.4);
    EXPECT_DOUBLE_EQ(GradeSummary::barFactor("1000"), 6.04);
    for (const char* other : { "50", "", "10000", "abc" })
        EXPECT_DOUBLE_EQ(GradeSummary::barFactor(other), 0) << other;
}
