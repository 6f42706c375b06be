#include "flash/FlashStartup.h"

#include "base/Path.h"
#include "base/Vb.h"
#include "dialogs/Sounds.h"
#include "flash/frmFlashCard.h"
#include "flash/frmMsgBox.h"
#include "prep/TestPreparation.h"
#include "session/ClientCommandLine.h"
#include "session/ClientStartup.h"
#include "session/Session.h"
#include "session/SessionResume.h"
#include "session/frmBackground.h"
#include "session/frmLogin.h"
#include "session/frmNQuestions.h"

#include <filesystem>

namespace kv::flash {

FlashStartup::FlashStartup(session::Session& session) : m_session(session) { }

void FlashStartup::message(const std::string& text, const std::string& title)
{
    frmMsgBox::ShowMessageBox(m_session, text, title);
}

int FlashStartup::run(const std::string& commandLine)
{
    session::Session& s = m_session;
    std::error_code error;
    s.programFolder = base::withTrailingSeparator(base::systemText(std::filesystem::current_path(error)));

    // The whole command line is the test folder: no "/version", no "/source".
    if (!session::ClientStartup::settleHeaderPath(s, base::trimSpaces(commandLine)))
        return s.exitStatus();
    s.openFolder(session::testFolderOfHeaderPath(s.headerPath));
    // Question records are read once; a failed read is not retried.
    s.folder().setRetryPrompt({});

    runBackground();
    return s.exitStatus();
}

void FlashStartup::runBackground()
{
    session::Session& s = m_session;
    s.journalKind = session::kDeckSession;
    session::frmBackground background(s);

    auto header = s.folder().readHeader();
    if (!header) {
        message(header.message(), data::kTestNotFoundTitle);
        s.endProgram(session::kExitRefused);
        return;
    }
    s.header = header.value();
    s.deliveryMode = base::trimSpaces(s.headerText(data::HeaderField::CompileType));

    // A session that ended without restoring the folder (a crash, a power
    // loss) is put back before anything reads the working question file.
    // A live session elsewhere is never taken for a crashed one: while it
    // holds the folder this start changes nothing and ends.
    if (!s.isNetwork()) {
        if (!s.claimFolder()) {
            s.endProgram(session::kExitRefused);
            return;
        }
        // An interrupted deck session may be taken up again instead of put back.
        if (!session::SessionResume::offer(s)) {
            if (s.ending())
                return;
            base::Result<bool> recovered = s.folder().recoverInterruptedSession(data::SessionOptions {});
            if (!recovered) {
                message(recovered.message(), session::kInvalidTestTitle);
                s.endProgram(session::kExitRefused);
                return;
            }
        }
    }

    background.setTitleLine(s.headerText(data::HeaderField::AppTitle) + " ");
    s.backgroundOn = true;
    background.applyBackgroundMode();
    dialogs::Sounds(s.platform(), s.dialogSettings.testFolder).start();
    background.show();
    background.paintBackground();
    background.buildSplashPanel();

    if (s.deliveryMode == session::kModeDevelopment) {
        message(kNotCompiledMessage, session::kInvalidTestTitle);
        s.endProgram(session::kExitRefused);
        return;
    }
    if (s.isNetwork()) {
        // Network mode: the student logs on with the client's login window;
        // the shared question file is used as it is, without preparation,
        // and the log at the end is named after the student.
        background.showPanel(false);
        session::frmLogin login(s);
        login.setTestNamePrefix(kLoginTestPrefix);
        login.showMessage = [this](const std::string& text, const std::string& title) { message(text, title); };
        if (!login.logIn()) {
            s.endProgram(0);
            return;
        }
    } else if (s.resumed) {
        // The cards of the interrupted session are used as they stand.
        background.showPanel(false);
    } else if (!prepareCardSet()) {
        return;
    }
    session::SessionResume::begin(s);

    // The window's load may end the program (a set without cards).
    frmFlashCard window(s);
    window.load();
    if (!s.ending())
        window.showModal();
}

bool FlashStartup::prepareCardSet()
{
    session::Session& s = m_session;
    session::frmBackground& background = *s.background;
    background.showPanel(true);

    auto header = s.folder().readHeader();
    if (header)
        s.header = header.value();

    prep::TestPreparation preparation(s.random(), s.clock(), s.scrambler(), prep::PrepVariant::Flashcard);
    session::frmNQuestions countWindow(s);
    preparation.setProgress(&background);
    preparation.setCountChooser(&countWindow);
    preparation.setTextResolver([&s](std::string_view value) {
        return s.folder().resolveText(value, data::TextKind::QuestionText);
    });

    prep::PrepRequest request;
    request.testFolder = s.folder().folder();
    auto prepared = preparation.prepare(request, s.header);
    if (s.ending())
        return false;
    if (!prepared) {
        // The bank could not be read or the set not written; the folder is unchanged.
        background.showPanel(false);
        message(prepared.message(), session::kInvalidTestTitle);
        s.endProgram(session::kExitRefused);
        return false;
    }
    base::Status finished = preparation.finish(s.folder().folder());
    background.finishPreparation();
    if (!finished) {
        message(finished.message(), session::kInvalidTestTitle);
        (void)s.folder().restoreWorkingFiles(data::SessionOptions {});
        s.endProgram(session::kExitRefused);
        return false;
    }
    s.preparedSet = prepared->setId;
    return true;
}

}
