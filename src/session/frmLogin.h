#pragma once

// The login window of a network test ("login", caption "Network Test Login"):
// the student types a name and a password (shown as "*"), &Login checks them
// against the test folder's student file and, when the student may take the
// test, marks the record ONLINE and closes; a refusal shows its reason under
// "Access Denied" and the window stays for another try. &Cancel and the close
// label "x" give up (the program then ends).

#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/TextBox.h"
#include "ui/Timer.h"

#include <functional>
#include <string>

namespace kv::session {

class Session;

class frmLogin : public ui::Form {
public:
    static constexpr const char* kCaption = "Network Test Login";
    static constexpr const char* kPrompt = "Please Enter your Name and Password";
    static constexpr const char* kCaseNote = "Name and Password Fields are Case-sensitive";
    static constexpr const char* kDeniedTitle = "Access Denied";

    explicit frmLogin(Session& session);

    // Shows the window modally; true when the student logged on (the
    // session's login values are then set), false when the student gave up.
    bool logIn();

    // The flashcard program's login: the test name follows this prefix
    // ("Test :  "), and its refusals go through that program's own message
    // box. Unset: the client's test name alone and the client's message box.
    void setTestNamePrefix(const std::string& prefix);
    std::function<void(const std::string& message, const std::string& title)> showMessage;

    ui::Label& lblTitleBar;
    ui::Label& lblTitle;
    ui::Label& lblPrompt;
    ui::Label& lblTestName;
    ui::Label& lblName;
    ui::TextBox& txtName;
    ui::Label& lblPassword;
    ui::TextBox& txtPassword;
    ui::Label& lblNote;
    ui::CommandButton& cmdLogin;
    ui::CommandButton& cmdCancel;
    ui::Label& lblClose;
    ui::Timer& EventTimer;

private:
    void tryLogin();
    void cancel();
    void refuse(const std::string& message);

    Session& m_session;
    bool m_accepted { false };
};

}
