#include "session/ClientStartup.h"

#include "base/Path.h"
#include "base/Vb.h"
#include "dialogs/Sounds.h"
#include "prep/TestPreparation.h"
#include "script/ScriptInterpreter.h"
#include "script/ScriptLoader.h"
#include "session/ClientCommandLine.h"
#include "session/NetworkMode.h"
#include "session/Session.h"
#include "session/SessionResume.h"
#include "session/StartupPathFile.h"
#include "session/frmBackground.h"
#include "session/frmGetTestPath.h"
#include "session/frmNQuestions.h"

#include <filesystem>

#ifndef KV_PRODUCT_NAME
#define KV_PRODUCT_NAME "KV"
#endif
#ifndef KV_LEGAL_NOTICE
#define KV_LEGAL_NOTICE ""
#endif
#ifndef KV_VERSION_MAJOR
#define KV_VERSION_MAJOR 0
#define KV_VERSION_MINOR 0
#define KV_VERSION_PATCH 0
#endif

namespace kv::session {

namespace {

constexpr const char* kCrLf = "\r\n";

// "test.background off" anywhere in the script switches the background off
// before the window is shown.
bool scriptTurnsBackgroundOff(const script::TestScriptTable& table)
{
    for (const std::string& line : table.lines())
        if (base::lowerCase(base::trimSpaces(line)) == "test.background off")
            return true;
    return false;
}

}

std::string versionText()
{
    return std::string(KV_PRODUCT_NAME) + kCrLf + "Version " + std::to_string(KV_VERSION_MAJOR) + "."
           + std::to_string(KV_VERSION_MINOR) + "." + std::to_string(KV_VERSION_PATCH) + kCrLf + kCrLf
           + KV_LEGAL_NOTICE;
}

std::string versionNumber()
{
    return std::to_string(KV_VERSION_MAJOR) + "." + std::to_string(KV_VERSION_MINOR) + "." + std::to_string(KV_VERSION_PATCH);
}

ClientStartup::ClientStartup(Session& session, MainWindowOpener openMainWindow)
    : m_session(session)
    , m_openMainWindow(std::move(openMainWindow))
{
}

int ClientStartup::run(const std::string& commandLine)
{
    std::error_code error;
    m_session.programFolder = base::withTrailingSeparator(base::systemText(std::filesystem::current_path(error)));

    ClientCommandLine line = ClientCommandLine::parse(commandLine);
    if (line.version) {
        m_session.ShowMessageBox(versionText(), "Version");
        return 0;
    }
    m_session.sourceFolder = line.sourceFolder;
    if (!settleHeaderPath(m_session, line.testFolder))
        return m_session.exitStatus();

    m_session.headerPath = normaliseHeaderPath(m_session.headerPath);
    m_session.openFolder(testFolderOfHeaderPath(m_session.headerPath));

    drawOptionArrangement();
    runBackground();
    return m_session.exitStatus();
}

bool ClientStartup::settleHeaderPath(Session& session, const std::string& folderArgument)
{
    if (!folderArgument.empty()) {
        session.headerPath = headerPathOfFolder(folderArgument);
        return true;
    }
    StartupPathFile startupFile(session.programFolder, session.scrambler());
    startupFile.removeStaleTemporaries();
    if (auto stored = startupFile.storedHeaderPath()) {
        session.headerPath = *stored;
    } else {
        frmGetTestPath locator(session);
        std::optional<std::string> chosen = locator.choose();
        if (!chosen)
            return false;  // cancelled: the program ends without a message
        session.headerPath = *chosen;
    }
    // A program folder that cannot be written keeps no stored path; the program still runs.
    (void)startupFile.store(session.headerPath);
    return true;
}

void ClientStartup::drawOptionArrangement()
{
    // Seeded once: seeding from the clock before every draw repeats the same
    // draw until the clock moves, which a fixed (or virtual) clock never does.
    base::Random& random = m_session.random();
    random.randomize(m_session.clock());
    std::array<bool, 10> used {};
    for (int& slot : m_session.optionArrangement) {
        int value = 0;
        do {
            value = random.between(1, 9);
        } while (used[value]);
        used[value] = true;
        slot = value;
    }
}

void ClientStartup::runBackground()
{
    Session& s = m_session;
    frmBackground background(s);

    auto header = s.folder().readHeader();
    if (!header) {
        s.ShowMessageBox(header.message(), data::kTestNotFoundTitle);
        s.endProgram(kExitRefused);
        return;
    }
    s.header = header.value();
    s.deliveryMode = base::trimSpaces(s.headerText(data::HeaderField::CompileType));

    // A session that ended without restoring its folder (a crash, a power
    // loss) is put back before anything reads the working question file.
    // A live session elsewhere is never taken for a crashed one: while it
    // holds the folder this start changes nothing and ends.
    if (!s.isNetwork()) {
        if (!s.claimFolder()) {
            s.endProgram(kExitRefused);
            return;
        }
        // An interrupted session may be taken up again instead of put back.
        if (!SessionResume::offer(s)) {
            if (s.ending())
                return;
            base::Result<bool> recovered = s.folder().recoverInterruptedSession(s.folderOptions());
            if (!recovered) {
                s.ShowMessageBox(recovered.message(), kInvalidTestTitle);
                s.endProgram(kExitRefused);
                return;
            }
        }
    }

    background.setTitleLine(s.headerText(data::HeaderField::AppTitle) + " ");
    s.scriptTexts = ScriptTexts {};
    s.backgroundOn = true;

    script::ScriptLoader loader(s.folder().folder(), s.headerText(data::HeaderField::TestName));
    script::ScriptLoadOutcome loaded = loader.LoadTestScript();
    if (!loaded.ok()) {
        s.ShowMessageBox(loaded.failure->message, loaded.failure->title);
        s.endProgram(kExitRefused);
        return;
    }
    s.script = std::move(loaded.table);
    s.installScriptEngine();
    if (scriptTurnsBackgroundOff(s.script))
        s.backgroundOn = false;

    background.applyBackgroundMode();
    dialogs::Sounds(s.platform(), s.dialogSettings.testFolder).start();
    background.show();
    background.paintBackground();
    background.buildSplashPanel();

    s.events().applyInterfaceProperties(background, { "bg." });
    s.scriptEngine()->readInitialValues();
    if (s.resumed) {
        // A session taken up again keeps the state its handlers left; its start ran before.
        SessionResume::restoreScriptState(s);
    } else {
        s.events().RunEventBlocks("onstart");
        if (s.ending())
            return;
    }

    if (s.deliveryMode == kModeDevelopment) {
        s.ShowMessageBox("The test selected is not compiled.", kInvalidTestTitle);
        s.endProgram(kExitRefused);
        return;
    }
    if (s.isNetwork()) {
        // Network mode: the student logs on; the shared question file is used
        // as it is, without preparation.
        background.showPanel(false);
        if (!logInStudent(s)) {
            s.endProgram(0);
            return;
        }
        // A session taken up again at the login: the state its handlers had.
        if (s.resumed)
            SessionResume::restoreScriptState(s);
    } else if (s.resumed) {
        // The working file is used as it stands: no preparation.
        background.showPanel(false);
    } else if (!prepareQuestionSet()) {
        return;
    }

    s.gReadyForTest = true;
    s.events().raiseWindowEvent("bg", dialogs::WindowHandler::Load);
    if (s.ending())
        return;
    if (!passSessionStartChecks(s))
        return;
    SessionResume::begin(s);
    if (m_openMainWindow)
        m_openMainWindow(s);
}

bool ClientStartup::prepareQuestionSet()
{
    Session& s = m_session;
    frmBackground& background = *s.background;
    background.showPanel(true);

    auto header = s.folder().readHeader();
    if (header)
        s.header = header.value();

    prep::TestPreparation preparation(s.random(), s.clock(), s.scrambler());
    frmNQuestions countWindow(s);
    preparation.setProgress(&background);
    preparation.setCountChooser(&countWindow);
    preparation.setTextResolver([&s](std::string_view value) {
        return s.folder().resolveText(value, data::TextKind::QuestionText);
    });

    prep::PrepRequest request;
    request.testFolder = s.folder().folder();
    request.scriptRules = s.scriptRules;
    request.questionShuffleMode = s.questionShuffleMode;
    auto prepared = preparation.prepare(request, s.header);
    if (s.ending())
        return false;
    if (!prepared) {
        // The bank could not be read or the set not written (a read-only
        // folder); nothing of the folder was changed.
        background.showPanel(false);
        s.ShowMessageBox(prepared.message(), kInvalidTestTitle);
        s.endProgram(kExitRefused);
        return false;
    }
    base::Status finished = preparation.finish(s.folder().folder());
    background.finishPreparation();
    if (!finished) {
        s.ShowMessageBox(finished.message(), kInvalidTestTitle);
        (void)s.folder().restoreWorkingFiles(s.folderOptions());
        s.endProgram(kExitRefused);
        return false;
    }
    s.preparedSet = prepared->setId;
    s.preparedWeights = std::move(prepared->weights);
    return true;
}

bool ClientStartup::passSessionStartChecks(Session& s)
{
    auto count = s.folder().countQuestions();
    int questions = count ? count.value() : 0;
    s.questionTotal = questions;
    if (questions > 0)
        return true;

    std::string rules = s.headerText(data::HeaderField::GenerationRules);
    if (base::findNoCase(rules, "<MISSED ONLY>") != std::string::npos) {
        std::string answer = s.AskYesNo(std::string("There are less than 2 questions left that you have not answered correctly.")
                                            + kCrLf + kCrLf + "Would you like to reset all questions?",
                                        kNotEnoughTitle);
        if (answer == "YES") {
            base::Status reset = s.folder().resetMissedOnly(s.sourceFolder);
            if (reset)
                s.ShowMessageBox(std::string("All Questions have been reset.") + kCrLf + kCrLf
                                     + "The test will need to be restarted in order for the changes to be applied.",
                                 "Success");
            else
                s.ShowMessageBox(reset.message(), kNotEnoughTitle);
        } else {
            // The bank goes back in place, so the folder is not left in session.
            (void)s.folder().restoreWorkingFiles(s.folderOptions());
        }
        s.endProgram(0);
        return false;
    }
    s.ShowMessageBox("Generated Test has less than 2 questions, and will therefore now be ended "
                     "(valid tests must have 2 or more questions).",
                     kInvalidTestTitle);
    if (!s.isNetwork())
        (void)s.folder().restoreWorkingFiles(s.folderOptions());
    s.endProgram(kExitRefused);
    return false;
}

}
