#pragma once

// The message box: the shared dialog frame with one "&OK" button, the
// default button, which closes it.

#include "dialogs/DialogWindow.h"
#include "ui/CommandButton.h"

namespace kv::dialogs {

class frmaMsgBox : public DialogWindow {
public:
    frmaMsgBox(ui::Desktop& desktop, DialogSettings& settings);

    ui::CommandButton& cmdOK;

protected:
    void layOutButtons(int innerWidth, int innerHeight) override;
    ui::Control& focusButton() override { return cmdOK; }
};

}
