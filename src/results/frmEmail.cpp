#include "results/frmEmail.h"

#include "base/File.h"
#include "base/Vb.h"
#include "dialogs/WindowFrame.h"
#include "results/MailMessage.h"
#include "ui/Backend.h"
#include "ui/Desktop.h"
#include "ui/StandardFonts.h"

#include <chrono>
#include <thread>

namespace kv::results {

namespace {

constexpr int kEdge = 15;  // one pixel
constexpr ui::Color kShadow = ui::Color::system(ui::SystemColor::ButtonShadow);
constexpr ui::Color kHighlight = ui::colors::White;
// Bytes encoded between two looks at the window's events: whole lines of 54 bytes.
constexpr std::size_t kEncodeChunk = 54 * 1024;

}

frmEmail::frmEmail(ui::Desktop& desktop, dialogs::DialogSettings& settings, EmailContext& context)
    : ui::Form(desktop, "frmEmail", "email")
    , picIcon(add<ui::PictureBox>("picIcon"))
    , lblStatus(add<ui::Label>("lblStatus"))
    , cmdOK(add<ui::CommandButton>("cmdOK"))
    , txtAttach(add<ui::TextBox>("txtAttach"))
    , txtBody(add<ui::TextBox>("txtBody"))
    , txtOutput(add<ui::TextBox>("txtOutput"))
    , linEdge { &add<ui::Line>("linEdge", 0), &add<ui::Line>("linEdge", 1), &add<ui::Line>("linEdge", 2),
                &add<ui::Line>("linEdge", 3) }
    , EventTimer(add<ui::Timer>("EventTimer"))
    , m_settings(&settings)
    , m_context(&context)
{
    move(0, 0, kWidth, kHeight);
    setFont(ui::fonts::tahoma());

    picIcon.move(0, 0, 480, 480);
    picIcon.setBorderStyle(0);
    picIcon.setBackColor(ui::colors::ButtonFace);
    drawIcon();

    lblStatus.move(555, 135, 3300, 225);
    lblStatus.setFont(ui::fonts::tahoma(8.25, true));
    lblStatus.setBackStyle(0);
    lblStatus.setUseMnemonic(false);
    lblStatus.setCaption(kInitialStatus);

    cmdOK.move(kWidth - 90 - 975, 60, 975, 360);
    cmdOK.setCaption("&OK");
    cmdOK.setFont(ui::fonts::tahoma());
    cmdOK.setDefault(true);
    cmdOK.setEnabled(false);
    cmdOK.onClick = [this] { unload(); };

    // Storage for the procedure, below the visible strip.
    for (ui::TextBox* box : { &txtAttach, &txtBody, &txtOutput }) {
        box->move(120, 600, 1200, 285);
        box->setVisible(false);
    }
    txtBody.setMultiLine(true);
    txtOutput.setMultiLine(true);

    // The fixed dialog border, drawn: light above and left, shadow below and right.
    linEdge[0]->setEnds(0, 0, kWidth - kEdge, 0);
    linEdge[1]->setEnds(0, 0, 0, kHeight - kEdge);
    linEdge[2]->setEnds(0, kHeight - kEdge, kWidth - kEdge, kHeight - kEdge);
    linEdge[3]->setEnds(kWidth - kEdge, 0, kWidth - kEdge, kHeight - kEdge);
    linEdge[0]->setBorderColor(kHighlight);
    linEdge[1]->setBorderColor(kHighlight);
    linEdge[2]->setBorderColor(kShadow);
    linEdge[3]->setBorderColor(kShadow);

    EventTimer.onTimer = [this] {
        m_settings->scriptHooks().runWindowHandler(*this, scriptName(), dialogs::WindowHandler::EventTimer);
    };
    onLoad = [this] {
        centreOnScreen();
        txtAttach.setText(m_context->attachmentPath);
        txtBody.setText(m_context->body);
        m_settings->scriptHooks().runWindowHandler(*this, scriptName(), dialogs::WindowHandler::Load);
    };
    // The procedure runs once the strip is on the screen, so its statuses show.
    onActivate = [this] {
        if (m_started)
            return;
        m_started = true;
        SendeMail();
    };
    // No close box: the window closes through OK once the procedure has ended.
    onQueryUnload = [this](bool& cancel, int unloadMode) {
        if (unloadMode == 1 && !cmdOK.enabled())
            cancel = true;
    };
}

frmEmail::~frmEmail() = default;

void frmEmail::drawIcon()
{
    // An envelope: the sheet, its outline and the flap.
    ui::Surface& s = picIcon.surface();
    const ui::Rect sheet { 60, 120, 360, 255 };
    s.fillRect(sheet, ui::colors::White);
    s.box(sheet, ui::Color::rgb(64, 64, 64), false);
    s.line(sheet.left, sheet.top, sheet.left + sheet.width / 2, sheet.top + 150, ui::Color::rgb(64, 64, 64));
    s.line(sheet.right(), sheet.top, sheet.left + sheet.width / 2, sheet.top + 150, ui::Color::rgb(64, 64, 64));
}

void frmEmail::setStatus(const std::string& text)
{
    lblStatus.setCaption(text);
    desktop().backend().processEvents();
}

void frmEmail::finish()
{
    cmdOK.setEnabled(true);
    if (isShown())
        (void)cmdOK.setFocus();
}

bool frmEmail::programEnding() const
{
    return m_context->ending && m_context->ending();
}

void frmEmail::showMessage(const std::string& text, const std::string& title)
{
    if (m_context->showMessage && !programEnding())
        m_context->showMessage(text, title);
}

void frmEmail::pump()
{
    ui::Backend& backend = desktop().backend();
    if (backend.isSynchronous()) {
        // Virtual time stands still while the network works.
        backend.processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } else {
        backend.wait(0.02);
    }
}

void frmEmail::SendeMail()
{
    const MailSettings mail = m_context->settings ? m_context->settings() : MailSettings {};
    const std::string server = base::trimSpaces(mail.server);
    const std::string to = base::trimSpaces(mail.mailTo);
    const std::string from = base::trimSpaces(mail.mailFrom);
    const bool safe = MailMessage::isSafeValue(server) && MailMessage::isSafeValue(to)
                      && MailMessage::isSafeValue(from);
    if (server.empty() || to.empty() || !safe) {
        showMessage("KVScript Error: Email\r\n\r\n%SMTP%, %MAILTO%, or %MAILFROM% entry invalid.", "");
        finish();
        return;
    }

    std::string attachmentName;
    m_encoded.clear();
    const std::string attachment = base::trimSpaces(txtAttach.text());
    if (!attachment.empty()) {
        setStatus(kEncoding);
        auto bytes = base::readFile(attachment);
        if (!bytes) {
            showMessage("Unable to translate file: \r\n\r\n" + attachment, "File Error");
            setStatus(kNotSent);
            finish();
            return;
        }
        const std::string& text = bytes.value();
        for (std::size_t at = 0; at < text.size(); at += kEncodeChunk) {
            m_encoded += MailMessage::encodeBase64(std::string_view(text).substr(at, kEncodeChunk));
            desktop().backend().processEvents();
        }
        txtOutput.setText(m_encoded);
        attachmentName = MailMessage::fileName(attachment);
    }
    const std::string message = MailMessage::build(
        { from, to, MailMessage::kSubject, txtBody.text(), attachmentName, m_encoded });

    while (true) {
        setStatus(kConnecting);
        const MailOutcome outcome = deliver({ server, to, from }, message);
        if (programEnding())
            return;
        if (outcome.sent) {
            setStatus(kComplete);
            break;
        }
        if (!outcome.connected) {
            showMessage("Error Number: " + std::to_string(outcome.errorNumber) + "\r\n" + outcome.description
                            + "\r\n" + server,
                        "Email Error");
        } else {
            showMessage("There has been an error sending the email.\r\n\r\n"
                            + (outcome.serverReply.empty() ? outcome.description : outcome.serverReply),
                        "Email Error");
        }
        if (programEnding())
            return;
        const bool again = m_context->askYesNo
                           && m_context->askYesNo("Would you like to try sending the email again?", "Email");
        if (!again) {
            setStatus(kNotSent);
            break;
        }
    }
    finish();
}

MailOutcome frmEmail::deliver(const MailSettings& mail, const std::string& message)
{
    std::unique_ptr<MailTransport> transport = m_context->transport ? m_context->transport() : nullptr;
    if (!transport) {
        MailOutcome none;
        none.description = "This program cannot send e-mail.";
        return none;
    }
    transport->start({ mail.server, mail.mailFrom, mail.mailTo, message, kTimeoutSeconds });
    bool shownConnected = false;
    const auto showConnected = [&] {
        shownConnected = true;
        setStatus(kConnected);
        desktop().backend().wait(0.5);
        setStatus(kSending);
    };
    while (!transport->finished()) {
        if (programEnding())
            transport->cancel();
        if (!shownConnected && transport->connected())
            showConnected();
        else
            pump();
    }
    MailOutcome outcome = transport->outcome();
    if (outcome.connected && !shownConnected && !programEnding())
        showConnected();
    return outcome;
}

}
