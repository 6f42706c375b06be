#pragma once

// Where the next line end (CR or LF) of a text is.
//
// std::string_view::find_first_of with a set of two characters looks each
// character of the text up in the set one call at a time; texts laid out on
// every question are scanned for line ends again and again, so the scan is
// two memchr (which look at many bytes a step): one for the first CR, one
// for an LF before it.

#include <cstddef>
#include <cstring>
#include <string_view>

namespace kv::base {

// The position of the first CR or LF of `text` at or after `start`; npos when
// there is none.
inline std::size_t findLineEnd(std::string_view text, std::size_t start = 0)
{
    if (start >= text.size())
        return std::string_view::npos;
    const char* from = text.data() + start;
    const std::size_t length = text.size() - start;
    const void* cr = std::memchr(from, '\r', length);
    const std::size_t beforeCr = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - from) : length;
    if (const void* lf = std::memchr(from, '\n', beforeCr))
        return start + static_cast<std::size_t>(static_cast<const char*>(lf) - from);
    return cr ? start + beforeCr : std::string_view::npos;
}

}
