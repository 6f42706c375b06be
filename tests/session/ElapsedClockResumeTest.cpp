#include "session/ElapsedClock.h"
#include "session/SessionResume.h"

#include <gtest/gtest.h>

using kv::session::ElapsedClock;

// A continued session's clock goes on from the time used; the limit counts
// that time, and a session that had used it all expires at the next tick.
TEST(ElapsedClockResume, TheLimitCountsTheTimeUsedBeforeTheRestart)
{
    struct Case {
        const char* timeLimit;  // per question, 4 questions
        int used;
        const char* shown;      // after one more tick
        int ticksToExpiry;      // 0: no limit
    };
    const Case cases[] = {
        { "0", 3725, "1:02:06", 0 },
        { "30", 100, "0:01:41", 20 },
        { "30", 119, "0:02:00", 1 },
        { "30", 120, "0:02:00", 1 },  // used up before the crash: expires at once
        { "30", 5000, "0:02:00", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.timeLimit) + " s a question, " + std::to_string(c.used) + " s used");
        ElapsedClock clock;
        clock.start(4, c.timeLimit);
        clock.resumeAt(c.used);
        int ticks = 0;
        bool expired = false;
        while (!expired && ticks < 10000) {
            expired = clock.tick();
            ++ticks;
            if (ticks == 1) {
                EXPECT_EQ(clock.text(), c.shown);
            }
        }
        EXPECT_EQ(expired ? ticks : 0, c.ticksToExpiry);
    }
    EXPECT_EQ(kv::session::SessionResume::timeText(3725), "1:02:05");
}
