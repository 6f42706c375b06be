#include "dialogs/DialogWindow.h"

#include "dialogs/Sounds.h"
#include "ui/Desktop.h"

namespace kv::dialogs {

namespace {

ui::Font tahoma(bool bold)
{
    ui::Font font;
    font.name = "Tahoma";
    font.size = 8.25;
    font.bold = bold;
    return font;
}

}

DialogWindow::DialogWindow(ui::Desktop& desktop, DialogSettings& settings, std::string internalName,
                           std::string scriptName, int messageMargin)
    : ui::Form(desktop, std::move(internalName), std::move(scriptName))
    , lblBG(add<ui::Label>("lblBG"))
    , lblTitleBar(add<ui::Label>("lblTitleBar"))
    , lblTitle(add<ui::Label>("lblTitle"))
    , lblMessage(add<ui::TextBox>("lblMessage"))
    , lbl3D { &add<ui::Label>("lbl3D", 0), &add<ui::Label>("lbl3D", 1), &add<ui::Label>("lbl3D", 2),
              &add<ui::Label>("lbl3D", 3) }
    , EventTimer(add<ui::Timer>("EventTimer"))
    , m_settings(&settings)
    , m_messageMargin(messageMargin)
{
    move(0, 0, kWidth, kHeight);

    lblBG.move(135, 120, kWidth - 270, kHeight - 240);
    lblTitleBar.move(135, 120, kWidth - 270, 300);
    lblTitleBar.setBackColor(ui::colors::ActiveCaption);
    lblTitleBar.setBorderStyle(1);
    lblTitle.move(225, 165, kWidth - 450, 210);
    lblTitle.setFont(tahoma(true));
    lblTitle.setForeColor(ui::colors::CaptionText);
    lblTitle.setBackStyle(0);

    lblMessage.move(270, 540, kWidth - 270 - 285, (kHeight - 240) - messageMargin);
    lblMessage.setMultiLine(true);
    lblMessage.setBorderStyle(0);
    lblMessage.setBackColor(ui::colors::ButtonFace);
    lblMessage.setForeColor(ui::colors::ButtonText);
    lblMessage.setFont(tahoma(false));
    lblMessage.setMousePointer(ui::MousePointer::Arrow);
    lblMessage.setLocked(true);
    lblMessage.setTabIndex(0);

    // The 3D strips: right and bottom dark, left and top light; hidden until the 3D mode shows them.
    lbl3D[0]->move(kWidth - 30, 0, 30, kHeight);
    lbl3D[1]->move(0, 0, 30, kHeight);
    lbl3D[2]->move(0, kHeight - 30, kWidth, 30);
    lbl3D[3]->move(0, 0, kWidth, 30);
    for (int i = 0; i < 4; ++i) {
        bool dark = i == 0 || i == 2;
        lbl3D[i]->setBackColor(ui::Color::system(dark ? ui::SystemColor::ButtonShadow : ui::SystemColor::ButtonHighlight));
        lbl3D[i]->setVisible(false);
    }

    enableTitleBarDrag(lblTitleBar);
    enableTitleBarDrag(lblTitle);

    // The message shows text but takes no input: every character is dropped,
    // and clicking or focusing it hands the focus to the answer button.
    lblMessage.onKeyPress = [](int& keyAscii) { keyAscii = 0; };
    lblMessage.onClick = [this] { (void)focusButton().setFocus(); };
    lblMessage.onGotFocus = [this] { (void)focusButton().setFocus(); };

    EventTimer.onTimer = [this] { m_settings->scriptHooks().runWindowHandler(*this, this->scriptName(), WindowHandler::EventTimer); };

    // No close box: only the buttons close the window.
    onQueryUnload = [](bool& cancel, int unloadMode) {
        if (unloadMode == 1)
            cancel = true;
    };
    onLoad = [this] { loadWindow(); };
    onActivate = [this] { activateWindow(); };
    onResize = [this] { resizeWindow(); };
}

void DialogWindow::loadWindow()
{
    DialogHooks& hooks = m_settings->scriptHooks();
    if (m_settings->threeD)
        showEdgeStrips();
    hooks.applyInterfaceProperties(*this, { "app.", "msgbox." });
    place();
    loadOwnPart();
    hooks.runWindowHandler(*this, scriptName(), WindowHandler::Load);
    Sounds(desktop().platform(), m_settings->testFolder).message();
}

void DialogWindow::showEdgeStrips()
{
    for (ui::Label* strip : lbl3D)
        strip->setVisible(true);
    setBackColor(m_settings->borderColor);
}

void DialogWindow::place()
{
    WindowPosition position = m_settings->positions.find("msgbox");
    int w = position.width.value_or(width());
    int h = position.height.value_or(height());
    if (position.left || position.top) {
        move(position.left.value_or(left()), position.top.value_or(top()), w, h);
        return;
    }
    ui::Point centre = desktop().centredPosition({ w, h });
    move(centre.x, centre.y, w, h);
}

void DialogWindow::activateWindow()
{
    if (title().empty())
        setTitle(m_settings->dialogTitle);
}

void DialogWindow::resizeWindow()
{
    if (m_settings->scriptHooks().runWindowHandler(*this, scriptName(), WindowHandler::Resize))
        return;  // "defaultresponse off": the script placed the parts itself
    layOut();
}

void DialogWindow::layOut()
{
    int outerWidth = width();
    int innerWidth = scaleWidth();
    int innerHeight = scaleHeight();
    lbl3D[0]->setLeft(innerWidth - 30);
    lbl3D[2]->setTop(innerHeight - 30);
    // The strips also keep reaching the window's edges when it is resized.
    lbl3D[0]->setHeight(innerHeight);
    lbl3D[1]->setHeight(innerHeight);
    lbl3D[2]->setWidth(innerWidth);
    lbl3D[3]->setWidth(innerWidth);
    lblTitleBar.setWidth(outerWidth - 270);
    lblBG.move(lblBG.left(), lblBG.top(), lblTitleBar.width(), innerHeight - 240);
    lblMessage.move(lblMessage.left(), lblMessage.top(), lblBG.width() - 285, lblBG.height() - m_messageMargin);
    layOutButtons(innerWidth, innerHeight);
}

}
