#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Desktop.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/OptionButton.h"
#include "ui/PictureBox.h"
#include "ui/PropertyRows.h"
#include "ui/Shape.h"
#include "ui/TextBox.h"
#include "ui/Timer.h"
#include "ui/Toolbar.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace kv::ui;

namespace {

struct Fixture {
    headless::HeadlessBackend backend;
    Desktop desktop { backend };
    Form form { desktop, "frmTest", "test" };
    CommandButton& cmdNext = form.add<CommandButton>("cmdNext");
    Label& lblTitle = form.add<Label>("lblTitle");
    TextBox& txtAnswer = form.add<TextBox>("txtAnswer");
    CheckBox& chk1 = form.add<CheckBox>("chkAnswer", 1);
    CheckBox& chk2 = form.add<CheckBox>("chkAnswer", 2);
    OptionButton& opt0 = form.add<OptionButton>("opt", 0);
    OptionButton& opt1 = form.add<OptionButton>("opt", 1);
    ComboBox& cbo = form.add<ComboBox>("cboList");
    PictureBox& pic = form.add<PictureBox>("picQuestionArea");
    Image& img = form.add<Image>("imgLogo");
    Shape& shp = form.add<Shape>("Shape1");
    Timer& tmr = form.add<Timer>("EventTimer");
};

std::vector<std::string> words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

}

// Every kind offers at least the properties scripts may name for it.
TEST(Properties, EveryKindOffersItsScriptProperties)
{
    Fixture f;
    ASSERT_TRUE(f.cbo.addItem("only").ok());
    ASSERT_TRUE(f.cbo.setListIndex(0).ok());  // List and ItemData read the chosen item
    struct Row {
        Object* object;
        const char* names;
    };
    const Row rows[] = {
        { &f.cmdNext, "Caption Default Enabled Font FontBold FontItalic FontStrikethru FontUnderline FontName FontSize Height "
                      "Width Left Top MouseIcon Style TabIndex Tag ToolTipText Value Visible" },
        { &f.lblTitle, "Alignment BackColor BackStyle BorderColor Caption Font FontBold FontItalic FontStrikethru "
                       "FontUnderline FontName FontSize Height MouseIcon Width Left Tag ToolTipText Top Visible" },
        { &f.img, "BorderStyle Container Enabled Height Width Left Top MouseIcon Parent Picture Stretch Tag ToolTipText Visible" },
        { &f.txtAnswer, "Alignment BackColor BackStyle BorderColor Container Enabled Font FontBold FontItalic FontStrikethru "
                        "FontUnderline FontName FontSize Height MouseIcon Width Left Tag ToolTipText Top Text Visible "
                        "PasswordChar MultiLine ScrollBars Locked MaxLength SelLength SelStart SelText" },
        { &f.pic, "Align Appearance AutoRedraw AutoSize BackColor ForeColor BorderStyle CurrentX CurrentY DrawStyle DrawWidth "
                  "Enabled FillColor FillStyle Font FontBold FontItalic FontStrikethru FontUnderline FontName FontSize "
                  "FontTransparent Height Width Image Left Top MouseIcon Picture ScaleHeight ScaleWidth ScaleLeft ScaleTop "
                  "ScaleMode Tag ToolTipText Visible" },
        { &f.cbo, "Appearance BackColor ForeColor Enabled Font FontBold FontItalic FontStrikethru FontUnderline FontName "
                  "FontSize Height Width IntegralHeight ItemData Left Top List ListCount Locked MouseIcon SelLength SelStart "
                  "SelText Sorted Style Tag Text ToolTipText Visible" },
        { &f.tmr, "Enabled Interval Tag" },
        { &f.shp, "BackColor ForeColor BackStyle BorderColor BorderStyle BorderWidth DrawMode FillColor FillStyle Height "
                  "Width Left Top Shape Tag Visible" },
        { &f.opt0, "Alignment Appearance BackColor ForeColor Caption Enabled Font FontBold FontItalic FontStrikethru "
                   "FontUnderline FontName FontSize Width Height Left Top MouseIcon Style Tag ToolTipText Value Visible" },
        { &f.chk1, "Alignment Appearance BackColor ForeColor Caption Enabled Font FontBold FontItalic FontStrikethru "
                   "FontUnderline FontName FontSize Width Height Left Top MouseIcon Style Tag ToolTipText Value Visible" },
        { &f.form, "Caption Left Top Width Height BackColor ForeColor Visible" },
    };
    for (const auto& row : rows) {
        for (const auto& name : words(row.names)) {
            EXPECT_TRUE(row.object->hasProperty(name)) << row.object->typeName() << "." << name;
            EXPECT_TRUE(row.object->getProperty(name).ok()) << row.object->typeName() << "." << name;
        }
    }
    // A timer is not a visual control.
    EXPECT_FALSE(f.tmr.hasProperty("Visible"));
}

