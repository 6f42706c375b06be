#include "results/ScoreFigures.h"

#include <gtest/gtest.h>

using kv::results::ScoreFigures;

TEST(ScoreFigures, BarsFillTheBackgroundAtTheMaximum)
{
    struct Case {
        const char* totalPoints;
        double factor;
        double score;
        int width;
    };
    const Case cases[] = {
        { "1000", 1, 1000, 4500 },
        { "100", 10, 100, 4500 },
        { "300", 3, 300, 4050 },   // the factor is the nearest whole number
        { "400", 2, 400, 3600 },   // 2.5 rounds to even
        { "100", 10, 87.5, 3938 },
        { "", 1, 1000, 4500 },     // no maximum: 1000, as the point values take it
        { "0", 1, 1000, 4500 },
        { "4000", 0.25, 4000, 4500 },  // a factor that would round to 0 keeps the exact ratio
        { "100", 10, -5, 0 },
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ScoreFigures::barFactor(c.totalPoints), c.factor) << c.totalPoints;
        EXPECT_EQ(ScoreFigures::barWidth(c.score, ScoreFigures::barFactor(c.totalPoints)), c.width) << c.totalPoints;
    }
}

TEST(ScoreFigures, ReportedScoreAndVerdict)
{
    // Every question right, the float sum just short of the maximum: the maximum is reported and passes.
    EXPECT_EQ(ScoreFigures::reportedScore(99.99994f, true, "100"), 100.0f);
    EXPECT_EQ(ScoreFigures::verdict(ScoreFigures::reportedScore(99.99994f, true, "100"), "100"), "PASS");
    EXPECT_EQ(ScoreFigures::reportedScore(99.99994f, false, "100"), 99.99994f);
    EXPECT_EQ(ScoreFigures::reportedScore(0.0f, true, "100"), 0.0f);  // all right but worth nothing

    struct Case {
        double score;
        const char* passing;
        const char* verdict;
    };
    const Case cases[] = {
        { 70, "70", "PASS" }, { 69.9, "70", "FAIL" }, { 69.7, "69.5", "PASS" }, { 0, "", "PASS" }, { 80, "800", "FAIL" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScoreFigures::verdict(c.score, c.passing), c.verdict) << c.score << " " << c.passing;
    EXPECT_EQ(ScoreFigures::wholePart(87.99), 87);
}
