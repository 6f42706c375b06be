#pragma once

// The figures of the score report: the scale of its bars, the score it
// reports and the verdict.

#include <string>
#include <string_view>

namespace kv::results {

class ScoreFigures {
public:
    static constexpr int kFullBar = 4500;  // twips: the maximum score fills the background bar

    // The maximum score: the value of TotalPoints; 1000 when it is empty or 0,
    // as the point values take it.
    static double maximumScore(std::string_view totalPoints);

    // The bars' scale factor: 1 for "1000", else the whole number nearest to
    // 1000 / maximum. A maximum above 2000 would round to 0 and leave every
    // bar empty; the exact ratio is used then.
    static double barFactor(std::string_view totalPoints);

    // A bar of `value` points: value x 4.5 x factor twips, never negative.
    static int barWidth(double value, double factor);

    // The score the report shows: the session score, or the maximum when every
    // question was answered correctly (float sums of the point values can fall
    // just short of it, which would read as a lower score and could fail).
    static float reportedScore(float sessionScore, bool allCorrect, std::string_view totalPoints);

    // The whole part of a score, as the labels show it.
    static long long wholePart(double score);
    // That whole part as the report's text writes it.
    static std::string wholeText(double score);

    // "FAIL" when the score is below the passing score (numerically), else "PASS".
    static std::string verdict(double score, std::string_view passingScore);
};

}
