#pragma once

// The script statements of the client that reach outside its own windows:
// files ("file.", "save", "vsave"), documents and pictures ("display",
// "command.showtextfromfile", "command.showimage"), printing ("print",
// "command.printfile"), sounds and the splash picture ("play",
// "command.playsound", "splashimage"), other programs ("shell",
// "command.runfile", "command", "command.clicommand", "runwait",
// "command.runandwait") and the hard end ("endapp", "command.endhard").
//
// Programs are started without a shell: the command line is split with the
// Windows rules and exec'd, so nothing in an argument is interpreted. A wait
// for a program keeps the windows and their timers going until it ends.

#include "script/ScriptHost.h"

#include <memory>
#include <string>
#include <string_view>

namespace kv::script {
class FileCommands;
}

namespace kv::dialogs {
class frmBrowser;
}

namespace kv::session {

class Session;

class OutsideStatements {
public:
    static constexpr const char* kPrinterErrorTitle = "Printer Error";
    static constexpr const char* kPrinterError = "Unable to locate or communicate with printer.";
    static constexpr const char* kStartError = "Error starting program ";
    static constexpr const char* kReadError = "Unable to read file: ";

    // `host` is the session's script host (messages, the test folder).
    OutsideStatements(Session& session, script::ScriptHost& host);
    ~OutsideStatements();

    // Runs the statement; false when it is not one of these.
    bool run(script::ExtensionStatement statement, const std::string& line);

    // The hard end: outside network mode the working question file is put
    // back, in network mode the score and DONE go into the student's record;
    // then the program ends without the end-of-test routine.
    static void endApp(Session& session);

private:
    std::string expand(std::string_view text);
    std::string testFolder();
    // The document window: the text in the explanation window under "Document".
    void showDocument(const std::string& text);
    void display(const std::string& line);
    void showTextFromFile(const std::string& line);
    void showImage(const std::string& line);
    void printFile(const std::string& path, bool expandText);
    void startProgram(const std::string& line, std::string_view key, bool folderFromExpanded);
    void runAndWait(const std::string& argument);
    void splashImage(const std::string& line);
    // The page address of "command.showhtml" and "command.showinlinehtml".
    std::string pageAddress(const std::string& line, std::size_t keyLength);
    void showHtml(const std::string& line);
    void setFormElement(const std::string& line);
    // A file's text, or nothing after saying it cannot be read.
    std::optional<std::string> readOrSay(const std::string& path);

    Session& m_session;
    std::unique_ptr<script::FileCommands> m_files;
    dialogs::frmBrowser* m_browser { nullptr };  // the browser window while it is shown
};

}
