#pragma once

// The parts of a date and time written as text, for the "$_util.get..."
// names: the system's formats ("2026-12-24", "12:30:05") and the other usual
// short forms ("12/24/2026", "12/24/26", "12:30 PM"). A part that the text
// does not hold gives nothing; a time without a date has no year, month or
// day, a date without a time is at midnight.

#include <optional>
#include <string_view>

namespace kv::script {

enum class DatePart { Year, Month, Day, Hour, Minute, Second };

class DateParts {
public:
    static std::optional<int> read(std::string_view text, DatePart part);
};

}