TEST(Properties, SetAndGetConvertAsScriptsExpect)
{
    Fixture f;
    struct Case {
        Object* object;
        const char* name;
        const char* value;
        int error;           // 0: the set succeeds
        const char* after;   // the property's text afterwards (when set)
    };
    const Case cases[] = {
        { &f.cmdNext, "Caption", "Go on", 0, "Go on" },
        { &f.cmdNext, "caption", "lower-case name", 0, "lower-case name" },
        { &f.cmdNext, "Visible", "False", 0, "False" },
        { &f.cmdNext, "Visible", "0", 0, "False" },
        { &f.cmdNext, "Visible", "-1", 0, "True" },
        { &f.cmdNext, "Visible", "maybe", 13, nullptr },
        { &f.cmdNext, "Left", "1234.5", 0, "1234" },
        { &f.cmdNext, "Width", "-5", 380, nullptr },
        { &f.cmdNext, "Font.Size", "12", 0, "12" },
        { &f.cmdNext, "FontSize", "big", 13, nullptr },
        { &f.cmdNext, "FontName", "Arial", 0, "Arial" },
        { &f.cmdNext, "Font", "Tahoma", 0, "Tahoma" },
        { &f.cmdNext, "BackColor", "&HFF&", 0, "255" },
        { &f.cmdNext, "NoSuchThing", "1", 438, nullptr },
        { &f.lblTitle, "Alignment", "2", 0, "2" },
        { &f.lblTitle, "Alignment", "7", 380, nullptr },
        { &f.txtAnswer, "Text", "hello", 0, "hello" },
        { &f.txtAnswer, "MaxLength", "3", 0, "3" },
        { &f.txtAnswer, "Text", "abcdef", 0, "abcdef" },  // MaxLength limits typing only
        { &f.chk1, "Value", "1", 0, "1" },
        { &f.chk1, "Value", "3", 380, nullptr },
        { &f.cbo, "ListCount", "3", 383, nullptr },
        { &f.tmr, "Interval", "250", 0, "250" },
        { &f.tmr, "Interval", "70000", 380, nullptr },
        { &f.tmr, "Visible", "True", 438, nullptr },
        { &f.shp, "Shape", "3", 0, "3" },
        { &f.img, "Picture", "/no/such/picture.gif", 53, nullptr },
        { &f.form, "Caption", "Main", 0, "Main" },
        { &f.form, "ScaleWidth", "10", 383, nullptr },
    };
    for (const auto& c : cases) {
        auto status = c.object->setProperty(c.name, c.value);
        std::string label = c.object->typeName() + "." + c.name + " = " + c.value;
        if (c.error == 0) {
            ASSERT_TRUE(status.ok()) << label << ": " << status.message();
            EXPECT_EQ(*c.object->getProperty(c.name), c.after) << label;
        } else {
            ASSERT_FALSE(status.ok()) << label;
            EXPECT_EQ(status.error().code, c.error) << label;
        }
    }
    EXPECT_EQ(f.cmdNext.getProperty("Nope").error().code, 438);
    EXPECT_EQ(f.cmdNext.getProperty("Index").error().code, 343);
    EXPECT_EQ(*f.chk2.getProperty("Index"), "2");
}

TEST(Properties, ControlsAndArrayElementsAreFoundByName)
{
    Fixture f;
    struct Case {
        const char* name;
        int index;
        int error;  // 0: found
    };
    const Case cases[] = {
        { "cmdnext", -1, 0 },     { "CMDNEXT", -1, 0 }, { "chkAnswer", 2, 0 }, { "chkAnswer", 5, 340 },
        { "chkAnswer", -1, 450 }, { "cmdNext", 1, 343 }, { "cmdGone", -1, 730 },
    };
    for (const auto& c : cases) {
        auto found = f.form.control(c.name, c.index);
        if (c.error == 0) {
            EXPECT_TRUE(found.ok()) << c.name;
        } else {
            ASSERT_FALSE(found.ok()) << c.name;
            EXPECT_EQ(found.error().code, c.error) << c.name;
        }
    }
    EXPECT_EQ(f.form.control("chkAnswer", 5).message(), "Control array element '5' doesn't exist");
    EXPECT_EQ(f.form.arrayElements("chkanswer").size(), 2u);
}

