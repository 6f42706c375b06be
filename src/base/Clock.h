#pragma once

// The local date and time as the programs see it. Tests and automation set it
// and move it by hand; otherwise it follows the system clock.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace kv::base {

struct LocalTime {
    int year { 2000 };
    int month { 1 };
    int day { 1 };
    int hour { 0 };
    int minute { 0 };
    int second { 0 };
    int millisecond { 0 };
};

// Where the clock of a repeatable run stands at its start: the headless
// backend fixes the clock here, and a seeded run on the real clock takes the
// warm-ups of its draws from here (Random::warmUpTime).
inline constexpr LocalTime kRepeatableStart { 2000, 1, 1, 12, 0, 0, 0 };

class Clock {
public:
    LocalTime now() const;
    // Seconds since midnight, with fractions (Basic's Timer).
    double secondsSinceMidnight() const;
    // The time of day as "HH:MM:SS".
    std::string timeText() const;
    // The date as "YYYY-MM-DD".
    std::string dateText() const;

    // Fixes the clock at `time`; it then moves only through `advance`.
    void setManual(const LocalTime& time);
    void advance(double seconds);
    bool isManual() const { return m_manual.has_value(); }

private:
    std::optional<std::int64_t> m_manual;  // milliseconds since 1970-01-01 00:00 local time
    mutable std::time_t m_cachedSecond { -1 };
    mutable std::tm m_cachedLocal {};
};

}
