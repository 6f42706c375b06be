#pragma once

// The cards of a flashcard session as the card list shows them: one row per
// card, in the list's current order, with the card's number, its status,
// weight, topic and point value. The deck keeps the selected row, moves
// through the rows with wrap-around, marks cards and sorts the rows by a
// column's text. It knows nothing of windows.

#include "data/AnswerState.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv::flash {

enum class CardStatus { Incomplete, Viewed, Correct, Incorrect };

// How a row of each status looks: its status text, the small icon of the
// window's image list and the colour of its texts.
struct StatusLook {
    const char* text;
    int icon;
    int red;
    int green;
    int blue;
};
const StatusLook& lookOf(CardStatus status);

struct CardRow {
    int card { 0 };  // 1-based number of the card in the working question file
    CardStatus status { CardStatus::Incomplete };
    std::string weight;
    std::string topic;
    float pointValue { 0 };
};

enum class CardColumn { Number = 0, Status = 1, Weight = 2, Topic = 3 };

class CardDeck {
public:
    // " 0007" for card 7.
    static std::string numberText(int card);
    // The four texts of a row, in column order.
    static std::vector<std::string> rowTexts(const CardRow& row);

    // The point value of each weight level: the test's point table over all
    // cards on a scale of 1000 whatever TotalPoints holds, each divided by
    // 10 when TotalPoints is "100". `weights` are the cards' Weight texts.
    static std::vector<float> pointValues(std::string_view totalPoints, std::span<const std::string> weights);

    void addCard(std::string weight, std::string topic, float pointValue);

    const std::vector<CardRow>& rows() const { return m_rows; }
    int size() const { return static_cast<int>(m_rows.size()); }
    int selectedRow() const { return m_selected; }
    const CardRow* selected() const;

    // Selects `row` (0-based, in the current order) and views it: an
    // "Incomplete" card becomes "Viewed". False outside the rows.
    bool view(int row);
    // The previous / next row, wrapping at either end, viewed.
    void back();
    void next();
    // Marks the selected card.
    void mark(bool correct);
    // Sorts ascending by the column's text (case ignored; equal texts keep
    // their order); the same card stays selected.
    void sortBy(CardColumn column);

    // "Viewing flashcard 3 of 5.": the selected row's position in the list.
    std::string positionText() const;

    // Each card's status as one digit, by card number (0 incomplete, 1
    // viewed, 2 correct, 3 incorrect): what a continued session takes up.
    std::string statusDigits() const;
    // Puts statuses back from statusDigits(); digits beyond the deck or not
    // a status leave their card as it is.
    void restoreStatusDigits(std::string_view digits);
    // Selects the row of card `card` and views it; false when there is none.
    bool viewCard(int card);

    // One AnswerState per card, by card number: `pointValue` as loaded and
    // `result` 1 for a card marked correct, else 0.
    std::vector<data::AnswerState> answerStates() const;

private:
    std::vector<CardRow> m_rows;
    int m_selected { -1 };
};

}
