#pragma once

// The points one question of each weight is worth in the current session,
// computed once at the start so that the values of all questions add up to
// the test's TotalPoints.

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace kv::data {
struct AnswerState;
}

namespace kv::session {

class PointTable {
public:
    // The scale used when TotalPoints reads as no positive whole number.
    static constexpr int kFallbackScale = 1000;

    // 1..9 for the weights "1".."9"; 0 for every other text (no points).
    static int weightOf(std::string_view weightText);
    // Relative worth of one question of a weight: 500, 625, ... 2000; 0 outside 1..9.
    static int relativeWorth(int weight);
    // The whole-number value of TotalPoints, or the fallback scale.
    static int pointScale(std::string_view totalPoints);

    PointTable() = default;
    // `weights` holds the Weight text of every question of the session.
    static PointTable compute(std::string_view totalPoints, std::span<const std::string> weights);

    int scale() const { return m_scale; }
    float value(int weight) const;
    float valueOf(std::string_view weightText) const { return value(weightOf(weightText)); }

    // Sets the PointValue of each state from the weight of its question (same order).
    void assign(std::span<const std::string> weights, std::span<data::AnswerState> states) const;

private:
    std::array<float, 9> m_values {};  // weight 1 at index 0
    int m_scale { kFallbackScale };
};

}
