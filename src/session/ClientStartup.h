#pragma once

// The client's start-up: settles the test from the command line, KVC.DAT or
// the locator, opens the background window with the test's colours and
// splash panel, loads the script, dispatches on the delivery mode, prepares
// the question set, checks it and opens the main window.

#include <functional>
#include <string>

namespace kv::session {

class Session;

// The product name, version and legal notice of this build, as the
// "/version" box shows them.
std::string versionText();
// The version alone ("1.2.3").
std::string versionNumber();

// The texts of the session start checks (an empty set).
inline constexpr const char* kNotEnoughTitle = "Not Enough Questions";
inline constexpr const char* kInvalidTestTitle = "Invalid Test";

class ClientStartup {
public:
    // Opens the main window modally; returns when it closed.
    using MainWindowOpener = std::function<void(Session&)>;

    ClientStartup(Session& session, MainWindowOpener openMainWindow);

    // Runs the whole start-up for the command line `commandLine` (one text)
    // and gives the program's exit status.
    int run(const std::string& commandLine);

    // The session start checks, run before any question is shown: false when
    // the set is empty (the student was told and the program is ending).
    static bool passSessionStartChecks(Session& session);

    // Sets the session's header path: the test in `folderArgument` when one
    // is named, else the one stored at the last start, else the one the
    // student picks in the test locator (and stores it for the next start).
    // False when the student cancelled the locator.
    static bool settleHeaderPath(Session& session, const std::string& folderArgument);

private:
    void runBackground();
    bool prepareQuestionSet();
    void drawOptionArrangement();

    Session& m_session;
    MainWindowOpener m_openMainWindow;
};

}
