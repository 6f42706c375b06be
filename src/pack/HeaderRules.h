#pragma once

// How each header setting is written in a test source, and the snake_case
// spelling of record field names that sources use.

#include "data/TestHeader.h"

#include <string>
#include <string_view>

namespace kv::pack {

enum class ValueRule {
    Text,      // any text on one line
    LongText,  // any text, line breaks allowed
    Flag,      // true/false, "1"/"0" (or empty)
    Number,    // a number
    Whole,     // a whole number, 0 or more
    Count,     // a whole number, 0 or more, or "ALL"
    Colour,    // three whole numbers 0..255
};

class HeaderRules {
public:
    static ValueRule ruleOf(data::HeaderField field);
    // "TotalPoints" -> "total_points", "HeaderReserved10" -> "header_reserved10".
    static std::string snakeName(std::string_view fieldName);
    // The value kvpack writes when a source does not set the field: the
    // header's default, except CompileType, which is "STANDARD" (a compiled test).
    static std::string defaultText(data::HeaderField field);
};

}
