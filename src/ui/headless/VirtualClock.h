#pragma once

// Time of the headless backend: milliseconds that move only when advanced.
// Timers registered here fire in the order they fall due as the clock moves;
// a timer due at the same moment as another fires after it when it was
// started later. A handler may start, stop or re-time any timer, and may
// advance the clock itself (a nested wait): the nested advance runs the
// timers of its own span first.

#include <cstdint>
#include <functional>
#include <vector>

namespace kv::ui::headless {

class VirtualClock {
public:
    using TimerId = int;

    std::int64_t now() const { return m_now; }
    // Starts (or restarts) a repeating timer with `interval` ms from now.
    TimerId start(int interval, std::function<void()> tick);
    void restart(TimerId id, int interval);
    void stop(TimerId id);
    bool isRunning(TimerId id) const;
    // Moves the clock by `milliseconds`, firing every tick that falls due.
    void advance(std::int64_t milliseconds);
    // Called after each advance with the milliseconds moved (keeps base::Clock in step).
    void setAdvanceObserver(std::function<void(std::int64_t)> observer) { m_observer = std::move(observer); }

private:
    struct Entry {
        TimerId id { 0 };
        int interval { 0 };
        std::int64_t due { 0 };
        std::uint64_t order { 0 };
        bool running { false };
        std::function<void()> tick;
    };
    Entry* entry(TimerId id);
    const Entry* entry(TimerId id) const;

    std::int64_t m_now { 0 };
    std::vector<Entry> m_entries;
    TimerId m_nextId { 1 };
    std::uint64_t m_nextOrder { 1 };
    std::function<void(std::int64_t)> m_observer;
};

}
