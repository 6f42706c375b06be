#include "render/FramedPanel.h"
#include "render/ProgressBar.h"
#include "render/SkinButton.h"
#include "ui/CommandButton.h"
#include "ui/Desktop.h"
#include "ui/Form.h"
#include "ui/RecordingSurface.h"
#include "ui/TextBox.h"
#include "ui/headless/HeadlessBackend.h"
#include "ui/headless/HeadlessMetrics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace kv;
using render::SkinButton;
using ui::SkinLook;

namespace {

class OwnerDrawnControls : public ::testing::Test {
protected:
    ui::headless::HeadlessBackend backend;
    ui::Desktop desktop { backend };
    ui::Form form { desktop, "frmTest", "test" };

    std::vector<ui::DisplayItem> paintItems(ui::OwnerDrawnControl& control)
    {
        ui::DisplayList list;
        ui::RecordingSurface surface(metrics, list);
        control.paint(surface);
        return list.items();
    }

    ui::headless::HeadlessMetrics metrics;
};

}

TEST_F(OwnerDrawnControls, SkinButtonRaisesOneMoveAndOneOutPerPass)
{
    auto& button = form.add<SkinButton>("cmdStart");
    std::vector<std::string> raised;
    button.onMouseMove = [&](const ui::MouseEvent&) { raised.push_back("MouseMove"); };
    button.onMouseOut = [&] { raised.push_back("MouseOut"); };
    button.onMouseDown = [&](const ui::MouseEvent&) { raised.push_back("MouseDown"); };
    button.onMouseUp = [&](const ui::MouseEvent&) { raised.push_back("MouseUp"); };
    button.onClick = [&] { raised.push_back("Click"); };
    form.load();
    form.show();

    ui::MouseEvent over;
    over.button = ui::MouseButton::None;
    for (int i = 0; i < 3; ++i)
        button.userMouse(ui::MouseAction::Move, over);
    EXPECT_EQ(button.look(), SkinLook::Hovered);
    EXPECT_EQ(button.pointerWatchInterval(), 10);
    button.pointerWatch(true);
    button.pointerWatch(false);
    EXPECT_EQ(button.pointerWatchInterval(), 0);
    button.userMouse(ui::MouseAction::Down, {});
    EXPECT_EQ(button.look(), SkinLook::Pressed);
    button.userMouse(ui::MouseAction::Up, {});
    button.userClick();
    EXPECT_EQ(raised, (std::vector<std::string> { "MouseMove", "MouseOut", "MouseDown", "MouseUp", "Click" }));
    EXPECT_EQ(button.look(), SkinLook::Normal);
}

TEST_F(OwnerDrawnControls, SkinButtonAccessKeyClicksOnKeyUpAndAltKey)
{
    auto& button = form.add<SkinButton>("cmdPrint");
    auto& other = form.add<SkinButton>("cmdOther");
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    ASSERT_TRUE(button.setProperty("Caption", "&Print").ok());
    EXPECT_EQ(button.accessKey(), 'P');
    form.load();
    form.show();

    ASSERT_TRUE(button.setFocus().ok());
    EXPECT_EQ(button.look(), SkinLook::Focused);
    form.keyUp('P', 0);
    EXPECT_EQ(clicks, 1);
    form.keyUp('Q', 0);
    EXPECT_EQ(clicks, 1);

    ASSERT_TRUE(other.setFocus().ok());
    EXPECT_EQ(button.look(), SkinLook::Normal);
    form.keyUp('P', 0);  // not focused: a plain key does nothing
    EXPECT_EQ(clicks, 1);
    form.keyDown('P', ui::kAltMask);  // the platform's access-key press
    EXPECT_EQ(clicks, 2);
}

TEST_F(OwnerDrawnControls, SkinButtonIsPressedWithEnterAndSpaceLikeAPushButton)
{
    // The keyboard's way to press the focused button: Enter at once, Space
    // when released on it; the window's default button is not pressed too.
    auto& button = form.add<SkinButton>("cmdLaunch");
    auto& other = form.add<SkinButton>("cmdOther");
    auto& text = form.add<ui::TextBox>("txtName");
    auto& byDefault = form.add<ui::CommandButton>("cmdDefault");
    byDefault.setDefault(true);
    std::vector<std::string> raised;
    button.onClick = [&] { raised.push_back("click"); };
    byDefault.onClick = [&] { raised.push_back("default"); };
    form.load();
    form.show();
    ASSERT_TRUE(button.setFocus().ok());

    struct Case {
        const char* what;
        std::function<void()> keys;
        std::vector<std::string> raised;
    };
    const Case cases[] = {
        { "Enter", [&] { form.keyDown(ui::keys::Return, 0); }, { "click" } },
        { "Space down and up", [&] { form.keyDown(ui::keys::Space, 0); form.keyUp(ui::keys::Space, 0); }, { "click" } },
        { "a Space released that went down elsewhere", [&] {
              ASSERT_TRUE(text.setFocus().ok());
              form.keyDown(ui::keys::Space, 0);
              ASSERT_TRUE(button.setFocus().ok());
              form.keyUp(ui::keys::Space, 0);
          }, {} },
        { "Space down, then the focus leaves", [&] {
              form.keyDown(ui::keys::Space, 0);
              ASSERT_TRUE(other.setFocus().ok());
              ASSERT_TRUE(button.setFocus().ok());
              form.keyUp(ui::keys::Space, 0);
          }, {} },
        { "Ctrl+Enter", [&] { form.keyDown(ui::keys::Return, ui::kCtrlMask); }, {} },
    };
    for (const Case& c : cases) {
        raised.clear();
        c.keys();
        EXPECT_EQ(raised, c.raised) << c.what;
    }

    // A host that takes the key in its KeyDown handler keeps it.
    button.onKeyDown = [](ui::KeyEvent& e) { e.keyCode = 0; };
    raised.clear();
    form.keyDown(ui::keys::Return, 0);
    EXPECT_TRUE(raised.empty());
}

