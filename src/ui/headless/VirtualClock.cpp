#include "ui/headless/VirtualClock.h"

#include <algorithm>

namespace kv::ui::headless {

VirtualClock::Entry* VirtualClock::entry(TimerId id)
{
    for (auto& e : m_entries) {
        if (e.id == id)
            return &e;
    }
    return nullptr;
}

const VirtualClock::Entry* VirtualClock::entry(TimerId id) const
{
    for (const auto& e : m_entries) {
        if (e.id == id)
            return &e;
    }
    return nullptr;
}

VirtualClock::TimerId VirtualClock::start(int interval, std::function<void()> tick)
{
    Entry e;
    e.id = m_nextId++;
    e.interval = std::max(1, interval);
    e.due = m_now + e.interval;
    e.order = m_nextOrder++;
    e.running = true;
    e.tick = std::move(tick);
    m_entries.push_back(std::move(e));
    return m_entries.back().id;
}

void VirtualClock::restart(TimerId id, int interval)
{
    if (Entry* e = entry(id)) {
        e->interval = std::max(1, interval);
        e->due = m_now + e->interval;
        e->order = m_nextOrder++;
        e->running = true;
    }
}

void VirtualClock::stop(TimerId id)
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; }),
                    m_entries.end());
}

bool VirtualClock::isRunning(TimerId id) const
{
    const Entry* e = entry(id);
    return e && e->running;
}

void VirtualClock::advance(std::int64_t milliseconds)
{
    if (milliseconds < 0)
        milliseconds = 0;
    std::int64_t target = m_now + milliseconds;
    std::int64_t start = m_now;
    while (true) {
        const Entry* next = nullptr;
        for (const auto& e : m_entries) {
            if (!e.running || e.due > target)
                continue;
            if (!next || e.due < next->due || (e.due == next->due && e.order < next->order))
                next = &e;
        }
        if (!next)
            break;
        Entry* due = entry(next->id);
        m_now = std::max(m_now, due->due);
        due->due += due->interval;
        due->order = m_nextOrder++;
        // Copied: the tick may start or stop timers, which moves the entries.
        auto tick = due->tick;
        tick();
    }
    m_now = std::max(m_now, target);
    if (m_observer)
        m_observer(m_now - start);
}

}
