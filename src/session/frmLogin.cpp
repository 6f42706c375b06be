#include "session/frmLogin.h"

#include "data/StudentFile.h"
#include "dialogs/WindowFrame.h"
#include "session/Session.h"
#include "session/SessionResume.h"
#include "ui/StandardFonts.h"

namespace kv::session {

namespace {

constexpr int kWidth = 4920;
constexpr int kHeight = 3690;
constexpr int kLeft = 240;
constexpr int kBoxLeft = 1380;
constexpr int kBoxWidth = kWidth - kBoxLeft - 240;
// The student file cannot be opened or read: nobody can be let in.
constexpr const char* kStudentsUnreadable =
    "The student list of this test cannot be read. Please contact your test administrator.\r\n\r\n";

}

frmLogin::frmLogin(Session& session)
    : ui::Form(session.desktop(), "frmLogin", "login")
    , lblTitleBar(add<ui::Label>("lblTitleBar"))
    , lblTitle(add<ui::Label>("lblTitle"))
    , lblPrompt(add<ui::Label>("lblPrompt"))
    , lblTestName(add<ui::Label>("lblTestName"))
    , lblName(add<ui::Label>("lblName"))
    , txtName(add<ui::TextBox>("txtName"))
    , lblPassword(add<ui::Label>("lblPassword"))
    , txtPassword(add<ui::TextBox>("txtPassword"))
    , lblNote(add<ui::Label>("lblNote"))
    , cmdLogin(add<ui::CommandButton>("cmdLogin"))
    , cmdCancel(add<ui::CommandButton>("cmdCancel"))
    , lblClose(add<ui::Label>("lblClose"))
    , EventTimer(add<ui::Timer>("EventTimer"))
    , m_session(session)
{
    move(0, 0, kWidth, kHeight);
    setCaption(kCaption);
    setFont(ui::fonts::tahoma());

    dialogs::setUpTitleBar(*this, lblTitleBar, { 0, 0, kWidth, 315 }, lblTitle, { 120, 60, kWidth - 600, 210 },
                           false);
    lblTitle.setCaption(kCaption);
    dialogs::setUpCloseMark(*this, lblClose, { kWidth - 300, 30, 210, 255 }, lblTitleBar);

    lblPrompt.move(kLeft, 480, kWidth - 2 * kLeft, 240);
    lblPrompt.setCaption(kPrompt);
    lblPrompt.setFont(ui::fonts::tahomaBold());
    lblTestName.move(kLeft, 780, kWidth - 2 * kLeft, 240);
    lblTestName.setCaption(m_session.headerText(data::HeaderField::TestName));
    lblTestName.setFont(ui::fonts::tahoma());

    lblName.move(kLeft, 1260, kBoxLeft - kLeft - 120, 240);
    lblName.setCaption("Name");
    txtName.move(kBoxLeft, 1215, kBoxWidth, 315);
    txtName.setTabIndex(0);
    lblPassword.move(kLeft, 1710, kBoxLeft - kLeft - 120, 240);
    lblPassword.setCaption("Password");
    txtPassword.move(kBoxLeft, 1665, kBoxWidth, 315);
    txtPassword.setPasswordChar("*");
    txtPassword.setTabIndex(1);
    lblNote.move(kLeft, 2160, kWidth - 2 * kLeft, 240);
    lblNote.setCaption(kCaseNote);
    lblNote.setFont(ui::fonts::tahoma(7.5));

    cmdLogin.setCaption("&Login");
    cmdLogin.move(kWidth - 240 - 2 * 1095 - 120, kHeight - 720, 1095, 375);
    cmdLogin.setDefault(true);
    cmdLogin.setTabIndex(2);
    cmdCancel.setCaption("&Cancel");
    cmdCancel.move(kWidth - 240 - 1095, kHeight - 720, 1095, 375);
    cmdCancel.setCancel(true);
    cmdCancel.setTabIndex(3);

    cmdLogin.onClick = [this] { tryLogin(); };
    cmdCancel.onClick = [this] { cancel(); };
    lblClose.onClick = [this] { cancel(); };
    // "x" is yellow under the mouse and white otherwise.

    EventTimer.onTimer = [this] { m_session.events().raiseWindowEvent("login", dialogs::WindowHandler::EventTimer); };
    onLoad = [this] {
        centreOnScreen();
        m_session.events().raiseWindowEvent("login", dialogs::WindowHandler::Load);
    };
    onResize = [this] { m_session.events().raiseWindowEvent("login", dialogs::WindowHandler::Resize); };
}

bool frmLogin::logIn()
{
    m_accepted = false;
    showModal();
    return m_accepted && !m_session.ending();
}

void frmLogin::tryLogin()
{
    const data::StudentLogin login { txtName.text(), txtPassword.text() };
    data::StudentFile students(m_session.folder().folder(), m_session.scrambler());
    auto outcome = students.logIn(login);
    if (!outcome) {
        refuse(kStudentsUnreadable + outcome.message());
        return;
    }
    // A student already logged on whose interrupted session this client
    // journalled takes it up again (the record stays as the last move left it).
    if (!outcome->accepted && outcome->message == data::kAlreadyOnlineMessage
        && SessionResume::findNetworkSession(m_session, login.name)) {
        outcome = students.continueLogIn(login);
        if (!outcome || !outcome->accepted)
            m_session.resumed.reset();
        if (!outcome) {
            refuse(kStudentsUnreadable + outcome.message());
            return;
        }
    }
    if (!outcome->accepted) {
        refuse(outcome->message);
        return;
    }
    m_session.studentName = login.name;
    m_session.studentPassword = login.password;
    m_session.studentRecord = outcome->record;
    m_accepted = true;
    unload();
}

void frmLogin::setTestNamePrefix(const std::string& prefix)
{
    lblTestName.setCaption(prefix + m_session.headerText(data::HeaderField::TestName));
}

void frmLogin::refuse(const std::string& message)
{
    if (showMessage)
        showMessage(message, kDeniedTitle);
    else
        m_session.ShowMessageBox(message, kDeniedTitle);
}

void frmLogin::cancel()
{
    m_accepted = false;
    unload();
}

}
