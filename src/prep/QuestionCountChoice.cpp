#include "prep/QuestionCountChoice.h"

#include "base/Vb.h"

#include <algorithm>
#include <fmt/format.h>

namespace kv::prep {

QuestionCountChoice::QuestionCountChoice(std::string_view questionCount, int bankSize, PrepVariant variant)
    : m_variant(variant)
{
    int bank = std::max(bankSize, 0);
    std::optional<int> limit = limitOf(questionCount);
    m_available = limit ? std::min(*limit, bank) : bank;
}

std::optional<int> QuestionCountChoice::limitOf(std::string_view questionCount)
{
    double value = 0;
    if (!base::convertToNumber(questionCount, value))
        return std::nullopt;  // empty, "ALL" or not a number
    double rounded = base::roundHalfEven(value);
    if (rounded < 1)
        return std::nullopt;
    return rounded > 1e9 ? 1000000000 : static_cast<int>(rounded);
}

std::string QuestionCountChoice::message() const
{
    if (m_variant == PrepVariant::Flashcard)
        return fmt::format("There are a total of {} flashcards available. Please select from the box below how many of "
                           "these flashcards you would like to view during this session.",
                           m_available);
    return fmt::format("This test has a total of {} questions available. Please select from the selector box how many "
                       "of these questions you would like to take during this session.",
                       m_available);
}

std::string QuestionCountChoice::heading() const
{
    return m_variant == PrepVariant::Flashcard ? "Select Number of Flashcards for this session" : std::string();
}

std::vector<std::string> QuestionCountChoice::items() const
{
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(m_available) + 1);
    items.push_back("All");
    for (int n = 1; n <= m_available; ++n)
        items.push_back(" " + std::to_string(n));
    return items;
}

std::string QuestionCountChoice::chosenCount(std::string_view shownText) const
{
    if (base::equalsNoCase(base::trimSpaces(shownText), "ALL"))
        return std::to_string(m_available);
    return std::string(shownText);
}

}
