#pragma once

// The state of one run of the test client, held in one object that the
// program creates at start-up and passes by reference to every window and
// routine: which test runs and from where, the current header and question,
// the answers and score, the flags the windows share, the script's event
// dispatcher and the texts its handlers set, the dialog settings and the
// desktop the windows live on.
//
// Ending the program: the windows form a chain of modal showings started from
// the background window's load. `endProgram` marks the run as ending, closes
// every shown window (so each pending showModal returns) and asks the backend
// to quit with the status. Every caller that gets control back from a modal
// window checks `ending()` and returns at once without doing more.

#include "base/Clock.h"
#include "base/Random.h"
#include "data/JournalSlots.h"
#include "data/QuestionRecord.h"
#include "data/Scrambler.h"
#include "data/TestFolder.h"
#include "data/TestHeader.h"
#include "dialogs/DialogSettings.h"
#include "dialogs/InformationWindows.h"
#include "dialogs/MessageDialogs.h"
#include "results/MailTransport.h"
#include "script/EventDispatcher.h"
#include "script/FormStore.h"
#include "script/ScriptSettings.h"
#include "script/ScriptTexts.h"
#include "script/TestScriptTable.h"
#include "session/ElapsedClock.h"
#include "session/ScoringSession.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::ui {
class Desktop;
class Platform;
}

namespace kv::script {
class ScriptInterpreter;
}

namespace kv::session {

class frmBackground;
class SessionScriptHost;

// The delivery modes of the header's CompileType that change the flow.
inline constexpr const char* kModeDevelopment = "DEV";
inline constexpr const char* kModeNetwork = "NETWORK";
inline constexpr const char* kModeEnterprise = "ENTERPRISE";

inline constexpr const char* kFolderBusyTitle = "Test In Use";
inline constexpr const char* kFolderBusyMessage = "This test is already running on this computer or another one.";

// The exit status after a refusal (no test found, not compiled, damaged, too
// few questions), so that scripts and the launcher can tell it from a run.
inline constexpr int kExitRefused = 1;

// Texts and captions that the script's handlers set for other windows.
using ScriptTexts = script::ScriptTexts;

class Session {
public:
    Session(ui::Desktop& desktop, base::Random& random, base::Clock& clock);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    ui::Desktop& desktop() const { return *m_desktop; }
    ui::Platform& platform() const;
    base::Random& random() const { return *m_random; }
    base::Clock& clock() const { return *m_clock; }
    const data::Scrambler& scrambler() const { return m_scrambler; }

    // --- Where the test is -------------------------------------------------
    // The current directory at start, with a trailing separator (KVC.DAT lives here).
    std::string programFolder;
    // Full path of the header file; ends with "test.dat" in some case.
    std::string headerPath;
    // The folder named after "/source" on the command line, or empty.
    std::string sourceFolder;
    // The test folder (the header path without "test.dat"); set by openFolder.
    const std::string& testFolderPath() const { return m_testFolderPath; }
    // Opens the test folder (retried reads prompt through the message box).
    void openFolder(std::string_view folderPath);
    bool hasFolder() const { return m_folder != nullptr; }
    data::TestFolder& folder() const { return *m_folder; }
    // Claims the test folder for this session (outside network mode, where
    // many clients share it). When another live session holds it, says so
    // and gives false: the caller ends without touching the folder.
    bool claimFolder();
    // Options for restoring or recovering the folder's working files.
    data::SessionOptions folderOptions() const;

    // --- The test ------------------------------------------------------------
    data::TestHeader header;
    // The unscrambled CompileType.
    std::string deliveryMode;
    bool isEnterprise() const { return deliveryMode == kModeEnterprise; }
    bool isNetwork() const { return deliveryMode == kModeNetwork; }
    // A header field, unscrambled.
    std::string headerText(data::HeaderField field) const { return header.text(field, m_scrambler); }
    bool headerFlag(data::HeaderField field) const { return header.flag(field, m_scrambler); }

    // The one current question record and its number (1-based; 0: none yet).
    data::QuestionRecord question;
    int questionNumber { 0 };
    // The number of questions of the session (the working file's count).
    int questionTotal { 0 };

    // The answers, point table and running score.
    ScoringSession scoring;

    // --- The script ------------------------------------------------------------
    script::TestScriptTable script;
    // The dispatcher every window raises its events through; never null
    // (a do-nothing one until a script engine is installed).
    script::EventDispatcher& events() const { return *m_events; }
    // Installs the script engine (not owned); null puts the do-nothing one back.
    void setEventDispatcher(script::EventDispatcher* dispatcher);
    // Installs the script engine over `script` (after loading): from then on
    // the windows' events run the script's handlers.
    void installScriptEngine();
    // The engine, or null before installScriptEngine.
    script::ScriptInterpreter* scriptEngine() const { return m_engine.get(); }
    // `text` expanded by the script engine (its variables and names); as it
    // stands before the engine is installed.
    std::string expandText(std::string_view text) const;
    ScriptTexts scriptTexts;
    // The fields of the last form submitted in the browser window ($_form).
    script::FormStore formStore;
    // The "test.q." settings of the main window's question layout.
    script::QuestionLayoutSettings questionLayout;
    // "on" shuffles the options placed by "showoption" (set by the script).
    std::string multiOptionShuffleMode;
    // "on" / "off" overrides the header's ShuffleQuestions; empty: the header's.
    std::string questionShuffleMode;
    // A rules text the script supplied for the preparation; empty: none.
    std::string scriptRules;
    // The random arrangement of 1..9 drawn at start-up ("showoption").
    std::array<int, 9> optionArrangement { 1, 2, 3, 4, 5, 6, 7, 8, 9 };

