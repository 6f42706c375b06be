#include "dialogs/WindowFrame.h"
#include "ui/Desktop.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::dialogs;

namespace {

struct Window {
    ui::headless::HeadlessBackend backend;  // screen 15360 x 11520 twips
    ui::Desktop desktop { backend };
    ui::Form form { desktop, "frmFramed", "framed" };
    ui::Label& lblTitleBar = form.add<ui::Label>("lblTitleBar");
    ui::Label& lblTitle = form.add<ui::Label>("lblTitle");
    EdgeStrips lbl3D { &form.add<ui::Label>("lbl3D", 0), &form.add<ui::Label>("lbl3D", 1),
                       &form.add<ui::Label>("lbl3D", 2), &form.add<ui::Label>("lbl3D", 3) };
};

ui::Rect placeOf(const ui::Control& control)
{
    return { control.left(), control.top(), control.width(), control.height() };
}

ui::Rect placeOf(const ui::Form& form)
{
    return { form.left(), form.top(), form.width(), form.height() };
}

struct PlacementCase {
    const char* name;
    WindowPosition stored;
    ui::Rect anyStored;
    ui::Rect notBothZero;
    ui::Rect nonZeroOnly;
};

}

// The three readings of a stored row differ only where a value is missing or 0;
// the window starts at (50, 60), 1000 x 800.
TEST(WindowFrame, PlacementReadsTheStoredRowByItsRule)
{
    const PlacementCase cases[] = {
        { "nothing stored", {}, { 7180, 5360, 1000, 800 }, { 7180, 5360, 1000, 800 }, { 7180, 5360, 1000, 800 } },
        { "left and top 0 with a width", { 0, 0, 2000, std::nullopt }, { 0, 0, 2000, 800 },
          { 6680, 5360, 2000, 800 }, { 6680, 5360, 2000, 800 } },
        { "only a top", { std::nullopt, 300, std::nullopt, std::nullopt }, { 50, 300, 1000, 800 },
          { 0, 300, 1000, 800 }, { 0, 300, 1000, 800 } },
        { "a left with sizes 0", { 100, std::nullopt, 0, 0 }, { 100, 60, 0, 0 }, { 100, 0, 0, 0 },
          { 100, 0, 1000, 800 } },
        { "everything", { 10, 20, 3000, 4000 }, { 10, 20, 3000, 4000 }, { 10, 20, 3000, 4000 },
          { 10, 20, 3000, 4000 } },
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        WindowPositions positions;
        positions.set("Framed", c.stored);
        const std::pair<StoredPlacement, ui::Rect> rules[] = { { StoredPlacement::AnyStored, c.anyStored },
                                                                { StoredPlacement::NotBothZero, c.notBothZero },
                                                                { StoredPlacement::NonZeroOnly, c.nonZeroOnly } };
        for (const auto& [rule, expected] : rules) {
            Window window;
            window.form.move(50, 60, 1000, 800);
            placeWindow(window.form, positions, "framed", rule);
            EXPECT_EQ(placeOf(window.form), expected) << static_cast<int>(rule);
        }
    }
}

TEST(WindowFrame, EdgeStripsLineTheEdgesAndFollowAResize)
{
    Window window;
    setUpEdgeStrips(window.lbl3D, 3000, 2000);
    const ui::Rect designed[] = { { 2970, 0, 30, 2000 }, { 0, 0, 30, 2000 }, { 0, 1970, 3000, 30 }, { 0, 0, 3000, 30 } };
    const ui::Color shadow = ui::Color::system(ui::SystemColor::ButtonShadow);
    const ui::Color highlight = ui::Color::system(ui::SystemColor::ButtonHighlight);
    const ui::Color colours[] = { shadow, highlight, shadow, highlight };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(placeOf(*window.lbl3D[i]), designed[i]);
        EXPECT_EQ(window.lbl3D[i]->backColor(), colours[i]);
        EXPECT_FALSE(window.lbl3D[i]->visible());
    }

    fitEdgeStrips(window.lbl3D, 4500, 1200);
    const ui::Rect fitted[] = { { 4470, 0, 30, 1200 }, { 0, 0, 30, 1200 }, { 0, 1170, 4500, 30 }, { 0, 0, 4500, 30 } };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(placeOf(*window.lbl3D[i]), fitted[i]) << i;
}

TEST(WindowFrame, ThreeDModeShowsTheStripsAndTakesTheBorderColour)
{
    const ui::Color border = ui::Color::rgb(10, 20, 30);
    for (bool threeD : { false, true }) {
        SCOPED_TRACE(threeD);
        Window window;
        setUpEdgeStrips(window.lbl3D, 3000, 2000);
        window.form.setBackColor(ui::colors::White);
        DialogSettings settings;
        settings.threeD = threeD;
        settings.borderColor = border;
        applyThreeD(window.form, settings, window.lbl3D);
        EXPECT_EQ(window.form.backColor(), threeD ? border : ui::colors::White);
        for (ui::Label* strip : window.lbl3D)
            EXPECT_EQ(strip->visible(), threeD);
    }
}

TEST(WindowFrame, TitleBarAndTitleBothDragTheWindowWithTheLeftButton)
{
    Window window;
    int pressedBefore = 0;
    window.lblTitle.onMouseDown = [&](const ui::MouseEvent&) { ++pressedBefore; };
    setUpTitleBar(window.form, window.lblTitleBar, { 120, 120, 2000, 300 }, window.lblTitle, { 210, 165, 1800, 210 });
    EXPECT_EQ(placeOf(window.lblTitleBar), (ui::Rect { 120, 120, 2000, 300 }));
    EXPECT_EQ(placeOf(window.lblTitle), (ui::Rect { 210, 165, 1800, 210 }));
    EXPECT_TRUE(window.lblTitle.font().bold);

    window.lblTitleBar.userMouse(ui::MouseAction::Down, { ui::MouseButton::Left });
    window.lblTitle.userMouse(ui::MouseAction::Down, { ui::MouseButton::Left });
    window.lblTitle.userMouse(ui::MouseAction::Down, { ui::MouseButton::Right });
    EXPECT_EQ(window.form.titleBarDragCount(), 2);
    EXPECT_EQ(pressedBefore, 2);  // the title's own press handler still runs
}

TEST(WindowFrame, OnlyTheUsersCloseIsRefused)
{
    for (int unloadMode : { 0, 1 }) {
        bool cancel = false;
        refuseCloseBox(cancel, unloadMode);
        EXPECT_EQ(cancel, unloadMode == 1);
    }
}
