#include "dialogs/frmHotSpot.h"

#include "dialogs/WindowFrame.h"
#include "ui/StandardFonts.h"

namespace kv::dialogs {

namespace {

constexpr int kMargin = 60;
constexpr int kPictureTop = 960;

}

frmHotSpot::frmHotSpot(ui::Desktop& desktop, DialogSettings& settings, std::function<int()> randomColour)
    : ui::Form(desktop, "frmHotSpot", "hotspot")
    , Label2(add<ui::Label>("Label2"))
    , Picture1(add<ui::PictureBox>("Picture1"))
    , hotSpot(add<ui::Label>("hotSpot"))
    , Label1(add<ui::Label>("Label1"))
    , lblPrevAnswer(add<ui::Label>("lblPrevAnswer"))
    , cmdSubmit(add<ui::CommandButton>("cmdSubmit"))
    , Timer1(add<ui::Timer>("Timer1"))
    , EventTimer(add<ui::Timer>("EventTimer"))
    , m_settings(&settings)
    , m_randomColour(std::move(randomColour))
{
    setBorderStyle(0);
    move(0, 0, 4800, 3600);

    Label2.setCaption(kClickArea);
    Label2.setFont(ui::fonts::tahoma(9.75));
    Label2.setBackStyle(0);
    Label2.move(kMargin, 120, 4680, 330);
    enableTitleBarDrag(Label2);

    cmdSubmit.setCaption("&Submit Selection");
    cmdSubmit.setFont(ui::fonts::tahoma(8.25));
    cmdSubmit.move(kMargin, 480, 1695, 375);
    cmdSubmit.setEnabled(false);
    cmdSubmit.onClick = [this] {
        m_answer = m_verdict;
        unload();
    };

    Picture1.setBorderStyle(0);
    Picture1.setAutoSize(true);
    Picture1.setMousePointer(ui::MousePointer::Hand);
    Picture1.move(kMargin, kPictureTop, 4680, 2400);

    hotSpot.setContainer(&Picture1);
    hotSpot.setBackStyle(0);
    hotSpot.setBorderStyle(0);
    hotSpot.setMousePointer(ui::MousePointer::Hand);

    Label1.setContainer(&Picture1);
    Label1.setCaption("n");
    Label1.setFont(ui::Font { "Marlett", 15.75, true });
    Label1.setBackStyle(0);
    Label1.setForeColor(ui::colors::Black);
    Label1.move(0, 0, kMarkerWidth, kMarkerHeight);
    Label1.setMousePointer(ui::MousePointer::Hand);
    Label1.setVisible(false);

    lblPrevAnswer.setVisible(false);

    // Clicks reach the window through whichever part lies under the pointer;
    // each is taken back to picture coordinates.
    Picture1.onMouseUp = [this](const ui::MouseEvent& e) { pictureClicked(e.x, e.y); };
    hotSpot.onMouseUp = [this](const ui::MouseEvent& e) { pictureClicked(hotSpot.left() + e.x, hotSpot.top() + e.y); };
    Label1.onMouseUp = [this](const ui::MouseEvent& e) { pictureClicked(Label1.left() + e.x, Label1.top() + e.y); };

    (void)Timer1.setInterval(10);
    Timer1.onTimer = [this] { changeMarkerColour(); };
    EventTimer.setEnabled(false);
    EventTimer.onTimer = [this] {
        m_settings->scriptHooks().runWindowHandler(*this, scriptName(), WindowHandler::EventTimer);
    };

    onMouseDown = [this](const ui::MouseEvent& e) {
        if (e.button == ui::MouseButton::Left)
            startTitleBarDrag();
    };
    onQueryUnload = [this](bool& cancel, int unloadMode) { closeAsCancel(*this, cancel, unloadMode); };
    onLoad = [this] { m_settings->scriptHooks().runWindowHandler(*this, scriptName(), WindowHandler::Load); };
    // The window has no layout of its own to stop: "defaultresponse off" changes nothing here.
    onResize = [this] { (void)m_settings->scriptHooks().runWindowHandler(*this, scriptName(), WindowHandler::Resize); };
}

void frmHotSpot::prepare(const ui::Picture& picture, const ui::Rect& area)
{
    Picture1.setPicture(picture);
    Picture1.move(kMargin, kPictureTop, picture.widthTwips(), picture.heightTwips());
    setWidth(picture.widthTwips() + 120);
    setHeight(picture.heightTwips() + 120 + Picture1.top());
    Label2.setWidth(width() - 2 * kMargin);
    centreOnScreen();
    hotSpot.move(area.left, area.top, area.width, area.height);
}

void frmHotSpot::pictureClicked(int x, int y)
{
    if (hasSelection()) {
        cmdSubmit.setEnabled(false);
        Label1.setVisible(false);
        Label2.setCaption(kClickAreaAgain);
        return;
    }
    const bool inside = x >= hotSpot.left() && x < hotSpot.left() + hotSpot.width() && y >= hotSpot.top()
        && y < hotSpot.top() + hotSpot.height();
    m_verdict = inside ? kOnTheMark : kOffTheMark;
    Label1.move(x - kMarkerOffsetX, y - kMarkerOffsetY);
    Label1.setVisible(true);
    Label1.zOrder(0);
    cmdSubmit.setEnabled(true);
    Label2.setCaption(kUndoHint);
}

void frmHotSpot::changeMarkerColour()
{
    if (!m_randomColour)
        return;
    const int red = m_randomColour();
    const int blue = m_randomColour();
    const int green = m_randomColour();
    Label1.setForeColor(ui::Color::rgb(red, green, blue));
}

}
