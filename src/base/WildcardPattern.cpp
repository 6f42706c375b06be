#include "base/WildcardPattern.h"

#include <cstddef>

namespace kv::base {

namespace {

// Whether `c` is one of the list between the brackets (without "!" and brackets).
bool inList(unsigned char c, std::string_view list)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto low = static_cast<unsigned char>(list[i]);
        if (i + 2 < list.size() && list[i + 1] == '-') {
            auto high = static_cast<unsigned char>(list[i + 2]);
            if (c >= low && c <= high)
                return true;
            i += 2;
            continue;
        }
        if (c == low)
            return true;
    }
    return false;
}

// Matches the single-character element of `pattern` at `p` against `c`.
// Sets `length` to the element's length in the pattern.
bool matchesOne(unsigned char c, std::string_view pattern, std::size_t p, std::size_t& length)
{
    char token = pattern[p];
    length = 1;
    if (token == '?')
        return true;
    if (token == '#')
        return c >= '0' && c <= '9';
    if (token == '[') {
        std::size_t close = pattern.find(']', p + 1);
        if (close != std::string_view::npos) {
            length = close - p + 1;
            std::string_view list = pattern.substr(p + 1, close - p - 1);
            if (!list.empty() && list.front() == '!')
                return !inList(c, list.substr(1));
            return inList(c, list);
        }
        // No closing bracket: a literal "[".
    }
    return c == static_cast<unsigned char>(token);
}

}

bool matchesWildcard(std::string_view text, std::string_view pattern)
{
    // Greedy matching that goes back to the last "*" on a mismatch: every
    // element but "*" consumes exactly one character, so this finds a match
    // whenever one exists, in time proportional to text × pattern at worst.
    std::size_t t = 0;
    std::size_t p = 0;
    std::size_t starPattern = std::string_view::npos;
    std::size_t starText = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starPattern = ++p;
            starText = t;
            continue;
        }
        std::size_t length = 1;
        if (p < pattern.size() && matchesOne(static_cast<unsigned char>(text[t]), pattern, p, length)) {
            ++t;
            p += length;
            continue;
        }
        if (starPattern == std::string_view::npos)
            return false;
        p = starPattern;
        t = ++starText;
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

}
