#include "session/ElapsedClock.h"

#include "base/Vb.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kv::session {

void ElapsedClock::start(int questionCount, std::string_view timeLimit)
{
    *this = ElapsedClock {};
    // The limit is kept in a wide figure: a long test with a generous limit
    // must not wrap round to a negative or tiny limit.
    double perQuestion = base::valueOf(timeLimit);
    if (perQuestion > 0 && questionCount > 0)
        m_limit = static_cast<long long>(std::llround(perQuestion)) * questionCount;
    m_running = true;
}

void ElapsedClock::resumeAt(int totalSeconds)
{
    long long total = std::max(totalSeconds, 0);
    if (m_limit > 0 && total >= m_limit)
        total = m_limit - 1;
    m_total = static_cast<int>(total);
    m_hours = m_total / 3600;
    m_minutes = m_total / 60 % 60;
    m_seconds = m_total % 60;
}

bool ElapsedClock::tick()
{
    if (!m_running)
        return false;
    if (++m_seconds > 59) {
        m_seconds = 0;
        if (++m_minutes >= 60) {
            m_minutes = 0;
            ++m_hours;
        }
    }
    ++m_total;
    return m_limit > 0 && m_total == m_limit;
}

std::string ElapsedClock::text() const
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", m_hours, m_minutes, m_seconds);
    return buffer;
}

}
