#pragma once

// The wildcard patterns of answer keys and script conditions, as Basic's Like
// operator reads them: "?" is any one character, "*" any run of characters
// (none included), "#" one digit 0-9, "[list]" one character of the list and
// "[!list]" one character not in it. A list may hold ranges such as "a-z"; a
// "-" first or last in a list stands for itself. Every other character matches
// itself, letter case counting, and the whole text must match.
//
// Beyond that: a "[" without its closing "]" stands for itself, an empty list
// "[]" matches no character, "[!]" matches any one character, and a range
// written backwards ("z-a") holds no character.

#include <string_view>

namespace kv::base {

bool matchesWildcard(std::string_view text, std::string_view pattern);

}
