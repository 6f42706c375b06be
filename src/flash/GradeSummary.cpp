#include "flash/GradeSummary.h"

#include "base/Vb.h"

#include <algorithm>
#include <cmath>

namespace kv::flash {

std::string wholePart(double value)
{
    return std::to_string(static_cast<long long>(std::floor(value)));
}

std::string TopicGrade::resultText() const
{
    return std::to_string(correct) + " of " + std::to_string(cards) + " correct. (" + wholePart(points) + " points)";
}

GradeSummary GradeSummary::of(std::span<const CardRow> rows)
{
    GradeSummary summary;
    for (const CardRow& row : rows) {
        std::string topic = base::trimSpaces(row.topic);
        auto found = std::find_if(summary.m_topics.begin(), summary.m_topics.end(),
                                  [&topic](const TopicGrade& grade) { return grade.topic == topic; });
        if (found == summary.m_topics.end()) {
            summary.m_topics.push_back(TopicGrade { topic });
            found = summary.m_topics.end() - 1;
        }
        ++found->cards;
        if (row.status == CardStatus::Correct) {
            ++found->correct;
            found->points += row.pointValue;
        }
    }
    for (const TopicGrade& grade : summary.m_topics)
        summary.m_cumulative += grade.points;
    return summary;
}

std::string GradeSummary::cumulativeText() const
{
    return wholePart(m_cumulative);
}

double GradeSummary::barFactor(std::string_view totalPoints)
{
    std::string total = base::trimSpaces(totalPoints);
    if (total == "100")
        return 60.4;
    if (total == "1000")
        return 6.04;
    return 0;
}

}
