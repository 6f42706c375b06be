#include "ui/Desktop.h"
#include "ui/Form.h"
#include "ui/Timer.h"
#include "ui/headless/HeadlessBackend.h"
#include "ui/headless/VirtualClock.h"

#include <gtest/gtest.h>

using namespace kv::ui;

TEST(VirtualClock, TimersFireInOrderAsTheClockMoves)
{
    headless::VirtualClock clock;
    std::vector<std::string> log;
    auto a = clock.start(300, [&] { log.push_back("a@" + std::to_string(clock.now())); });
    clock.start(500, [&] { log.push_back("b@" + std::to_string(clock.now())); });
    clock.advance(299);
    EXPECT_TRUE(log.empty());
    clock.advance(701);
    EXPECT_EQ(log, (std::vector<std::string> { "a@300", "b@500", "a@600", "a@900", "b@1000" }));
    log.clear();
    clock.stop(a);
    clock.advance(1000);
    EXPECT_EQ(log, (std::vector<std::string> { "b@1500", "b@2000" }));
    EXPECT_EQ(clock.now(), 2000);
}

TEST(VirtualClock, HandlersMayStartStopAndWaitThemselves)
{
    headless::VirtualClock clock;
    std::vector<std::string> log;
    headless::VirtualClock::TimerId late = 0;
    headless::VirtualClock::TimerId first = 0;
    first = clock.start(100, [&] {
        log.push_back("first@" + std::to_string(clock.now()));
        clock.stop(first);
        late = clock.start(50, [&] { log.push_back("late@" + std::to_string(clock.now())); });
        clock.advance(20);  // a nested wait inside the handler
        log.push_back("after nested wait@" + std::to_string(clock.now()));
    });
    clock.advance(200);
    EXPECT_EQ(log, (std::vector<std::string> { "first@100", "after nested wait@120", "late@150", "late@200" }));
    EXPECT_TRUE(clock.isRunning(late));
}

TEST(VirtualClock, TimerControlsRunOnlyWhileEnabledAndLoaded)
{
    headless::HeadlessBackend backend;
    Desktop desktop(backend);
    Form form(desktop, "frmMain", "test");
    auto& timer = form.add<Timer>("EventTimer");
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    ASSERT_TRUE(timer.setProperty("Interval", "1000").ok());
    backend.advance(5);
    EXPECT_EQ(ticks, 0) << "not loaded yet";

    form.load();
    backend.advance(2.5);
    EXPECT_EQ(ticks, 2);
    ASSERT_TRUE(timer.setProperty("Enabled", "False").ok());
    backend.advance(3);
    EXPECT_EQ(ticks, 2);
    ASSERT_TRUE(timer.setProperty("Enabled", "True").ok());  // counts afresh from now
    backend.advance(0.999);
    EXPECT_EQ(ticks, 2);
    backend.advance(0.001);
    EXPECT_EQ(ticks, 3);
    form.unload();
    backend.advance(10);
    EXPECT_EQ(ticks, 3);
}
