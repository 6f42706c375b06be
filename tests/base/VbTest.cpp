#include "base/Cp1252.h"
#include "base/Vb.h"

#include <gtest/gtest.h>

using namespace kv::base;

TEST(Vb, TrimTouchesSpacesOnly)
{
    EXPECT_EQ(trimSpaces("  a b  "), "a b");
    EXPECT_EQ(trimSpaces("\ta\t"), "\ta\t");
    EXPECT_EQ(trimSpaces("     "), "");
    EXPECT_EQ(trimRightSpaces(std::string("x\0  ", 4)), std::string("x\0", 2));
}

TEST(Vb, ValueOfReadsTheLeadingNumber)
{
    struct Case { const char* text; double value; };
    const Case cases[] = {
        { "12abc", 12 }, { "  -3.5e2x", -350 }, { "abc", 0 }, { "", 0 }, { ".5", 0.5 },
        { "1e", 1 }, { "+7", 7 }, { "3,5", 3 }, { "-", 0 }, { "100 ", 100 },
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(valueOf(c.text), c.value) << c.text;
}

TEST(Vb, ConvertNeedsAWholeNumber)
{
    double v = 0;
    EXPECT_TRUE(convertToNumber(" 42.5 ", v));
    EXPECT_DOUBLE_EQ(v, 42.5);
    EXPECT_FALSE(convertToNumber("42x", v));
    EXPECT_FALSE(convertToNumber("", v));
}

TEST(Vb, RoundingHalvesToEven)
{
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(2.51), 3);
    EXPECT_DOUBLE_EQ(roundHalfEven(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(roundHalfEven(2.665, 2), 2.66);
    EXPECT_DOUBLE_EQ(roundHalfEven(12.25, 1), 12.2);
}

TEST(Vb, NumbersAsText)
{
    EXPECT_EQ(numberToText(12.5), "12.5");
    EXPECT_EQ(numberToText(-3), "-3");
    EXPECT_EQ(numberToText(0), "0");
    EXPECT_EQ(numberToText(1.0 / 3), "0.333333333333333");
    EXPECT_EQ(numberToText(1e15), "1E+15");
    EXPECT_EQ(numberToText(0.000015), "1.5E-05");
    EXPECT_EQ(numberToText(0.0001), "0.0001");
}

TEST(Vb, CaseAndParts)
{
    EXPECT_TRUE(equalsNoCase("Test.DAT", "test.dat"));
    EXPECT_TRUE(equalsNoCase("\xC9t\xE9", "\xE9T\xC9"));  // Été
    EXPECT_EQ(findNoCase("ab#include x", "#INCLUDE "), 2u);
    EXPECT_EQ(findNoCase("eqn EQ EQN", "eqn", 1), 7u);       // a first byte that matches, then the rest
    EXPECT_EQ(findNoCase("abc", "BC"), 1u);                  // at the very end
    EXPECT_EQ(findNoCase("abc", "bcd"), std::string_view::npos);
    EXPECT_EQ(findNoCase("x\xC9t\xE9", "\xE9T\xC9"), 1u);     // Windows-1252 capitals
    EXPECT_EQ(left("abc", 5), "abc");
    EXPECT_EQ(right("abcdef", 2), "ef");
    EXPECT_EQ(mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(mid("abc", 4), "");
}

TEST(Cp1252, RoundTripsEveryDefinedByte)
{
    std::string all;
    for (int c = 1; c < 256; ++c)
        all += static_cast<char>(c);
    bool lossless = false;
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all), &lossless), all);
    EXPECT_TRUE(lossless);
    EXPECT_EQ(cp1252ToUtf8("\x80"), "\xE2\x82\xAC");  // euro sign
    EXPECT_EQ(utf8ToCp1252("\xE2\x88\x9A", &lossless), "?");  // square root has no code
    EXPECT_FALSE(lossless);
}

TEST(Vb, SplitKeepsEveryPartEmptyOnesToo)
{
    const struct {
        const char* text;
        std::vector<std::string> parts;
    } cases[] = {
        { "", { "" } },
        { "a", { "a" } },
        { "a,b", { "a", "b" } },
        { ",a,,b,", { "", "a", "", "b", "" } },
        { ",", { "", "" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(split(c.text, ','), c.parts) << c.text;
}
