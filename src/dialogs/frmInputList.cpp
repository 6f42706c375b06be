#include "dialogs/frmInputList.h"

namespace kv::dialogs {

frmInputList::frmInputList(ui::Desktop& desktop, DialogSettings& settings, std::string& answer)
    : DialogWindow(desktop, settings, "frmInputList", "inputlist", 900)
    , Combo1(add<ui::ComboBox>("Combo1"))
    , cmdOK(add<ui::CommandButton>("cmdOK"))
{
    Combo1.setFont(lblMessage.font());
    Combo1.move(270, 0, 2130, 315);
    Combo1.setTabIndex(0);
    Combo1.onKeyPress = [](int& keyAscii) { keyAscii = 0; };
    cmdOK.setCaption("&OK");
    cmdOK.setFont(lblMessage.font());
    cmdOK.move(0, 0, 1095, 375);
    cmdOK.setDefault(true);
    cmdOK.setTabIndex(1);
    lblMessage.setTabIndex(2);
    cmdOK.onClick = [this, &answer] {
        answer = Combo1.text();
        unload();
    };
    layOutButtons(scaleWidth(), scaleHeight());
}

void frmInputList::layOutButtons(int innerWidth, int)
{
    const int top = lblBG.top() + lblBG.height() - 100 - Combo1.height();
    Combo1.move(Combo1.left(), top, innerWidth - 2 * Combo1.left() - 90 - cmdOK.width(), Combo1.height());
    cmdOK.move(Combo1.left() + Combo1.width() + 90, top);
}

}
