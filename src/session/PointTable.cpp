#include "session/PointTable.h"

#include "base/Vb.h"
#include "data/AnswerState.h"

#include <cmath>

namespace kv::session {

namespace {

constexpr std::array<int, 9> kRelativeWorth { 500, 625, 750, 875, 1000, 1250, 1500, 1750, 2000 };

}

int PointTable::weightOf(std::string_view weightText)
{
    std::string text = base::trimSpaces(weightText);
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '9')
        return text[0] - '0';
    return 0;
}

int PointTable::relativeWorth(int weight)
{
    return weight >= 1 && weight <= 9 ? kRelativeWorth[weight - 1] : 0;
}

int PointTable::pointScale(std::string_view totalPoints)
{
    double whole = std::trunc(base::valueOf(totalPoints));
    // A scale of zero or below would make every score zero or negative and the
    // score bar impossible to draw; such a header is treated as an empty one.
    if (!(whole >= 1) || whole > 2147483647.0)
        return kFallbackScale;
    return static_cast<int>(whole);
}

PointTable PointTable::compute(std::string_view totalPoints, std::span<const std::string> weights)
{
    PointTable table;
    table.m_scale = pointScale(totalPoints);
    long long sum = 0;
    for (const std::string& weight : weights)
        sum += relativeWorth(weightOf(weight));
    if (sum == 0)
        return table;

    // Single-precision values, as the session's points are stored.
    float v5 = static_cast<float>(1000.0 * table.m_scale / static_cast<double>(sum));
    float v1 = v5 * 0.5f;
    table.m_values = { v1, v1 * 1.25f, v1 * 1.5f, v1 * 1.75f, v5, v5 * 1.25f, v5 * 1.5f, v5 * 1.75f, v5 * 2.0f };
    return table;
}

float PointTable::value(int weight) const
{
    return weight >= 1 && weight <= 9 ? m_values[weight - 1] : 0.0f;
}

void PointTable::assign(std::span<const std::string> weights, std::span<data::AnswerState> states) const
{
    for (std::size_t i = 0; i < states.size(); ++i)
        states[i].pointValue = i < weights.size() ? valueOf(weights[i]) : 0.0f;
}

}
