#include "dialogs/frmHelp.h"

#include <algorithm>

namespace kv::dialogs {

frmHelp::frmHelp(ui::Desktop& desktop, DialogSettings& settings, std::string helpText, std::string title,
                 std::string& keptInstructions)
    : InformationWindow(desktop, settings, "frmHelp", "help", kWidth, kHeight)
    , m_helpText(std::move(helpText))
    , m_title(std::move(title))
    , m_kept(&keptInstructions)
{
    Line1.setVisible(false);
    onLoad = [this] { loadWindow(); };
    layOut();
}

void frmHelp::loadWindow()
{
    DialogHooks& hooks = settings().scriptHooks();
    applyThreeD();
    hooks.applyInterfaceProperties(*this, { "instructions." });
    place("instructions");
    ui::MousePointer pointer = mousePointer();
    setMousePointer(ui::MousePointer::Hourglass);
    setTitle(m_title);
    *m_kept = m_helpText;
    putText(m_helpText);
    setMousePointer(pointer);
    hooks.runWindowHandler(*this, scriptName(), WindowHandler::Load);
}

void frmHelp::layOut()
{
    // The text fills the body; OK sits under its right edge.
    layOutStrips();
    lblTitleBar.setWidth(width() - 270);
    lblTitle.setWidth(std::max(0, width() - 450 - 360));
    lblBG.move(lblBG.left(), lblBG.top(), lblTitleBar.width(), scaleHeight() - 240);
    for (ui::TextBox* box : Text1)
        box->move(box->left(), box->top(), std::max(0, lblBG.width() - 225), std::max(0, lblBG.height() - 1170));
    ui::TextBox& text = *Text1[0];
    cmdOK.move(text.left() + text.width() - cmdOK.width(), text.top() + text.height() + 180);
}

}
