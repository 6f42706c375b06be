#include "ui/CommandLine.h"

#include <gtest/gtest.h>

using kv::ui::quoteArgument;
using kv::ui::splitCommandLine;

TEST(CommandLine, SplitsWithTheWindowsRules)
{
    struct Case {
        const char* line;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        { "", {} },
        { "   ", {} },
        { "kvc.exe", { "kvc.exe" } },
        { "c:\\kv\\kvc.exe  c:\\tests\\one\\", { "c:\\kv\\kvc.exe", "c:\\tests\\one\\" } },
        { "\"c:\\program files\\kvc.exe\" a b", { "c:\\program files\\kvc.exe", "a", "b" } },
        { "p \"a b\" c", { "p", "a b", "c" } },
        { "p a\"b c\"d", { "p", "ab cd" } },
        { "p \"\"", { "p", "" } },
        { "p \"a\"\"b\"", { "p", "a\"b" } },
        { "p \\\"a", { "p", "\"a" } },              // \" is a literal quote
        { "p \\\\\"a b\"", { "p", "\\a b" } },       // \\" is a backslash, then the quote acts
        { "p a\\\\b", { "p", "a\\\\b" } },           // backslashes not before a quote stay
        { "p \"c:\\dir\\\\\" x", { "p", "c:\\dir\\", "x" } },
        { "p\ta\t\tb", { "p", "a", "b" } },
        { "\"c:\\a\\\" b", { "c:\\a\\", "b" } },     // the program's backslashes are literal
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitCommandLine(c.line), c.args) << c.line;
}

TEST(CommandLine, QuotedArgumentsSplitBackToThemselves)
{
    const std::vector<std::string> args { "plain", "with space", "", "quote\"inside", "trailing\\", "c:\\dir with\\", "a\\\\\"b" };
    std::string line = "prog";
    for (const auto& arg : args)
        line += " " + quoteArgument(arg);
    auto split = splitCommandLine(line);
    ASSERT_EQ(split.size(), args.size() + 1);
    for (std::size_t i = 0; i < args.size(); ++i)
        EXPECT_EQ(split[i + 1], args[i]);
}
