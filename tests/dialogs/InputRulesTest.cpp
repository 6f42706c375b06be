#include "dialogs/InputRules.h"

#include <gtest/gtest.h>

using namespace kv::dialogs;

namespace {

std::vector<std::string> shownParts(std::string_view message)
{
    std::vector<std::string> shown;
    for (const std::string& part : InputRules::splitDescription(message))
        shown.push_back(InputRules::partText(part));
    return shown;
}

}

TEST(InputRules, DescriptionsSplitAtCommasWithEscapedCommasKept)
{
    struct Case {
        const char* message;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        { "Pick one,Red,Green&#044; dark,Blue", { "Pick one", "Red", "Green, dark", "Blue" } },
        // One final line break goes; it gives no empty last item.
        { "Pick one,Red,Blue\r\n", { "Pick one", "Red", "Blue" } },
        { " Order these , A ,B", { "Order these", "A", "B" } },
        { "Only a prompt", { "Only a prompt" } },
        { "Empty,,item", { "Empty", "", "item" } },
        // Only one final break is removed; the others stay in their parts.
        { "Line\r\nTwo,x\r\n\r\n", { "Line\r\nTwo", "x\r\n" } },
    };
    for (const Case& test : cases)
        EXPECT_EQ(shownParts(test.message), test.parts) << test.message;
}

TEST(InputRules, NumericAnswersAreJudgedByTheirLeadingNumber)
{
    struct Case {
        const char* answer;
        bool accepted;
    };
    const Case cases[] = {
        { " 42", true },     { "0", true },     { "12 apples", true }, { "-3.5", true }, { "1e3", true },
        { "zero", false },   { "abc", false },  { "0.0", false },      { " 0", false },  { "00", false },
        { "apples 12", false },
    };
    for (const Case& test : cases)
        EXPECT_EQ(InputRules::acceptsAsNumber(test.answer), test.accepted) << test.answer;
}
