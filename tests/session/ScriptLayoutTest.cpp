#include "session/QuestionCanvas.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace kv;
using namespace kv::session;

namespace {

using Captions = std::array<std::string, 9>;
using Buttons = std::array<int, 9>;

}

TEST(ScriptOptions, ValuesGoToTheirButtonsOrTheArrangementsClosedUp)
{
    struct Case {
        const char* name;
        std::vector<std::string> values;
        bool shuffled;
        std::array<int, 9> arrangement;
        Captions captions;
        Buttons buttonOf;
    };
    const std::array<int, 9> identity { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    const std::array<int, 9> mixed { 7, 2, 9, 1, 5, 3, 8, 4, 6 };
    const Case cases[] = {
        { "in order", { "Red", "Green", "Blue" }, false, mixed,
          { "Red", "Green", "Blue" }, { 0, 1, 2, -1, -1, -1, -1, -1, -1 } },
        { "in order keeps an empty value's gap", { "Red", "", "Blue" }, false, identity,
          { "Red", "", "Blue" }, { 0, -1, 2, -1, -1, -1, -1, -1, -1 } },
        // Red to button 6, Green to 1, Blue to 8; closed up: Green, Red, Blue.
        { "shuffled and closed up", { "Red", "Green", "Blue" }, true, mixed,
          { "Green", "Red", "Blue" }, { 1, 0, 2, -1, -1, -1, -1, -1, -1 } },
        { "shuffled under the identity", { "Red", "Green" }, true, identity,
          { "Red", "Green" }, { 0, 1, -1, -1, -1, -1, -1, -1, -1 } },
        { "shuffled, an empty value leaves no gap", { "Red", "", "Blue" }, true, mixed,
          { "Red", "Blue" }, { 0, -1, 1, -1, -1, -1, -1, -1, -1 } },
        { "all nine shuffled", { "a", "b", "c", "d", "e", "f", "g", "h", "i" }, true, mixed,
          { "d", "b", "f", "h", "e", "i", "a", "g", "c" }, { 6, 1, 8, 0, 4, 2, 7, 3, 5 } },
        { "a tenth value is dropped", { "a", "b", "c", "d", "e", "f", "g", "h", "i", "j" }, false, identity,
          { "a", "b", "c", "d", "e", "f", "g", "h", "i" }, { 0, 1, 2, 3, 4, 5, 6, 7, 8 } },
        // Arrangements not of 1..9 (never drawn, but stored state could be odd) lose values, not memory.
        { "a repeated or outside number", { "a", "b", "c" }, true, { 2, 2, 12, 1, 5, 3, 8, 4, 6 },
          { "a" }, { 0, -1, -1, -1, -1, -1, -1, -1, -1 } },
    };
    for (const Case& c : cases) {
        const OptionArrangement placed = QuestionCanvas::arrangeOptions(c.values, c.shuffled, c.arrangement);
        EXPECT_EQ(placed.captions, c.captions) << c.name;
        EXPECT_EQ(placed.buttonOf, c.buttonOf) << c.name;
    }
}

TEST(ScriptOptions, ClickLinesFollowTheValueToItsButton)
{
    struct Case {
        const char* script;
        int from, to;
        const char* expected;
    };
    const Case cases[] = {
        { "onview\r\nClick OptionA\r\nend onview", 0, 2, "onview\r\nClick OptionC\r\nend onview" },
        { "click optiona\r\ncommand.click OPTIONA", 0, 1, "click optionB\r\ncommand.click OPTIONB" },
        // Only the moved letter changes, and a changed line is not changed again.
        { "Click OptionA\r\nClick OptionB", 0, 1, "Click OptionB\r\nClick OptionB" },
        { "Click OptionB\r\nClick OptionA", 1, 0, "Click OptionA\r\nClick OptionA" },
        { "Click Option", 0, 3, "Click Option" },
        { "no clicks here", 0, 3, "no clicks here" },
        { "Click OptionA", 0, -1, "Click OptionA" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuestionCanvas::renumberOptionClicks(c.script, c.from, c.to), c.expected) << c.script;
}

TEST(ScriptColours, ReadsThreeNumbers)
{
    struct Case {
        const char* text;
        std::optional<ui::Color> expected;
    };
    const Case cases[] = {
        { "160,20,20", ui::Color::rgb(160, 20, 20) },
        { " 0 , 128 , 255 ", ui::Color::rgb(0, 128, 255) },
        { "300,-5,20", ui::Color::rgb(255, 0, 20) },
        { "", std::nullopt },
        { "1,2", std::nullopt },
        { "1,2,3,4", std::nullopt },
    };
    for (const Case& c : cases) {
        const std::optional<ui::Color> got = QuestionCanvas::colorOf(c.text);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(got->value(), c.expected->value()) << c.text;
        }
    }
}

TEST(ScrollPlan, TheScriptsBarIsAlwaysShownOverTheContent)
{
    struct Case {
        int content, frame;
        int canvasHeight, maximum;
        double unit;
        int largeChange;
    };
    const Case cases[] = {
        { 3000, 5000, 5000, 0, 1, 1667 },            // fits: a bar with nothing to scroll
        { 8000, 5000, 8000, 3100, 1, 2667 },
        { 40000, 5000, 40000, 32700, 40000.0 / 32700, 10900 },
    };
    for (const Case& c : cases) {
        const ScrollPlan plan = ScrollPlan::forScript(c.content, c.frame);
        EXPECT_TRUE(plan.visible) << c.content;
        EXPECT_EQ(plan.canvasHeight, c.canvasHeight) << c.content;
        EXPECT_EQ(plan.maximum, c.maximum) << c.content;
        EXPECT_DOUBLE_EQ(plan.unit, c.unit) << c.content;
        EXPECT_EQ(plan.largeChange, c.largeChange) << c.content;
    }
}
