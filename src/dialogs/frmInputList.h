#pragma once

// The list input dialog ("inputlist"): the shared dialog frame with the
// drop-down list Combo1, whose typed characters are dropped so that only its
// items can be chosen, and the default button "&OK", which stores the list's
// text (the chosen item, or empty) as the input answer and closes the dialog.

#include "dialogs/DialogWindow.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"

#include <string>

namespace kv::dialogs {

class frmInputList : public DialogWindow {
public:
    frmInputList(ui::Desktop& desktop, DialogSettings& settings, std::string& answer);

    ui::ComboBox& Combo1;
    ui::CommandButton& cmdOK;

protected:
    void layOutButtons(int innerWidth, int innerHeight) override;
    ui::Control& focusButton() override { return cmdOK; }
};

}
