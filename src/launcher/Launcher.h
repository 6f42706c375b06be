#pragma once

// The launcher program: reads the package beside it, shows the window,
// selects tests, runs the command strings of the window's elements and
// starts the client or the flashcard program in the three launch modes,
// appending test runs to the score history.

#include "data/Scrambler.h"
#include "dialogs/DialogSettings.h"
#include "dialogs/MessageDialogs.h"
#include "launcher/LauncherCatalogue.h"
#include "launcher/ProgramLocator.h"
#include "launcher/ScoreHistory.h"
#include "launcher/frm2.h"

#include <string>
#include <string_view>

namespace kv::base {
class Clock;
class Random;
}

namespace kv::ui {
class Desktop;
}

namespace kv::launcher {

inline constexpr const char* kDefaultPackageId = "k7pl";
inline constexpr int kNoSelection = 99;

// The marker strings a test's script may carry (in the script file's
// encoding, searched in its joined lines): flash cards are not offered at
// all, or only for the questions tagged "<FLASHCARD COMPATIBLE>".
inline constexpr const char* kFlashcardsUnavailableMarker = "<NO FLASHCARDS>";
inline constexpr const char* kFlashcardsRestrictedMarker = "<FLASHCARD COMPATIBLE ONLY>";

class Launcher {
public:
    // `baseFolder`: the folder the launcher works in, with a trailing
    // separator; `commandLine`: the program's arguments joined.
    Launcher(ui::Desktop& desktop, base::Random& random, const base::Clock& clock, std::string baseFolder,
             std::string_view commandLine, ProgramLocator programs);
    ~Launcher();

    static std::string packageIdOf(std::string_view commandLine);

    // Start-up: catalogue, branding, the property file, the single-test case.
    void start();
    // start(), then shows the window until it closes; exit status 0. Where
    // the base folder holds no package (LauncherCatalogue::packageExists) it
    // only says how to build one, with exit status 1.
    int run();
    // The message of a launcher started where no package is.
    std::string noPackageMessage() const;

    frm2& window() { return m_window; }
    const std::string& packageId() const { return m_packageId; }
    const std::string& baseFolder() const { return m_base; }
    int selectedIndex() const { return m_selected; }
    const std::string& currentTestFolder() const { return m_testFolder; }
    bool closed() const { return m_closed; }

    void SelectTest(int index);
    void RunLinkCommand(ui::Control& element);
    // Runs a command string as an element's Tag would carry it.
    void runCommand(std::string_view command);

    void LaunchLearningMode();
    void LaunchCertificationMode();
    void LaunchFlashcardMode();
    void ViewScoreHistory();
    void DeleteScoreHistory();

    // The command line that starts `program` on `folder` (and, with
    // `sourceFolder`, the client's missed-only source).
    std::string commandLineFor(std::string_view program, std::string_view separator, std::string_view folder,
                               std::string_view sourceFolder = {}) const;

private:
    void playSound(const char* file);
    void loadBranding();
    void applyPropertyFile();
    bool commonStart();
    std::string testFolderPath(int index) const;
    std::string selectedTestName() const;
    void runAndWait(const std::string& commandLine, const std::string& workingFolder);
    bool learningModeRun(std::string& details);
    void addToScoreHistory(std::string_view folder, std::string_view details);
    void setBusy(bool busy);

    ui::Desktop& m_desktop;
    data::Scrambler m_reader;  // decodes what the authoring side wrote
    data::Scrambler m_writer;  // the launcher's own variant for what it writes
    std::string m_base;
    std::string m_packageId;
    ProgramLocator m_programs;
    dialogs::DialogSettings m_dialogSettings;
    dialogs::MessageDialogs m_dialogs;
    ScoreHistory m_history;
    LauncherCatalogue m_catalogue;
    frm2 m_window;
    int m_selected { kNoSelection };
    std::string m_testFolder;
    bool m_closed { false };
};

}
