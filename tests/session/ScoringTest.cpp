#include "session/PointTable.h"
#include "session/ScoreKeeper.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using namespace kv;
using namespace kv::session;
using data::AnswerResult;
using data::AnswerState;

namespace {

std::vector<AnswerState> statesFor(const PointTable& table, const std::vector<std::string>& weights)
{
    std::vector<AnswerState> states(weights.size());
    table.assign(weights, states);
    return states;
}

}

TEST(PointTable, ValuesOfASession)
{
    struct Case {
        const char* totalPoints;
        std::vector<std::string> weights;
        std::vector<float> values;
    };
    const Case cases[] = {
        // S = 500 + 500 + 1000 + 2000 = 4000; weight 5 = 1000 × 100 ÷ 4000
        { "100", { "1", "1", "5", "9" }, { 12.5f, 12.5f, 25.0f, 50.0f } },
        // weights outside 1..9 add nothing and are worth nothing
        { "100", { "5", "0", "x", "", "10", "5" }, { 50.0f, 0, 0, 0, 0, 50.0f } },
        // an empty or zero TotalPoints is a scale of 1000
        { "", { "5", "5" }, { 500.0f, 500.0f } },
        { "0", { "5", "5" }, { 500.0f, 500.0f } },
        { "abc", { "5" }, { 1000.0f } },
        // the whole-number value of the text
        { "50.9", { "5", "5" }, { 25.0f, 25.0f } },
        // nothing to share
        { "100", { "0", "0" }, { 0, 0 } },
    };
    for (const Case& c : cases) {
        PointTable table = PointTable::compute(c.totalPoints, c.weights);
        std::vector<AnswerState> states = statesFor(table, c.weights);
        for (std::size_t i = 0; i < states.size(); ++i)
            EXPECT_FLOAT_EQ(states[i].pointValue, c.values[i]) << "TotalPoints \"" << c.totalPoints << "\", question " << i + 1;
    }
}

TEST(PointTable, WeightsKeepTheirRelativeWorthAndAddUpToTheScale)
{
    std::vector<std::string> weights { "1", "2", "3", "4", "5", "6", "7", "8", "9", "3" };
    PointTable table = PointTable::compute("250", weights);
    const float worth[] = { 500, 625, 750, 875, 1000, 1250, 1500, 1750, 2000 };
    for (int w = 1; w <= 9; ++w)
        EXPECT_NEAR(table.value(w) / table.value(5), worth[w - 1] / 1000.0f, 1e-6) << "weight " << w;
    double sum = 0;
    for (const std::string& w : weights)
        sum += table.valueOf(w);
    EXPECT_NEAR(sum, 250.0, 1e-3);
    EXPECT_EQ(table.scale(), 250);
}

TEST(ScoreKeeper, PartialCreditShares)
{
    const std::pair<const char*, float> shares[] = {
        { "1", 0.2f }, { "2", 0.33f }, { "3", 0.5f }, { "4", 0.66f }, { "5", 0.75f }, { "6", 1.0f },
        { "0", 0 }, { "7", 0 }, { "", 0 }, { "x", 0 },
    };
    for (auto [level, share] : shares)
        EXPECT_FLOAT_EQ(ScoreKeeper::partialCreditShare(level), share) << "level \"" << level << '"';
}

TEST(ScoreKeeper, RunningScoreCaptionAndBar)
{
    std::vector<std::string> weights { "1", "1", "5", "9" };
    PointTable table = PointTable::compute("100", weights);
    std::vector<AnswerState> states = statesFor(table, weights);
    ScoreKeeper keeper("100");

    keeper.recompute(states);
    EXPECT_EQ(keeper.caption(), "Score: 0/100");
    EXPECT_EQ(keeper.barWidth(), 0);

    // 12.5 right, 25 × 0.5 partly right (level "3"), 50 right.
    states[0].result = AnswerResult::Correct;
    states[2].result = AnswerResult::Partial;
    states[2].creditLevel = "3";
    states[3].result = AnswerResult::Correct;
    keeper.recompute(states);
    EXPECT_FLOAT_EQ(keeper.sessionScore(), 75.0f);
    EXPECT_EQ(keeper.correctCount(), 2);
    EXPECT_EQ(keeper.caption(), "Score: 75/100");
    EXPECT_EQ(keeper.barWidth(), 998);  // 75 × 1330 ÷ 100 = 997.5, halves to even

    // A level outside the table earns nothing.
    states[2].creditLevel = "9";
    keeper.recompute(states);
    EXPECT_FLOAT_EQ(keeper.sessionScore(), 62.5f);
    EXPECT_EQ(keeper.displayedScore(), 62);
}

TEST(ScoreKeeper, AllRightShowsTheFullScoreDespiteRounding)
{
    std::vector<std::string> weights(6, "1");
    PointTable table = PointTable::compute("100", weights);
    std::vector<AnswerState> states = statesFor(table, weights);
    for (AnswerState& s : states)
        s.result = AnswerResult::Correct;
    ScoreKeeper keeper("100");
    keeper.recompute(states);
    ASSERT_LT(keeper.sessionScore(), 100.0f);  // six single-precision sixths
    EXPECT_EQ(keeper.displayedScore(), 100);
    EXPECT_EQ(keeper.caption(), "Score: 100/100");
    EXPECT_EQ(keeper.barWidth(), ScoreKeeper::kFullBarWidth);

    // One wrong: the whole-number part of what was earned.
    states[1].result = AnswerResult::Wrong;
    keeper.recompute(states);
    EXPECT_EQ(keeper.displayedScore(), 83);
}

TEST(ScoreKeeper, UnscoredTestsAndMissingTotalPoints)
{
    // Every question right but worth nothing: the score stays 0.
    std::vector<std::string> unscored { "0", "0" };
    std::vector<AnswerState> states = statesFor(PointTable::compute("100", unscored), unscored);
    for (AnswerState& s : states)
        s.result = AnswerResult::Correct;
    ScoreKeeper keeper("100");
    keeper.recompute(states);
    EXPECT_EQ(keeper.caption(), "Score: 0/100");

    // An empty TotalPoints scores on the scale of 1000, and the caption and
    // the bar use that scale instead of dividing by nothing.
    std::vector<std::string> weights { "5", "5" };
    states = statesFor(PointTable::compute("", weights), weights);
    states[0].result = AnswerResult::Correct;
    ScoreKeeper fallback("");
    fallback.recompute(states);
    EXPECT_EQ(fallback.caption(), "Score: 500/1000");
    EXPECT_EQ(fallback.barWidth(), 665);
}
