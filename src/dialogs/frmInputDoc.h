#pragma once

// The document input dialog ("inputdoc"): the shared dialog frame without a
// message area (the prompt is the title), a multi-line entry box Text1 with
// a vertical scroll bar, and "&OK", which stores the entry, line breaks
// included, as the input answer and closes the dialog. OK is not the default
// button, so Enter starts a new line.

#include "dialogs/DialogWindow.h"
#include "ui/CommandButton.h"
#include "ui/TextBox.h"

#include <string>

namespace kv::dialogs {

class frmInputDoc : public DialogWindow {
public:
    frmInputDoc(ui::Desktop& desktop, DialogSettings& settings, std::string& answer);

    ui::TextBox& Text1;
    ui::CommandButton& cmdOK;

protected:
    void layOutButtons(int innerWidth, int innerHeight) override;
    ui::Control& focusButton() override { return cmdOK; }
};

}
