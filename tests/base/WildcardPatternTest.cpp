#include "base/WildcardPattern.h"

#include <gtest/gtest.h>

using kv::base::matchesWildcard;

TEST(WildcardPattern, MatchesAsTheTableSays)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        { "Paris", "Paris", true },
        { "paris", "Paris", false },      // letter case counts
        { "Paris", "P?ris", true },
        { "Pris", "P?ris", false },       // "?" is exactly one character
        { "Apple pie", "A*", true },
        { "apple pie", "A*", false },
        { "A", "A*", true },              // "*" also matches nothing
        { "abc", "*", true },
        { "", "*", true },
        { "", "", true },
        { "x", "", false },
        { "Room 42", "Room ##", true },
        { "Room 4x", "Room ##", false },
        { "cat", "[bc]at", true },
        { "rat", "[bc]at", false },
        { "rat", "[!bc]at", true },
        { "cat", "[!bc]at", false },
        { "m", "[a-z]", true },
        { "M", "[a-z]", false },
        { "-", "[a-]", true },            // a "-" at the end of a list stands for itself
        { "b", "[a-]", false },
        { "a", "[]", false },             // an empty list holds no character
        { "q", "[!]", true },
        { "[a", "[a", true },             // an unclosed "[" stands for itself
        { "m", "[z-a]", false },          // a range written backwards holds nothing
        { "aaab", "*a*b", true },         // needs going back over several "*" positions
        { "abcabd", "*abd", true },
        { "abcab", "*abd", false },
        { "\xE9t\xE9", "?t?", true },     // Windows-1252 letters are single characters
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchesWildcard(c.text, c.pattern), c.matches) << '"' << c.text << "\" vs \"" << c.pattern << '"';
}
