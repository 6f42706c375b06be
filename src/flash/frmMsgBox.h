#pragma once

// The flashcard program's message box ("msgbox"): a fixed dialog with a
// title label on a dark title-bar label, the read-only message text and an
// "Ok" default button. It is centred on its owner (on the screen without
// one), plays "msg.wav" of the test folder when it opens, and takes the
// program's default title when it has none.

#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/TextBox.h"

#include <string>

namespace kv::session {
class Session;
}

namespace kv::flash {

inline constexpr const char* kDefaultDialogTitle = "Flashcards";
inline constexpr const char* kNoPrinterMessage = "No Printer Found.";

class frmMsgBox : public ui::Form {
public:
    static constexpr int kWidth = 4860;
    static constexpr int kHeight = 2790;

    frmMsgBox(session::Session& session, ui::Form* owner);

    // Shows `message` under `title` modally; returns when Ok was pressed.
    static void ShowMessageBox(session::Session& session, const std::string& message, const std::string& title = {},
                               ui::Form* owner = nullptr);

    ui::Label& lblTitleBar;
    ui::Label& lblTitle;
    ui::TextBox& lblMessage;
    ui::CommandButton& cmdOK;

private:
    session::Session& m_session;
    ui::Form* m_owner;
};

// Centres `form` on `owner`, or on the screen without one; never off the screen's top left.
void centreOnOwner(ui::Form& form, const ui::Form* owner);

}
