#pragma once

// The scores of the grade window, worked out from the card list's rows in
// their current order: one row per topic (in order of first appearance) with
// how many of its cards were marked correct and the points they are worth,
// and the cumulative score over all topics.

#include "flash/CardDeck.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv::flash {

struct TopicGrade {
    std::string topic;
    int cards { 0 };
    int correct { 0 };
    float points { 0 };
    // "2 of 3 correct. (25 points)": the whole part of the points.
    std::string resultText() const;
};

class GradeSummary {
public:
    static GradeSummary of(std::span<const CardRow> rows);

    const std::vector<TopicGrade>& topics() const { return m_topics; }
    float cumulative() const { return m_cumulative; }
    // The whole part of the cumulative score, as shown.
    std::string cumulativeText() const;

    // Twips of bar per point: 60.4 on a 100-point test, 6.04 on a 1000-point
    // test, 0 otherwise (the bars then stay empty).
    static double barFactor(std::string_view totalPoints);

private:
    std::vector<TopicGrade> m_topics;
    float m_cumulative { 0 };
};

// The whole part of a non-negative score as text.
std::string wholePart(double value);

}
