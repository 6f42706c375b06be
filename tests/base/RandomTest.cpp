#include "base/Clock.h"
#include "base/Random.h"

#include <gtest/gtest.h>

using namespace kv::base;

// The warm-up before a draw reads the clock, except in a seeded run on the
// real clock: there it reads the fixed start time, so the run repeats in any
// second and matches a seeded run on the fixed clock.
TEST(Random, WarmUpTimeFollowsTheClockUnlessASeededRunIsOnTheRealClock)
{
    const LocalTime manual { 2026, 1, 2, 10, 20, 30 };
    struct Case { bool seeded; bool manualClock; };
    for (const Case c : { Case { true, false }, Case { true, true }, Case { false, true }, Case { false, false } }) {
        Random random;
        if (c.seeded)
            random.setFixedSeed(5);
        Clock clock;
        if (c.manualClock)
            clock.setManual(manual);
        const LocalTime time = random.warmUpTime(clock);
        const LocalTime expected = c.manualClock ? manual : kRepeatableStart;
        const std::string label = std::string(c.seeded ? "seeded" : "unseeded") + (c.manualClock ? ", fixed clock" : ", real clock");
        if (!c.seeded && !c.manualClock) {
            EXPECT_NE(time.year, kRepeatableStart.year) << label;  // the machine's own date
            continue;
        }
        EXPECT_EQ(time.year, expected.year) << label;
        EXPECT_EQ(time.hour, expected.hour) << label;
        EXPECT_EQ(time.minute, expected.minute) << label;
        EXPECT_EQ(time.second, expected.second) << label;
    }
}

// Skipping moves the generator exactly as the values it skips would.
TEST(Random, SkipIsTheSameAsDrawingAndDiscarding)
{
    for (int count : { 0, 1, 2, 37, 59 }) {
        Random drawn, skipped;
        drawn.seed(1234);
        skipped.seed(1234);
        for (int i = 0; i < count; ++i)
            drawn.next();
        skipped.skip(count);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(skipped.next(), drawn.next()) << count << " skipped";
    }
}
