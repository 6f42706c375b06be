#include "dialogs/frmInputDoc.h"

namespace kv::dialogs {

frmInputDoc::frmInputDoc(ui::Desktop& desktop, DialogSettings& settings, std::string& answer)
    : DialogWindow(desktop, settings, "frmInputDoc", "inputdoc", 900)
    , Text1(add<ui::TextBox>("Text1"))
    , cmdOK(add<ui::CommandButton>("cmdOK"))
{
    lblMessage.setVisible(false);
    lblMessage.setTabStop(false);
    Text1.setFont(lblMessage.font());
    Text1.setMultiLine(true);
    Text1.setScrollBars(2);
    Text1.move(270, 540, 3405, 1500);
    Text1.setTabIndex(0);
    cmdOK.setCaption("&OK");
    cmdOK.setFont(lblMessage.font());
    cmdOK.move(0, 0, 1095, 375);
    cmdOK.setTabIndex(1);
    cmdOK.onClick = [this, &answer] {
        answer = Text1.text();
        unload();
    };
    layOutButtons(scaleWidth(), scaleHeight());
}

void frmInputDoc::layOutButtons(int, int)
{
    Text1.move(Text1.left(), Text1.top(), lblBG.width() - 180, lblBG.height() - Text1.top() - cmdOK.height());
    cmdOK.move(Text1.left() + Text1.width() - cmdOK.width(), Text1.top() + Text1.height() + 90);
}

}
