#pragma once

// The text input dialog ("input"): the shared dialog frame with a single-line
// entry box Text1 and the default button "&OK", which stores the entry as the
// input answer and closes the dialog.

#include "dialogs/DialogWindow.h"
#include "ui/CommandButton.h"
#include "ui/TextBox.h"

#include <string>

namespace kv::dialogs {

class frmInput : public DialogWindow {
public:
    // `answer`: the shared input answer that "&OK" fills.
    frmInput(ui::Desktop& desktop, DialogSettings& settings, std::string& answer);

    ui::TextBox& Text1;
    ui::CommandButton& cmdOK;

protected:
    void layOutButtons(int innerWidth, int innerHeight) override;
    ui::Control& focusButton() override { return cmdOK; }
};

}