TEST(Properties, PathsNameWindowsControlsAndElements)
{
    Fixture f;
    EXPECT_EQ(*f.desktop.findObject("TEST", ""), &f.form);
    EXPECT_EQ(*f.desktop.findObject("frmTest", " cmdNext "), &f.cmdNext);
    EXPECT_EQ(*f.desktop.findObject("test", "chkAnswer", 2), &f.chk2);
    EXPECT_EQ(f.desktop.findObject("help", "").error().code, 424);
    EXPECT_EQ(f.desktop.findObject("test", "opt", 7).error().code, 340);
}

TEST(Properties, MethodsByNameCheckTheirArguments)
{
    Fixture f;
    std::vector<std::string> seen;
    f.form.methods().add("PopulateDropDown", 2, 2, [&](const MethodArgs& args) -> kv::base::Result<std::string> {
        seen = args;
        return std::string("done");
    });
    EXPECT_EQ(*f.form.callMethod("populatedropdown", { "a", "b" }), "done");
    EXPECT_EQ(seen, (std::vector<std::string> { "a", "b" }));
    EXPECT_EQ(f.form.callMethod("PopulateDropDown", { "a" }).error().code, 449);
    EXPECT_EQ(f.form.callMethod("PopulateDropDown", { "a", "b", "c" }).error().code, 450);
    EXPECT_EQ(f.form.callMethod("Nothing").error().code, 438);

    ASSERT_TRUE(f.cbo.callMethod("AddItem", { "Two" }).ok());
    ASSERT_TRUE(f.cbo.callMethod("AddItem", { "One", "0" }).ok());
    EXPECT_EQ(f.cbo.items(), (std::vector<std::string> { "One", "Two" }));
    EXPECT_EQ(f.cbo.callMethod("RemoveItem", { "5" }).error().code, 5);
    EXPECT_EQ(f.cbo.callMethod("AddItem", { "x", "y" }).error().code, 13);
}

TEST(Properties, PropertyArraysTakeAnIndex)
{
    Fixture f;
    for (const char* item : { "Red", "Green" })
        ASSERT_TRUE(f.cbo.addItem(item).ok());
    struct Case {
        const char* name;
        const char* value;  // null: read only
        int error;
        const char* after;
    };
    const Case cases[] = {
        { "List(1)", nullptr, 0, "Green" },
        { "list( 0 )", nullptr, 0, "Red" },
        { "List(5)", nullptr, 0, "" },
        { "List(x)", nullptr, 13, nullptr },
        { "List(1)", "Blue", 0, "Blue" },
        { "List(9)", "Blue", 381, nullptr },
        { "ItemData(0)", "42", 0, "42" },
        { "ItemData(7)", nullptr, 381, nullptr },
        { "Text(1)", nullptr, 450, nullptr },
        { "Nothing(1)", nullptr, 438, nullptr },
    };
    for (const auto& c : cases) {
        if (c.value) {
            auto status = f.cbo.setProperty(c.name, c.value);
            ASSERT_EQ(status.ok() ? 0 : status.error().code, c.error) << c.name;
            if (c.error == 0) {
                EXPECT_EQ(*f.cbo.getProperty(c.name), c.after) << c.name;
            }
        } else {
            auto value = f.cbo.getProperty(c.name);
            ASSERT_EQ(value.ok() ? 0 : value.error().code, c.error) << c.name;
            if (c.error == 0) {
                EXPECT_EQ(*value, c.after) << c.name;
            }
        }
    }
}

TEST(Properties, WindowsAddTheirOwnSettings)
{
    Fixture f;
    bool confirmExit = true;
    f.form.addProperty(kv::ui::rows::custom(
        "gConfirmExit", [&](const Object&) -> kv::base::Result<std::string> { return vb::fromBoolean(confirmExit); },
        [&](Object&, std::string_view v) -> kv::base::Status {
            auto value = vb::toBoolean(v);
            if (!value)
                return value.status();
            confirmExit = *value;
            return {};
        }));
    ASSERT_TRUE(f.form.setProperty("GCONFIRMEXIT", "False").ok());
    EXPECT_FALSE(confirmExit);
    EXPECT_EQ(*f.form.getProperty("gConfirmExit"), "False");
    EXPECT_EQ(f.form.setProperty("gConfirmExit", "x").error().code, 13);
}

TEST(Properties, OptionButtonsOfOneContainerExcludeEachOther)
{
    Fixture f;
    int clicks = 0;
    f.opt1.onClick = [&] { ++clicks; };
    ASSERT_TRUE(f.opt0.setProperty("Value", "True").ok());
    ASSERT_TRUE(f.opt1.setProperty("Value", "True").ok());
    EXPECT_FALSE(f.opt0.value());
    EXPECT_TRUE(f.opt1.value());
    EXPECT_EQ(clicks, 1);
}
