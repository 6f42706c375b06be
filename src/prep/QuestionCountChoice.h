#pragma once

// What the question-count window offers and what its OK hands back: "All"
// and every number from 1 to the questions available, N. N is the test's
// QuestionCount, or the bank's size when that is 0, empty, "ALL" or not a
// number, and never more than the bank holds.

#include "prep/PrepVariant.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::prep {

class QuestionCountChoice {
public:
    QuestionCountChoice(std::string_view questionCount, int bankSize, PrepVariant variant = PrepVariant::Client);

    // The test's limit on the questions to present; nullopt means all of them.
    static std::optional<int> limitOf(std::string_view questionCount);

    int available() const { return m_available; }
    // The explanatory text of the window.
    std::string message() const;
    // The frame heading of the flashcard program's window; empty for the client.
    std::string heading() const;
    // "All", then " 1" to " N" (each number with a leading blank).
    std::vector<std::string> items() const;
    std::string initialItem() const { return "All"; }
    // The count handed back for the item shown when OK is pressed: the item
    // itself, or N written as a number for "All".
    std::string chosenCount(std::string_view shownText) const;

private:
    int m_available { 0 };
    PrepVariant m_variant;
};

}
