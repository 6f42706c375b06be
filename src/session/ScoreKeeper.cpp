#include "session/ScoreKeeper.h"

#include "base/Vb.h"
#include "session/PointTable.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kv::session {

namespace {

constexpr std::array<float, 6> kShares { 0.2f, 0.33f, 0.5f, 0.66f, 0.75f, 1.0f };

}

float ScoreKeeper::partialCreditShare(std::string_view level)
{
    std::string text = base::trimSpaces(level);
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '6')
        return kShares[text[0] - '1'];
    return 0.0f;
}

ScoreKeeper::ScoreKeeper(std::string_view totalPoints)
    : m_scale(PointTable::pointScale(totalPoints))
{
    // A TotalPoints that reads as no scale shows the scale actually used.
    std::string text = base::trimSpaces(totalPoints);
    m_totalText = std::trunc(base::valueOf(text)) >= 1 ? text : std::to_string(m_scale);
}

float ScoreKeeper::pointsOf(const data::AnswerState& state)
{
    if (state.result == data::AnswerResult::Correct)
        return state.pointValue;
    if (state.result == data::AnswerResult::Partial)
        return state.pointValue * partialCreditShare(state.creditLevel);
    return 0.0f;
}

void ScoreKeeper::recompute(std::span<const data::AnswerState> states)
{
    m_points.assign(states.size(), 0.0f);
    m_sums.assign(states.size(), 0.0f);
    m_isCorrect.assign(states.size(), false);
    m_correct = 0;
    for (std::size_t i = 0; i < states.size(); ++i) {
        m_points[i] = pointsOf(states[i]);
        m_isCorrect[i] = states[i].result == data::AnswerResult::Correct;
        m_correct += m_isCorrect[i];
    }
    m_summedTo = states.size();
    m_score = 0.0f;
    sumFrom(0);
    finish(states);
}

void ScoreKeeper::update(std::span<const data::AnswerState> states, int n)
{
    const std::size_t i = static_cast<std::size_t>(n - 1);
    if (n < 1 || i >= states.size() || states.size() != m_points.size()) {
        recompute(states);
        return;
    }
    const bool correct = states[i].result == data::AnswerResult::Correct;
    m_correct += static_cast<int>(correct) - static_cast<int>(m_isCorrect[i]);
    m_isCorrect[i] = correct;
    m_points[i] = pointsOf(states[i]);
    sumFrom(i);
    finish(states);
}

void ScoreKeeper::sumFrom(std::size_t from)
{
    // Only the points of question `from` changed; every question from
    // m_summedTo on earns nothing, and adding nothing changes no bit.
    if (from >= m_points.size())
        return;
    std::size_t end;
    if (from >= m_summedTo) {
        if (m_points[from] == 0.0f)
            return;  // still nothing earned from m_summedTo on
        end = from + 1;
    } else {
        end = m_summedTo;
    }
    const std::size_t start = std::min(from, m_summedTo);
    float sum = start == 0 ? 0.0f : m_sums[start - 1];
    for (std::size_t i = start; i < end; ++i) {
        if (m_points[i] != 0.0f)
            sum += m_points[i];
        m_sums[i] = sum;
    }
    while (end > 0 && m_points[end - 1] == 0.0f)
        --end;
    m_summedTo = end;
    m_score = end == 0 ? 0.0f : m_sums[end - 1];
}

void ScoreKeeper::finish(std::span<const data::AnswerState> states)
{
    // Single-precision sums can fall just short of the scale when every
    // answer is right; the student then sees the full score.
    m_displayed = static_cast<int>(std::trunc(m_score));
    if (!states.empty() && m_correct == static_cast<int>(states.size()) && m_displayed != 0)
        m_displayed = m_scale;
}

std::string ScoreKeeper::caption() const
{
    return "Score: " + std::to_string(m_displayed) + "/" + m_totalText;
}

int ScoreKeeper::barWidth() const
{
    double width = base::roundHalfEven(static_cast<double>(m_displayed) * kFullBarWidth / m_scale);
    return static_cast<int>(std::clamp(width, 0.0, static_cast<double>(kFullBarWidth)));
}

}
