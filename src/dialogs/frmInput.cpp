#include "dialogs/frmInput.h"

namespace kv::dialogs {

frmInput::frmInput(ui::Desktop& desktop, DialogSettings& settings, std::string& answer)
    : DialogWindow(desktop, settings, "frmInput", "input", 900)
    , Text1(add<ui::TextBox>("Text1"))
    , cmdOK(add<ui::CommandButton>("cmdOK"))
{
    Text1.setFont(lblMessage.font());
    Text1.move(270, 0, 2130, 285);
    Text1.setTabIndex(0);
    cmdOK.setCaption("&OK");
    cmdOK.setFont(lblMessage.font());
    cmdOK.move(0, 0, 1095, 375);
    cmdOK.setDefault(true);
    cmdOK.setTabIndex(1);
    // The entry takes the focus first; the message passes it on to OK.
    lblMessage.setTabIndex(2);
    cmdOK.onClick = [this, &answer] {
        answer = Text1.text();
        unload();
    };
    layOutButtons(scaleWidth(), scaleHeight());
}

void frmInput::layOutButtons(int innerWidth, int)
{
    const int top = lblBG.top() + lblBG.height() - 130 - Text1.height();
    Text1.move(Text1.left(), top, innerWidth - 2 * Text1.left() - 90 - cmdOK.width(), Text1.height());
    cmdOK.move(Text1.left() + Text1.width() + 90, top);
}

}