TEST_F(OwnerDrawnControls, SkinButtonPropertiesAndDisabledLook)
{
    auto& button = form.add<SkinButton>("cmdGo");
    EXPECT_EQ(button.typeName(), "xpcmdbutton");
    EXPECT_EQ(*button.getProperty("caption"), "cmdGo");  // the designer's default: the control's name
    ASSERT_TRUE(button.setProperty("State", "1").ok());
    EXPECT_EQ(*button.getProperty("State"), "1");
    EXPECT_EQ(button.look(), SkinLook::Focused);
    const base::Status bad = button.setProperty("State", "abc");
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().code, 13);

    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    form.load();
    form.show();
    ASSERT_TRUE(button.setProperty("Enabled", "False").ok());
    EXPECT_EQ(button.look(), SkinLook::Disabled);
    button.userClick();
    button.userMouse(ui::MouseAction::Move, {});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.pointerWatchInterval(), 0);
}

// Without skin artwork on the surface the button still shows its caption, centred.
TEST_F(OwnerDrawnControls, SkinButtonPaintsItsCaptionCentredWithoutASkin)
{
    auto& button = form.add<SkinButton>("cmdOK");
    button.move(0, 0, 80 * 15, 22 * 15);
    ASSERT_TRUE(button.setProperty("Caption", "&OK").ok());
    const auto items = paintItems(button);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, "OK");
    EXPECT_EQ(items[0].rect.left, (80 * 15 - metrics.textWidth(button.font(), "OK")) / 2);
    EXPECT_EQ(items[0].rect.top, (22 * 15 - metrics.lineHeight(button.font())) / 2);
    EXPECT_EQ(items[0].color, ui::Color::rgb(0, 0, 0));

    button.setEnabled(false);
    EXPECT_EQ(paintItems(button).at(0).color, ui::Color::rgb(161, 161, 146));
}

TEST_F(OwnerDrawnControls, ProgressBarKeepsItsSizeAndDrawsTheBar)
{
    auto& bar = form.add<render::ProgressBar>("pbScore");
    ASSERT_TRUE(bar.setProperty("Value", "25").ok());
    ASSERT_TRUE(bar.setProperty("Width", "5000").ok());
    EXPECT_EQ(bar.width(), 2460);
    EXPECT_EQ(bar.height(), 165);
    const base::Status bad = bar.setProperty("Value", "lots");
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().code, 13);
    EXPECT_EQ(*bar.getProperty("Value"), "25");

    const auto items = paintItems(bar);
    ASSERT_EQ(items.size(), 3u);  // frame, bar, end mark
    EXPECT_EQ(items[1].rect, (ui::Rect { 30, 30, 600, 105 }));
    EXPECT_EQ(items[2].rect.left, 630);

    ASSERT_TRUE(bar.setProperty("Max", "0").ok());
    EXPECT_EQ(paintItems(bar).size(), 2u);  // no bar, and no failure
}

TEST_F(OwnerDrawnControls, FramedPanelDrawsBorderAndInsetBackground)
{
    auto& panel = form.add<render::FramedPanel>("myFrame1");
    panel.move(0, 0, 3000, 1500);
    const auto items = paintItems(panel);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].rect, (ui::Rect { 0, 0, 3000, 1500 }));
    EXPECT_EQ(items[0].color, ui::Color::rgb(0, 192, 192));
    EXPECT_EQ(items[1].rect, (ui::Rect { 15, 15, 2970, 1470 }));
    EXPECT_EQ(items[1].color, ui::Color::rgb(200, 247, 249));

    ASSERT_TRUE(panel.setProperty("BackColor", std::to_string(ui::Color::rgb(255, 255, 224).value())).ok());
    EXPECT_EQ(paintItems(panel).at(1).color, ui::Color::rgb(255, 255, 224));
}
