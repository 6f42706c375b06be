#include "pack/SourceText.h"

#include <gtest/gtest.h>

using kv::pack::SourceText;

// What a source text becomes in a record: Windows-1252 with CR LF line ends,
// a CR LF or a LF alike; a CR on its own stays as it is.
TEST(SourceText, StoredTextsHaveWindows1252AndCrLfLineEnds)
{
    const struct {
        const char* utf8;
        const char* stored;
    } cases[] = {
        { "", "" },
        { "plain words", "plain words" },
        { "one\ntwo\n", "one\r\ntwo\r\n" },
        { "one\r\ntwo", "one\r\ntwo" },
        { "a\r\r\nb", "a\r\r\nb" },
        { "lone\rcr\r", "lone\rcr\r" },
        { "\n\n", "\r\n\r\n" },
        { "caf\xC3\xA9 \xE2\x82\xAC" "5\n\xC2\xA0!", "caf\xE9 \x80" "5\r\n\xA0!" },
    };
    for (const auto& c : cases) {
        std::string problem;
        std::optional<std::string> stored = SourceText::toStored(c.utf8, problem);
        ASSERT_TRUE(stored) << c.utf8 << ": " << problem;
        EXPECT_EQ(*stored, c.stored) << c.utf8;
    }
}

TEST(SourceText, TextsThatCannotBeStoredSayWhy)
{
    const struct {
        std::string utf8;
        const char* problem;
    } cases[] = {
        { std::string("a\0b", 3), "a NUL character cannot be stored" },
        { "one\ntwo \xE2\x86\x92", "line 2 of the text: the character \"\xE2\x86\x92\" (U+2192) has no Windows-1252 code" },
        { "cut \xC3", "the text is not UTF-8" },
        { "one\r\ntwo\r\n\xFF", "line 3 of the text: the text is not UTF-8" },
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_FALSE(SourceText::toStored(c.utf8, problem)) << c.utf8;
        EXPECT_EQ(problem, c.problem) << c.utf8;
    }
}
