#include "data/ScriptFile.h"

#include <gtest/gtest.h>

using kv::data::ScriptFile;

TEST(ScriptFile, EncodesEachCharacterAsFourDigitsBetweenXs)
{
    EXPECT_EQ(ScriptFile::encode("abc"), "x0097xx0098xx0099x");
    EXPECT_EQ(ScriptFile::decode("x0097xx0098xx0099x"), "abc");
    std::string every;
    for (int c = 1; c <= 255; ++c)
        every += static_cast<char>(c);
    EXPECT_EQ(ScriptFile::decode(ScriptFile::encode(every)), every);
}

TEST(ScriptFile, DecodesGarbageByItsRules)
{
    struct Case {
        std::string stored;
        std::string decoded;
    } cases[] = {
        { "", "" },
        { "xxxx", "" },                      // empty pieces add nothing
        { "x97x", "a" },                     // fewer digits are fine
        { "x12065x", "A" },                  // only the last three characters count
        { "x0300xx0065x", "A" },             // 300 names no character
        { "x0000xx0066x", "B" },             // 0 adds nothing
        { "x0a67x", "" },                    // "a67": no leading digit
        { "x06a7x", "\x06" },                // "6a7": the leading digit 6
        { "x0072x\r\nx0105x", "Hi" },        // a line break between units is a piece of its own
        { "hello world", "" },
        { "0065", "A" },                     // no x at all: one piece
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptFile::decode(c.stored), c.decoded) << c.stored;
}

TEST(ScriptFile, IntegrityTagTiesTheScriptToItsTest)
{
    std::string stored = ScriptFile::encodeTagged("onstart\r\nend onstart\r\n", "Science");
    std::string decoded = ScriptFile::decode(stored);
    EXPECT_EQ(decoded, "<v7_kvs_integrity_tag>Science</v7_kvs_integrity_tag>\r\nonstart\r\nend onstart\r\n");

    auto passed = ScriptFile::checkIntegrity(decoded, "Science");
    ASSERT_TRUE(passed.ok());
    EXPECT_EQ(*passed, "// kvs v7 integrity passed\r\n\r\nonstart\r\nend onstart\r\n");

    struct Case {
        std::string text;
        const char* testName;
        bool ok;
    } cases[] = {
        { decoded, "Other", false },
        { decoded, "science", false },  // the name is compared exactly
        { "", "Science", false },
        { "<v7_kvs_integrity_tag>Science</v7_kvs_integrity_tag", "Science", false },
        // Spelling out the passed marker is not a tag of this test.
        { "// kvs v7 integrity passed\r\nonstart\r\n", "Science", false },
        { "a<v7_kvs_integrity_tag></v7_kvs_integrity_tag>b", "", true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptFile::checkIntegrity(c.text, c.testName).ok(), c.ok) << c.text;

    auto twice = ScriptFile::checkIntegrity("<v7_kvs_integrity_tag>T</v7_kvs_integrity_tag>x<v7_kvs_integrity_tag>T</v7_kvs_integrity_tag>", "T");
    ASSERT_TRUE(twice.ok());
    EXPECT_EQ(*twice, "// kvs v7 integrity passed\r\nx// kvs v7 integrity passed\r\n");
}

TEST(ScriptFile, FindsWhereAStoredFileLeavesTheEncoding)
{
    struct Case {
        std::string stored;
        std::size_t at;
    } cases[] = {
        { ScriptFile::encode("abc"), std::string::npos },
        { "", std::string::npos },
        { "x0097xx009", 6 },     // cut short
        { "x0097xy0098x", 6 },   // no opening x
        { "x00a7x", 3 },         // not a digit
        { "x0097x0098xx", 6 },   // the closing x of a unit is missing
        { "x0300x", 1 },         // no character has code 300
        { "x0000x", 1 },
        { "x0097x\r\nx0098x\r\n", std::string::npos },  // line breaks between units
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptFile::firstMalformedByte(c.stored), c.at) << c.stored;
}
