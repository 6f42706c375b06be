#include "dialogs/frmaMsgBox.h"

namespace kv::dialogs {

frmaMsgBox::frmaMsgBox(ui::Desktop& desktop, DialogSettings& settings)
    : DialogWindow(desktop, settings, "frmaMsgBox", "msgbox", 990), cmdOK(add<ui::CommandButton>("cmdOK"))
{
    cmdOK.setCaption("&OK");
    cmdOK.setFont(lblMessage.font());
    cmdOK.move(0, 0, 1095, 375);
    cmdOK.setDefault(true);
    cmdOK.setCancel(true);  // the only button: Escape closes the box as OK does
    cmdOK.setTabIndex(1);
    cmdOK.onClick = [this] { unload(); };
    layOutButtons(scaleWidth(), scaleHeight());
}

void frmaMsgBox::layOutButtons(int innerWidth, int innerHeight)
{
    cmdOK.move(innerWidth / 2 - cmdOK.width() / 2, innerHeight - 270 - cmdOK.height());
}

}
