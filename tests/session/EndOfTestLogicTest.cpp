// The elapsed-time clock and the lines of the review window.

#include "session/ElapsedClock.h"
#include "session/ReviewList.h"

#include <gtest/gtest.h>

using namespace kv;
using session::ElapsedClock;

TEST(ElapsedClock, ShowsHoursMinutesSeconds)
{
    struct Case {
        int ticks;
        const char* text;
    };
    const Case cases[] = { { 0, "0:00:00" }, { 65, "0:01:05" }, { 3599, "0:59:59" }, { 3600, "1:00:00" }, { 36061, "10:01:01" } };
    for (const Case& c : cases) {
        ElapsedClock clock;
        clock.start(10, "0");
        for (int i = 0; i < c.ticks; ++i)
            EXPECT_FALSE(clock.tick());
        EXPECT_EQ(clock.text(), c.text) << c.ticks;
        EXPECT_EQ(clock.totalSeconds(), c.ticks);
    }
}

TEST(ElapsedClock, TimeLimitIsQuestionsTimesSeconds)
{
    ElapsedClock clock;
    clock.start(20, "30");
    EXPECT_EQ(clock.limitSeconds(), 600);
    int expiredAt = 0;
    for (int i = 1; i <= 700; ++i)
        if (clock.tick() && expiredAt == 0)
            expiredAt = i;
    EXPECT_EQ(expiredAt, 600);

    // A product beyond a 16-bit figure still counts as itself.
    clock.start(2000, "60");
    EXPECT_EQ(clock.limitSeconds(), 120000);
    // A stopped clock does not move.
    clock.stop();
    EXPECT_FALSE(clock.tick());
    EXPECT_EQ(clock.totalSeconds(), 0);
}

TEST(ReviewList, MarkedQuestionsAndTheirSelections)
{
    std::vector<data::AnswerState> states(8);
    states[2].marked = true;  // question 3: choices A and C
    states[2].choiceSelected[0] = true;
    states[2].choiceSelected[2] = true;
    states[6].marked = true;  // question 7: a typed answer
    states[6].typedAnswer = "  Paris  ";
    states[6].submitCount = 1;
    states[4].typedAnswer = "";  // question 5: typed, submitted empty
    states[4].submitCount = 1;
    std::vector<bool> typed(8, false);
    typed[4] = typed[6] = true;

    auto marked = session::buildReviewList(states, typed, false);
    ASSERT_EQ(marked.size(), 2u);
    EXPECT_EQ(marked[0].label, "Question 3");
    EXPECT_EQ(marked[0].selection, "Selected: A C ");
    EXPECT_EQ(marked[1].label, "Question 7");
    EXPECT_EQ(marked[1].selection, "Answer: Paris");

    auto all = session::buildReviewList(states, typed, true);
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all[0].selection, "Selected: N/A");
    EXPECT_EQ(all[4].selection, "Answer: ");

    EXPECT_EQ(session::questionOfLabel("Question 7").value_or(0), 7);
    EXPECT_EQ(session::questionOfLabel("Question 12").value_or(0), 12);
    EXPECT_FALSE(session::questionOfLabel("Question ").has_value());
    EXPECT_TRUE(session::anyMarked(states, 3));
    EXPECT_FALSE(session::anyMarked(states, 2));
}
