#include "dialogs/frmQuestion.h"

namespace kv::dialogs {

frmQuestion::frmQuestion(ui::Desktop& desktop, DialogSettings& settings)
    : DialogWindow(desktop, settings, "frmQuestion", "prompt", 900)
    , cmdYES(add<ui::CommandButton>("cmdYES"))
    , cmdNO(add<ui::CommandButton>("cmdNO"))
{
    for (ui::CommandButton* button : { &cmdYES, &cmdNO }) {
        button->setFont(lblMessage.font());
        button->move(0, 0, 1095, 375);
    }
    cmdYES.setCaption("&Yes");
    cmdYES.setTabIndex(1);
    cmdNO.setCaption("&No");
    cmdNO.setTabIndex(2);
    cmdNO.setCancel(true);  // Escape and the window manager's close answer No
    cmdYES.onClick = [this] {
        this->settings().promptAnswer = "YES";
        unload();
    };
    cmdNO.onClick = [this] {
        this->settings().promptAnswer = "NO";
        unload();
    };
    layOutButtons(scaleWidth(), scaleHeight());
}

void frmQuestion::loadOwnPart()
{
    if (title().empty())
        setTitle(settings().dialogTitle);
}

void frmQuestion::layOutButtons(int innerWidth, int innerHeight)
{
    int top = innerHeight - 270 - cmdYES.height();
    cmdYES.move(innerWidth / 2 - cmdYES.width() - 30, top);
    cmdNO.move(innerWidth / 2 + 30, top);
}

}
