#include "base/LineEnd.h"

#include <gtest/gtest.h>
#include <string>

using namespace kv::base;

TEST(LineEnd, FindsTheFirstCrOrLfFromTheStart)
{
    constexpr std::size_t none = std::string_view::npos;
    struct Case { std::string text; std::size_t start; std::size_t at; };
    const Case cases[] = {
        { "", 0, none },       { "abc", 0, none },   { "ab\ncd", 0, 2 },     { "ab\rcd", 0, 2 },
        { "\r\nx", 0, 0 },     { "\r\nx", 1, 1 },    { "\r\nx", 2, none },   { "a\nb\rc", 2, 3 },
        { "abc", 3, none },    { "abc", 7, none },   { std::string("a\0\n", 3), 0, 2 },
        { "caf\xE9\x8D\x8A\n", 0, 6 },
        { "ab\ncd\r", 0, 2 },  { "ab\rcd\n", 0, 2 }, { "ab\ncd\r", 3, 5 }, { std::string(40, 'x') + "\r\n", 1, 40 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(findLineEnd(c.text, c.start), c.at) << c.text << " from " << c.start;
}
