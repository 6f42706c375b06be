#pragma once

// The e-mail status window ("email"): a strip of 5010 x 480 twips with an
// envelope picture, the bold status line lblStatus and the OK button, which
// stays disabled until the procedure has ended. Loading puts the attachment
// path and the body into their hidden boxes and runs the script's load
// handler; the first showing then runs SendeMail: the settings are checked,
// the attachment is encoded, the message is handed to the mail transport
// and the window keeps handling events (its event timer included) until the
// server has taken the message or refused it. A failure shows the server's
// reply and asks whether to try again.

#include "dialogs/DialogSettings.h"
#include "results/MailTransport.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Line.h"
#include "ui/PictureBox.h"
#include "ui/TextBox.h"
#include "ui/Timer.h"

#include <array>
#include <functional>
#include <string>

namespace kv::results {

// The session's mail settings as the script left them.
struct MailSettings {
    std::string server;
    std::string mailTo;
    std::string mailFrom;
};

struct EmailContext {
    // Read when the sending starts: the window's load handler may still change them.
    std::function<MailSettings()> settings;
    std::string attachmentPath;  // a file to attach, or empty
    std::string body;
    MailTransportMaker transport;  // unset: the program cannot send mail
    // The program's message box (text, title; an empty title takes the dialog title).
    std::function<void(const std::string&, const std::string&)> showMessage;
    // A yes/no question (text, title); true for Yes.
    std::function<bool(const std::string&, const std::string&)> askYesNo;
    // True once the program is ending: a delivery under way is stopped.
    std::function<bool()> ending;
};

class frmEmail : public ui::Form {
public:
    static constexpr int kWidth = 5010;
    static constexpr int kHeight = 480;
    static constexpr int kTimeoutSeconds = 30;

    static constexpr const char* kInitialStatus = "Email Status :";
    static constexpr const char* kEncoding = "Encoding file attachment . . .";
    static constexpr const char* kConnecting = "Connecting to Mail Server";
    static constexpr const char* kConnected = "Connected to Mail Server";
    static constexpr const char* kSending = "Sending mail . . . ";
    static constexpr const char* kComplete = "Email procedure complete.";
    // After a failure the student chose not to retry: nothing claims success.
    static constexpr const char* kNotSent = "The email was not sent.";

    frmEmail(ui::Desktop& desktop, dialogs::DialogSettings& settings, EmailContext& context);
    ~frmEmail() override;

    ui::PictureBox& picIcon;
    ui::Label& lblStatus;
    ui::CommandButton& cmdOK;
    ui::TextBox& txtAttach;
    ui::TextBox& txtBody;
    ui::TextBox& txtOutput;
    std::array<ui::Line*, 4> linEdge;
    ui::Timer& EventTimer;

    // Checks, encodes and sends; ends with OK enabled.
    void SendeMail();

    // The encoded attachment of the last sending (also in txtOutput).
    const std::string& encodedAttachment() const { return m_encoded; }

private:
    void drawIcon();
    void setStatus(const std::string& text);
    void finish();
    // Hands the message to a new transport and waits for it, showing the
    // connected and sending statuses on the way.
    MailOutcome deliver(const MailSettings& mail, const std::string& message);
    void pump();
    bool programEnding() const;
    void showMessage(const std::string& text, const std::string& title);

    dialogs::DialogSettings* m_settings;
    EmailContext* m_context;
    std::string m_encoded;
    bool m_started { false };
};

}
