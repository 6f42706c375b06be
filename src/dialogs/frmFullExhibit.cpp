#include "dialogs/frmFullExhibit.h"

#include "dialogs/WindowFrame.h"
#include "ui/Desktop.h"

#include <algorithm>

namespace kv::dialogs {

frmFullExhibit::frmFullExhibit(ui::Desktop& desktop, DialogSettings& settings, std::string& oneShotCaption)
    : ui::Form(desktop, "frmFullExhibit", "exhibit")
    , Image1(add<ui::Image>("Image1"))
    , cmdClose(add<ui::CommandButton>("cmdClose"))
    , EventTimer(add<ui::Timer>("EventTimer"))
    , m_settings(&settings)
    , m_oneShotCaption(&oneShotCaption)
{
    ui::Font font;
    font.name = "Tahoma";
    font.size = 8.25;
    setFont(font);
    move(0, 0, 4800, 3600);
    setBorderStyle(0);

    cmdClose.setCaption("Close");
    cmdClose.setFont(font);
    cmdClose.move(60, 60, 1095, 375);
    cmdClose.setDefault(true);
    cmdClose.setCancel(true);
    cmdClose.onClick = [this] { unload(); };

    Image1.move(0, kPictureTop, 0, 0);

    // The window has no title bar: pressing on it or on the picture moves it.
    onMouseDown = [this](const ui::MouseEvent& event) {
        if (event.button == ui::MouseButton::Left)
            startTitleBarDrag();
    };
    enableTitleBarDrag(Image1);

    EventTimer.onTimer = [this] {
        m_settings->scriptHooks().runWindowHandler(*this, scriptName(), WindowHandler::EventTimer);
    };
    onQueryUnload = [this](bool& cancel, int unloadMode) { closeAsCancel(*this, cancel, unloadMode); };
    onLoad = [this] { m_settings->scriptHooks().runWindowHandler(*this, scriptName(), WindowHandler::Load); };
    onActivate = [this] {
        if (!m_oneShotCaption->empty()) {
            cmdClose.setCaption(*m_oneShotCaption);
            m_oneShotCaption->clear();
        }
    };
    onResize = [this] { (void)m_settings->scriptHooks().runWindowHandler(*this, scriptName(), WindowHandler::Resize); };
}

void frmFullExhibit::showPicture(const std::string& path, int stretchWidth, int stretchHeight)
{
    base::Result<ui::Picture> picture = Image1.loadPicture(path);
    Image1.setStretch(stretchWidth > 0 || stretchHeight > 0);
    Image1.setPicture(picture ? *picture : ui::Picture());
    if (Image1.stretch()) {
        const ui::Picture& own = Image1.picture();
        Image1.setWidth(stretchWidth > 0 ? stretchWidth : own.widthTwips());
        Image1.setHeight(stretchHeight > 0 ? stretchHeight : own.heightTwips());
    }
    fitToPicture();
}

void frmFullExhibit::fitToPicture()
{
    int frameWidth = width() - scaleWidth();
    int frameHeight = height() - scaleHeight();
    int minimumWidth = cmdClose.left() * 2 + cmdClose.width();
    int w = std::max(Image1.width(), minimumWidth) + frameWidth;
    int h = Image1.top() + Image1.height() + frameHeight;
    ui::Point centre = desktop().centredPosition({ w, h });
    move(centre.x, centre.y, w, h);
}

}
