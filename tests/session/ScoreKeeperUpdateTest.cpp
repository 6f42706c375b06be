#include "session/ScoreKeeper.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace kv;
using data::AnswerResult;

// Answering question after question, going back and answering again: the
// score brought up to date by each change is the one summed afresh, to the
// last bit of its single-precision sum, with the same count and display.
TEST(ScoreKeeper, UpdatingByTheChangeGivesTheFreshSum)
{
    std::mt19937 generator(7);
    for (int size : { 1, 3, 40, 500 }) {
        SCOPED_TRACE(size);
        std::vector<data::AnswerState> states(static_cast<std::size_t>(size));
        for (data::AnswerState& state : states)
            state.pointValue = static_cast<float>(generator() % 1000) / 7.0f;
        session::ScoreKeeper kept("100");
        kept.recompute(states);
        const AnswerResult results[] = { AnswerResult::Correct, AnswerResult::Wrong, AnswerResult::Partial };
        const char* levels[] = { "1", "3", "6", "x" };
        for (int step = 0; step < 4 * size; ++step) {
            // Mostly forward, now and then back to an earlier question.
            int n = step < size ? step + 1 : 1 + static_cast<int>(generator() % static_cast<unsigned>(size));
            data::AnswerState& state = states[static_cast<std::size_t>(n - 1)];
            state.result = results[generator() % 3];
            state.creditLevel = levels[generator() % 4];
            kept.update(states, n);

            session::ScoreKeeper fresh("100");
            fresh.recompute(states);
            float a = kept.sessionScore(), b = fresh.sessionScore();
            ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "step " << step << ": " << a << " vs " << b;
            ASSERT_EQ(kept.correctCount(), fresh.correctCount());
            ASSERT_EQ(kept.displayedScore(), fresh.displayedScore());
        }
        // Every answer right: the full scale, however the sum rounds.
        for (int n = 1; n <= size; ++n) {
            states[static_cast<std::size_t>(n - 1)].result = AnswerResult::Correct;
            kept.update(states, n);
        }
        EXPECT_EQ(kept.displayedScore(), 100);
    }
}
