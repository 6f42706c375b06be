#pragma once

// The help window ("flashhelp"): how to use the flashcards, in a read-only
// scrolling text, and Close.

#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/TextBox.h"

namespace kv::flash {

class frmFlashHelp : public ui::Form {
public:
    static constexpr int kWidth = 7200;
    static constexpr int kHeight = 6300;
    static const char* helpText();

    frmFlashHelp(ui::Desktop& desktop, const ui::Form* owner);

    ui::TextBox& txtHelp;
    ui::CommandButton& cmdClose;

private:
    const ui::Form* m_owner;
};

}
