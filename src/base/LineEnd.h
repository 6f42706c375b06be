#pragma once

// Where the next line end (CR or LF) of a text is.
//
// A plain scan: std::string_view::find_first_of with a set of two characters
// looks each character of the text up in the set one call at a time, which
// costs far more than comparing it with both, on texts that are laid out on
// every question shown.

#include <cstddef>
#include <string_view>

namespace kv::base {

// The position of the first CR or LF of `text` at or after `start`; npos when
// there is none.
inline std::size_t findLineEnd(std::string_view text, std::size_t start = 0)
{
    for (std::size_t i = start; i < text.size(); ++i)
        if (text[i] == '\r' || text[i] == '\n')
            return i;
    return std::string_view::npos;
}

}
