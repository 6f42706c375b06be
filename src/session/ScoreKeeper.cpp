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

void ScoreKeeper::recompute(std::span<const data::AnswerState> states)
{
    m_score = 0;
    m_correct = 0;
    for (const data::AnswerState& state : states) {
        if (state.result == data::AnswerResult::Correct) {
            m_score += state.pointValue;
            ++m_correct;
        } else if (state.result == data::AnswerResult::Partial) {
            m_score += state.pointValue * partialCreditShare(state.creditLevel);
        }
    }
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
