#include "base/Clock.h"

#include <chrono>
#include <ctime>
#include <fmt/format.h>

namespace kv::base {

namespace {

// Days from 1970-01-01 of a civil date (proleptic Gregorian), and back.
std::int64_t daysFromCivil(int y, int m, int d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = static_cast<int>(y - era * 400);
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, int& y, int& m, int& d)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = static_cast<int>(z - era * 146097);
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y = static_cast<int>(yoe + era * 400) + (m <= 2);
}

LocalTime fromMilliseconds(std::int64_t ms)
{
    LocalTime t;
    std::int64_t days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
    std::int64_t rest = ms - days * 86400000;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600000);
    t.minute = static_cast<int>(rest / 60000 % 60);
    t.second = static_cast<int>(rest / 1000 % 60);
    t.millisecond = static_cast<int>(rest % 1000);
    return t;
}

std::int64_t toMilliseconds(const LocalTime& t)
{
    return daysFromCivil(t.year, t.month, t.day) * 86400000 + t.hour * 3600000LL + t.minute * 60000LL
        + t.second * 1000LL + t.millisecond;
}

}

LocalTime Clock::now() const
{
    if (m_manual)
        return fromMilliseconds(*m_manual);
    auto point = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(point);
    // The scrambler asks for the time at every value it stores: the local
    // time is worked out once per clock second.
    if (seconds != m_cachedSecond) {
        localtime_r(&seconds, &m_cachedLocal);
        m_cachedSecond = seconds;
    }
    const std::tm& local = m_cachedLocal;
    LocalTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    t.millisecond = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(point.time_since_epoch()).count() % 1000);
    return t;
}

double Clock::secondsSinceMidnight() const
{
    LocalTime t = now();
    return t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0;
}

std::string Clock::timeText() const
{
    LocalTime t = now();
    return fmt::format("{:02}:{:02}:{:02}", t.hour, t.minute, t.second);
}

std::string Clock::dateText() const
{
    LocalTime t = now();
    return fmt::format("{:04}-{:02}-{:02}", t.year, t.month, t.day);
}

void Clock::setManual(const LocalTime& time)
{
    m_manual = toMilliseconds(time);
}

void Clock::advance(double seconds)
{
    if (!m_manual)
        m_manual = toMilliseconds(now());
    *m_manual += static_cast<std::int64_t>(seconds * 1000.0 + (seconds >= 0 ? 0.5 : -0.5));
}

}
