#pragma once

// The two entry points of the client's notices and confirmations.
// ShowMessageBox shows the message box modally and returns when OK was
// pressed; AskYesNo shows the yes/no prompt and gives "YES" or "NO". Both
// keep the call shape of the platform's message box (text, buttons style,
// title, help); the style and the fourth argument are ignored.

#include "dialogs/DialogSettings.h"
#include "dialogs/frmQuestion.h"
#include "dialogs/frmaMsgBox.h"

#include <memory>
#include <string>

namespace kv::ui {
class Desktop;
}

namespace kv::dialogs {

class MessageDialogs {
public:
    MessageDialogs(ui::Desktop& desktop, DialogSettings& settings);
    ~MessageDialogs();

    void ShowMessageBox(const std::string& message, int style = 0, const std::string& title = {}, int help = 0);
    std::string AskYesNo(const std::string& message, int style = 0, const std::string& title = {}, int help = 0);
    // The same prompt with "&Yes" focused, so that Enter answers "YES"; Escape still answers "NO".
    std::string AskYesNoFocusingYes(const std::string& message, const std::string& title);

    // The windows as scripts and callers reach them: loaded, as addressing a
    // window's parts loads it. A window that was closed is made afresh, so
    // every showing starts from the designed state and runs its load again.
    frmaMsgBox& messageBox();
    frmQuestion& prompt();

private:
    std::string ask(const std::string& message, const std::string& title, bool yesFocused);

    ui::Desktop* m_desktop;
    DialogSettings* m_settings;
    std::unique_ptr<frmaMsgBox> m_messageBox;
    std::unique_ptr<frmQuestion> m_prompt;
};

}
