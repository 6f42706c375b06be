#include "script/InterfaceProperties.h"

#include <gtest/gtest.h>

#include <array>

using namespace kv::script;

TEST(InterfaceProperties, BlocksAreReadInScriptOrderAndAnOpenBlockRunsToTheEnd)
{
    const TestScriptTable table({ "app.font Outside", "Initialize", "app.textsize 9", "END INITIALIZE", "onstart",
                                  "message hi", "end onstart", "  initialize  ", "app.textsize 14" });
    std::vector<std::string> lines;
    std::vector<int> positions;
    for (const InterfaceProperties::BlockLine& line : InterfaceProperties::blockLines(table)) {
        lines.push_back(*line.text);
        positions.push_back(line.position);
    }
    EXPECT_EQ(lines, (std::vector<std::string> { "app.textsize 9", "app.textsize 14" }));
    EXPECT_EQ(positions, (std::vector<int> { 3, 9 }));
}

TEST(InterfaceProperties, ColoursAreReadFromThreeCharacterFields)
{
    struct Case {
        const char* line;
        InterfaceColour colour;
    };
    const std::array cases {
        Case { "app.backcolor 255 255 192", { 255, 255, 192 } },
        // Unpadded: green comes from "0 3" (spaces inside a field skipped), blue from nothing.
        Case { "app.backcolor 10 20 30", { 10, 3, 0 } },
        Case { "app.backcolor 010 020 030", { 10, 20, 30 } },
        Case { "app.backcolor red 000 999", { 0, 0, 255 } },
        Case { "app.backcolor", { 0, 0, 0 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(InterfaceProperties::colourValue(c.line, 13), c.colour) << c.line;
}

TEST(InterfaceProperties, SizesRoundAndFontsKeepTheirSpaces)
{
    EXPECT_EQ(InterfaceProperties::sizeValue("app.textsize 12", 12), 12);
    EXPECT_EQ(InterfaceProperties::sizeValue("app.textsize 12.5", 12), 12);
    EXPECT_EQ(InterfaceProperties::sizeValue("app.textsize 13.5pt", 12), 14);
    EXPECT_EQ(InterfaceProperties::sizeValue("app.textsize big", 12), 0);
    EXPECT_EQ(InterfaceProperties::sizeValue("app.textsize 1e300", 12), InterfaceProperties::kMaxSize);
    EXPECT_EQ(InterfaceProperties::fontValue("app.font Times New Roman", 8), "Times New Roman");
}

TEST(InterfaceProperties, KeysMatchByPrefixAndSwitchesByTheWholeLine)
{
    const std::vector<InterfaceKey> keys {
        { "test.printbutton off", ValueForm::Switch, 1 },
        { "test.questioncounter off", ValueForm::SwitchPrefix, 2 },
        { "msgbox.titlebar.caption", ValueForm::Caption, 3 },
    };
    struct Case {
        const char* line;
        int id;  // 0: no match
    };
    const std::array cases {
        Case { "TEST.PRINTBUTTON OFF", 1 },
        Case { "test.printbutton off now", 0 },
        Case { "test.questioncounter off please", 2 },
        Case { "MsgBox.TitleBar.Caption Attention", 3 },
        Case { "msgbox.font Verdana", 0 },
    };
    for (const Case& c : cases) {
        const auto value = InterfaceProperties::match(c.line, keys);
        EXPECT_EQ(value ? value->id : 0, c.id) << c.line;
    }
    EXPECT_EQ(InterfaceProperties::match("MsgBox.TitleBar.Caption Attention", keys)->text, "Attention");
}

TEST(InterfaceProperties, TheTitleBarKeysAreNotTakenForTheBodyKeys)
{
    const std::vector<InterfaceKey> keys = InterfaceProperties::commonKeys("msgbox");
    EXPECT_EQ(InterfaceProperties::match("msgbox.titlebar.font Arial", keys)->id, static_cast<int>(CommonKey::TitleFont));
    EXPECT_EQ(InterfaceProperties::match("msgbox.font Arial", keys)->id, static_cast<int>(CommonKey::Font));
    // "app" has no caption key of its own.
    EXPECT_FALSE(InterfaceProperties::match("app.titlebar.caption X", InterfaceProperties::commonKeys("app")));
}
