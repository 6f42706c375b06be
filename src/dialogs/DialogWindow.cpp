#include "dialogs/DialogWindow.h"

#include "dialogs/Sounds.h"
#include "dialogs/WindowFrame.h"
#include "ui/Desktop.h"
#include "ui/StandardFonts.h"

namespace kv::dialogs {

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
    setUpTitleBar(*this, lblTitleBar, { 135, 120, kWidth - 270, 300 }, lblTitle, { 225, 165, kWidth - 450, 210 });

    lblMessage.move(270, 540, kWidth - 270 - 285, (kHeight - 240) - messageMargin);
    lblMessage.setMultiLine(true);
    lblMessage.setBorderStyle(0);
    lblMessage.setBackColor(ui::colors::ButtonFace);
    lblMessage.setForeColor(ui::colors::ButtonText);
    lblMessage.setFont(ui::fonts::tahoma());
    lblMessage.setMousePointer(ui::MousePointer::Arrow);
    lblMessage.setLocked(true);
    lblMessage.setTabIndex(0);

    setUpEdgeStrips(lbl3D, kWidth, kHeight);

    // The message shows text but takes no input: every character is dropped,
    // and clicking or focusing it hands the focus to the answer button.
    lblMessage.onKeyPress = [](int& keyAscii) { keyAscii = 0; };
    lblMessage.onClick = [this] { (void)focusButton().setFocus(); };
    lblMessage.onGotFocus = [this] { (void)focusButton().setFocus(); };

    EventTimer.onTimer = [this] { m_settings->scriptHooks().runWindowHandler(*this, this->scriptName(), WindowHandler::EventTimer); };

    // No close box: only the buttons close the window.
    onQueryUnload = [this](bool& cancel, int unloadMode) { closeAsCancel(*this, cancel, unloadMode); };
    onLoad = [this] { loadWindow(); };
    onActivate = [this] { activateWindow(); };
    onResize = [this] { resizeWindow(); };
}

void DialogWindow::loadWindow()
{
    DialogHooks& hooks = m_settings->scriptHooks();
    applyThreeD(*this, *m_settings, lbl3D);
    hooks.applyInterfaceProperties(*this, { "app.", "msgbox." });
    placeWindow(*this, m_settings->positions, "msgbox");
    loadOwnPart();
    hooks.runWindowHandler(*this, scriptName(), WindowHandler::Load);
    Sounds(desktop().platform(), m_settings->testFolder).message();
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
    fitEdgeStrips(lbl3D, innerWidth, innerHeight);
    lblTitleBar.setWidth(outerWidth - 270);
    lblBG.move(lblBG.left(), lblBG.top(), lblTitleBar.width(), innerHeight - 240);
    lblMessage.move(lblMessage.left(), lblMessage.top(), lblBG.width() - 285, lblBG.height() - m_messageMargin);
    layOutButtons(innerWidth, innerHeight);
}

}
