#include "results/ScoreFigures.h"

#include "base/Vb.h"

#include <cmath>

namespace kv::results {

double ScoreFigures::maximumScore(std::string_view totalPoints)
{
    double maximum = base::valueOf(totalPoints);
    return maximum == 0 ? 1000 : maximum;
}

double ScoreFigures::barFactor(std::string_view totalPoints)
{
    if (totalPoints == "1000")
        return 1;
    double ratio = 1000 / maximumScore(totalPoints);
    double factor = base::roundHalfEven(ratio);
    return factor == 0 ? ratio : factor;
}

int ScoreFigures::barWidth(double value, double factor)
{
    double width = value * 4.5 * factor;
    return width > 0 ? static_cast<int>(std::lround(width)) : 0;
}

float ScoreFigures::reportedScore(float sessionScore, bool allCorrect, std::string_view totalPoints)
{
    if (allCorrect && wholePart(sessionScore) != 0)
        return static_cast<float>(maximumScore(totalPoints));
    return sessionScore;
}

long long ScoreFigures::wholePart(double score)
{
    return static_cast<long long>(std::floor(score));
}

std::string ScoreFigures::wholeText(double score)
{
    return std::to_string(wholePart(score));
}

std::string ScoreFigures::verdict(double score, std::string_view passingScore)
{
    return score < base::valueOf(passingScore) ? "FAIL" : "PASS";
}

}