    // --- Shared flags ------------------------------------------------------------
    bool gReadyForTest { false };   // the background window finished its load
    bool gConfirmExit { false };    // set by the script: End ends without asking
    std::string gDispSource;        // "MAIN" while the main window applies its initialize blocks
    bool backgroundOn { true };     // the background window fills the screen
    bool relayout { false };        // the main window redraws the current question
    std::string chosenQuestionCount;  // from the question-count window; empty until chosen
    // The login name: empty outside network mode until the score report sets
    // it to "Student"; it names the session log.
    std::string studentName;
    // --- Network mode (login values) ---
    // The password typed at the login; with studentName it finds the
    // student's record in the student file for the whole session.
    std::string studentPassword;
    // The 0-based record of the student file the student logged on with.
    int studentRecord { -1 };
    // The summary the score report showed ($SCOREREPORT.SUMMARY.TEXT).
    std::string reportText;
    // The background window while it exists (its progress panel and message line).
    frmBackground* background { nullptr };

    // --- Review -------------------------------------------------------------------
    // "full": the review lists every question, not only the marked ones (set by the script).
    std::string reviewMode;
    bool reviewAll() const;
    // The question chosen in the end-of-test review (0: none).
    int reviewReturnPoint { 0 };
    // The question to come back to after a review from the Review button (0: none).
    int reviewTarget { 0 };

    // --- Time ---------------------------------------------------------------------
    // The elapsed-time clock of the main window, from 0 when it opens.
    ElapsedClock elapsed;
    // The time limit ran out (the clock label's tooltip is "TEST OVER").
    bool testOver { false };

    // --- Resume ---------------------------------------------------------------------
    // The journal of the interrupted session this one continues (set at
    // start-up when the student said Yes; the main window takes it up).
    std::optional<data::SessionJournal> resumed;
    // The question set the journal names, and whether steps are journalled.
    data::WorkingSetId workingSet;
    // The set the preparation of this start wrote, as it wrote it: its
    // identity (taken up when journalling begins) and each question's Weight
    // (taken up by the main window), so neither is read back from the file.
    std::optional<data::WorkingSetId> preparedSet;
    std::vector<std::string> preparedWeights;
    bool journalling { false };
    std::uint64_t journalSequence { 0 };  // the last journal write's
    int journalSeconds { 0 };  // the clock's time the last journal write held (or tried to)
    // What this program's journals hold: "test" (the client) or "deck" (the flashcard program).
    std::string journalKind { "test" };
    // Each question's journal line as last written, and the question then shown:
    // a step changes only the answer of the question it leaves (and the one it shows).
    std::vector<std::string> journalLines;
    int journalQuestion { 0 };
    // The journal's two slots, kept open while steps are journalled, and
    // the session values its newest slot holds.
    data::JournalSlots journalSlots;
    std::vector<std::pair<std::string, std::string>> journalValues;

    // --- Dialogs ----------------------------------------------------------------------
    dialogs::DialogSettings dialogSettings;
    dialogs::MessageDialogs& messages() { return *m_messages; }
    // The feedback, explanation, help and exhibit windows.
    dialogs::InformationWindows& info() { return *m_info; }
    void ShowMessageBox(const std::string& message, const std::string& title = {});
    std::string AskYesNo(const std::string& message, const std::string& title = {});
    // The prompt with "&Yes" focused: for a question whose "No" gives something up.
    std::string AskYesNoFocusingYes(const std::string& message, const std::string& title);

    // --- E-mail ---------------------------------------------------------------------
    // Makes the transport the e-mail window sends through; unset in a
    // program that sends no mail.
    results::MailTransportMaker mailTransport;

    // --- Ending -----------------------------------------------------------------------
    void endProgram(int status = 0);
    bool ending() const { return m_ending; }
    int exitStatus() const { return m_exitStatus; }

private:
    ui::Desktop* m_desktop;
    base::Random* m_random;
    base::Clock* m_clock;
    data::Scrambler m_scrambler;
    std::string m_testFolderPath;
    std::unique_ptr<data::TestFolder> m_folder;
    base::FileLock m_folderLock;
    std::unique_ptr<script::EventDispatcher> m_silentEvents;
    script::EventDispatcher* m_events;
    std::unique_ptr<SessionScriptHost> m_scriptHost;
    std::unique_ptr<script::ScriptInterpreter> m_engine;
    std::unique_ptr<dialogs::MessageDialogs> m_messages;
    std::unique_ptr<dialogs::InformationWindows> m_info;
    bool m_ending { false };
    int m_exitStatus { 0 };
};

}
