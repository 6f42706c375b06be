#pragma once

// The main window's elapsed-time clock: one tick a second from the moment
// the window opens, shown as hours:minutes:seconds, with the test's optional
// time limit of TimeLimit seconds per question.

#include <string>
#include <string_view>

namespace kv::session {

class ElapsedClock {
public:
    static constexpr const char* kInitialText = "00:00:00";

    // The limit is `questionCount` x `timeLimit` seconds; "0" (or no number) is none.
    void start(int questionCount, std::string_view timeLimit);
    // One tick: advances the counters. Gives true on the tick that reaches the limit.
    bool tick();
    // Sets the time already used (a session taken up again). Time at or past
    // the limit is set just short of it, so the next tick is the one that reaches it.
    void resumeAt(int totalSeconds);
    void stop() { m_running = false; }
    bool running() const { return m_running; }

    int totalSeconds() const { return m_total; }
    int hours() const { return m_hours; }
    int minutes() const { return m_minutes; }
    int seconds() const { return m_seconds; }
    long long limitSeconds() const { return m_limit; }
    // "H:MM:SS": hours without a leading zero, minutes and seconds with two digits.
    std::string text() const;

private:
    int m_total { 0 };
    int m_hours { 0 };
    int m_minutes { 0 };
    int m_seconds { 0 };
    long long m_limit { 0 };  // 0: no limit
    bool m_running { false };
};

}
