#pragma once

// The flashcard program's start-up: the test folder from the command line
// (the whole text, ending with a separator), else the stored path of KVC.DAT
// or the test locator; the background window with its splash panel; the
// delivery mode; the preparation of the card set with the generation rules
// or the selection filter; then the flashcard window. No test script is
// loaded or run.

#include <string>

namespace kv::session {
class Session;
}

namespace kv::flash {

inline constexpr const char* kNotCompiledMessage = "The file selected is not compiled.";
// Before the test name in the login window of a network test.
inline constexpr const char* kLoginTestPrefix = "Test :  ";

class FlashStartup {
public:
    explicit FlashStartup(session::Session& session);

    // Runs the whole start-up for the command line `commandLine` (one text)
    // and gives the program's exit status.
    int run(const std::string& commandLine);

private:
    void runBackground();
    bool prepareCardSet();
    void message(const std::string& text, const std::string& title);

    session::Session& m_session;
};

}
