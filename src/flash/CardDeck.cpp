#include "flash/CardDeck.h"

#include "base/Vb.h"
#include "session/PointTable.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace kv::flash {

namespace {

constexpr std::array<StatusLook, 4> kLooks { {
    { "Incomplete", 8, 64, 64, 64 },
    { "Viewed", 6, 0, 0, 240 },
    { "_Correct", 3, 0, 128, 0 },
    { "_Incorrect", 4, 240, 0, 0 },
} };

}

const StatusLook& lookOf(CardStatus status)
{
    return kLooks[static_cast<std::size_t>(status)];
}

std::string CardDeck::numberText(int card)
{
    char text[16];
    std::snprintf(text, sizeof text, " %04d", card);
    return text;
}

std::vector<std::string> CardDeck::rowTexts(const CardRow& row)
{
    return { numberText(row.card), lookOf(row.status).text, row.weight, row.topic };
}

std::vector<float> CardDeck::pointValues(std::string_view totalPoints, std::span<const std::string> weights)
{
    session::PointTable table = session::PointTable::compute("1000", weights);
    float divisor = base::trimSpaces(totalPoints) == "100" ? 10.0F : 1.0F;
    std::vector<float> values;
    values.reserve(weights.size());
    for (const std::string& weight : weights)
        values.push_back(table.valueOf(weight) / divisor);
    return values;
}

void CardDeck::addCard(std::string weight, std::string topic, float pointValue)
{
    CardRow row;
    row.card = size() + 1;
    row.weight = std::move(weight);
    row.topic = std::move(topic);
    row.pointValue = pointValue;
    m_rows.push_back(std::move(row));
}

const CardRow* CardDeck::selected() const
{
    return m_selected >= 0 && m_selected < size() ? &m_rows[static_cast<std::size_t>(m_selected)] : nullptr;
}

bool CardDeck::view(int row)
{
    if (row < 0 || row >= size())
        return false;
    m_selected = row;
    CardRow& card = m_rows[static_cast<std::size_t>(row)];
    if (card.status == CardStatus::Incomplete)
        card.status = CardStatus::Viewed;
    return true;
}

void CardDeck::back()
{
    if (m_rows.empty())
        return;
    view(m_selected <= 0 ? size() - 1 : m_selected - 1);
}

void CardDeck::next()
{
    if (m_rows.empty())
        return;
    view(m_selected < 0 || m_selected >= size() - 1 ? 0 : m_selected + 1);
}

std::string CardDeck::statusDigits() const
{
    std::string digits(m_rows.size(), '0');
    for (const CardRow& row : m_rows)
        if (row.card >= 1 && row.card <= size())
            digits[static_cast<std::size_t>(row.card - 1)] = static_cast<char>('0' + static_cast<int>(row.status));
    return digits;
}

void CardDeck::restoreStatusDigits(std::string_view digits)
{
    for (CardRow& row : m_rows) {
        std::size_t at = static_cast<std::size_t>(row.card - 1);
        if (row.card < 1 || at >= digits.size() || digits[at] < '0' || digits[at] > '3')
            continue;
        row.status = static_cast<CardStatus>(digits[at] - '0');
    }
}

bool CardDeck::viewCard(int card)
{
    for (int i = 0; i < size(); ++i)
        if (m_rows[static_cast<std::size_t>(i)].card == card)
            return view(i);
    return false;
}

void CardDeck::mark(bool correct)
{
    if (m_selected < 0 || m_selected >= size())
        return;
    m_rows[static_cast<std::size_t>(m_selected)].status = correct ? CardStatus::Correct : CardStatus::Incorrect;
}

void CardDeck::sortBy(CardColumn column)
{
    int selectedCard = selected() ? selected()->card : 0;
    auto key = [column](const CardRow& row) {
        return base::lowerCase(rowTexts(row)[static_cast<std::size_t>(column)]);
    };
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [&key](const CardRow& a, const CardRow& b) { return key(a) < key(b); });
    auto found = std::find_if(m_rows.begin(), m_rows.end(),
                              [selectedCard](const CardRow& row) { return row.card == selectedCard; });
    m_selected = found == m_rows.end() ? -1 : static_cast<int>(found - m_rows.begin());
}

std::string CardDeck::positionText() const
{
    return "Viewing flashcard " + std::to_string(m_selected + 1) + " of " + std::to_string(size()) + ".";
}

std::vector<data::AnswerState> CardDeck::answerStates() const
{
    std::vector<data::AnswerState> states(m_rows.size());
    for (const CardRow& row : m_rows) {
        if (row.card < 1 || row.card > size())
            continue;
        data::AnswerState& state = states[static_cast<std::size_t>(row.card - 1)];
        state.pointValue = row.pointValue;
        state.result = row.status == CardStatus::Correct ? data::AnswerResult::Correct : data::AnswerResult::Wrong;
    }
    return states;
}

}
