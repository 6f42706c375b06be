#include "ui/VbError.h"
#include "ui/VbValue.h"

#include <gtest/gtest.h>

using namespace kv::ui;

TEST(VbValue, BooleansFromWordsAndNumbers)
{
    struct Case {
        const char* text;
        bool ok;
        bool value;
    };
    const Case cases[] = {
        { "True", true, true }, { "false", true, false }, { "  TRUE ", true, true }, { "0", true, false },
        { "-1", true, true },   { "2.5", true, true },    { "yes", false, false },   { "", false, false },
    };
    for (const auto& c : cases) {
        auto result = vb::toBoolean(c.text);
        ASSERT_EQ(result.ok(), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(*result, c.value) << c.text;
        else
            EXPECT_EQ(result.error().code, vberr::TypeMismatch) << c.text;
    }
}

TEST(VbValue, LongsRoundHalfToEvenAndReadHex)
{
    struct Case {
        const char* text;
        int code;  // 0: ok
        long long value;
    };
    const Case cases[] = {
        { "42", 0, 42 },          { " -7 ", 0, -7 },          { "2.5", 0, 2 },         { "3.5", 0, 4 },
        { "&H10", 0, 16 },        { "&HFFFF", 0, -1 },         { "&HFFFF&", 0, 65535 }, { "&H8000000F", 0, -2147483633 },
        { "&O17", 0, 15 },        { "True", 0, -1 },           { "12abc", 13, 0 },      { "abc", 13, 0 },
        { "3000000000", 6, 0 },
    };
    for (const auto& c : cases) {
        auto result = vb::toLong(c.text);
        if (c.code == 0) {
            ASSERT_TRUE(result.ok()) << c.text;
            EXPECT_EQ(*result, c.value) << c.text;
        } else {
            ASSERT_FALSE(result.ok()) << c.text;
            EXPECT_EQ(result.error().code, c.code) << c.text;
        }
    }
}

TEST(VbValue, ColoursAreBgrLongsAndSystemColoursResolve)
{
    EXPECT_EQ(vb::toColor("255")->value(), Color::rgb(255, 0, 0).value());
    EXPECT_EQ(vb::toColor("&HFF0000")->resolved(), (Rgb { 0, 0, 255 }));
    // Four hex digits are still a colour long, not the integer -1.
    EXPECT_EQ(vb::toColor("&HFFFF&")->resolved(), (Rgb { 255, 255, 0 }));
    auto face = vb::toColor("&H8000000F");
    ASSERT_TRUE(face.ok());
    EXPECT_TRUE(face->isSystem());
    EXPECT_EQ(vb::fromColor(*face), "-2147483633");
    EXPECT_EQ(face->resolved(), (Rgb { 212, 208, 200 }));
    EXPECT_EQ(vb::toColor("red").error().code, vberr::TypeMismatch);
}

TEST(VbError, DescriptionsNameTheItem)
{
    EXPECT_EQ(vberr::description(438), "Object doesn't support this property or method");
    EXPECT_EQ(vberr::description(340, "3"), "Control array element '3' doesn't exist");
    EXPECT_EQ(vberr::description(730, "cmdGo"), "Control 'cmdGo' not found");
    EXPECT_EQ(vberr::description(13), "Type mismatch");
    EXPECT_EQ(vberr::description(380), "Invalid property value");
    EXPECT_EQ(vberr::description(9999), "Application-defined or object-defined error");
}
