#include "script/QuestionScriptTable.h"
#include "script/TestScriptTable.h"

#include <gtest/gtest.h>

using namespace kv::script;

TEST(TestScriptTable, UnusedEntriesHoldABackslash)
{
    TestScriptTable empty;
    EXPECT_EQ(empty.lineCount(), 0);
    EXPECT_EQ(empty.line(1), "\\");
    TestScriptTable table({ "onstart", "end onstart" });
    EXPECT_EQ(table.line(2), "end onstart");
    EXPECT_EQ(table.line(3), "\\");
    EXPECT_EQ(table.line(0), "\\");
    EXPECT_EQ(table.line(TestScriptTable::kCapacity), "\\");
}

TEST(QuestionScriptTable, SplitQuestionScript)
{
    struct Case {
        const char* text;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        // the last line without a line end is not stored
        { "onview\r\nmsg \"hi\"\r\nend onview", { "onview", "msg \"hi\"" } },
        { "onview\r\nmsg \"hi\"\r\nend onview\r\n", { "onview", "msg \"hi\"", "end onview" } },
        // entries keep their blanks, lose their tabs, and may be empty
        { "  a b \r\n\tc\td\r\n\r\n", { "  a b ", "cd", "" } },
        // a lone CR or LF ends a line as well, without losing the next character
        { "one\rtwo\nthree\r\n", { "one", "two", "three" } },
        { "", {} },
    };
    QuestionScriptTable table;
    for (const Case& c : cases) {
        table.SplitQuestionScript(c.text);
        ASSERT_EQ(table.lineCount(), static_cast<int>(c.entries.size())) << c.text;
        for (std::size_t i = 0; i < c.entries.size(); ++i)
            EXPECT_EQ(table.line(static_cast<int>(i) + 1), c.entries[i]);
        EXPECT_EQ(table.line(table.lineCount() + 1), "NA");
        EXPECT_FALSE(table.truncated());
    }
}

TEST(QuestionScriptTable, KeepsTheFirstHundredLines)
{
    std::string text;
    for (int i = 1; i <= 130; ++i)
        text += "l" + std::to_string(i) + "\r\n";
    QuestionScriptTable table;
    table.SplitQuestionScript(text);
    EXPECT_EQ(table.lineCount(), 100);
    EXPECT_EQ(table.line(100), "l100");
    EXPECT_EQ(table.line(101), "NA");
    EXPECT_TRUE(table.truncated());
    table.SplitQuestionScript("x\r\n");
    EXPECT_FALSE(table.truncated());
    EXPECT_EQ(table.line(2), "NA");
}
