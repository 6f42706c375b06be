#pragma once

// Everything the script interpreter reaches outside itself: the session's
// values, the message dialogs, the main window, the clock and the statements
// that later parts of the client serve. The client implements it over its
// session; tests implement it with plain values. Every operation has a
// harmless default, so a host offers only what it has.

#include "script/ScriptNames.h"
#include "script/ScriptSettings.h"
#include "script/ScriptTexts.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::ui {
class Form;
}

namespace kv::script {

// The figures the score names are computed from.
struct ScoreFacts {
    double sessionScore { 0 };
    std::string totalPoints { "100" };  // TotalPoints as stored
    std::string passingScore;           // PassingScore as stored
    int submittedCount { 0 };           // questions with SubmitCount not 0
    int submittedCorrect { 0 };         // of those, the ones with Result 1
};

// Statements served by other parts of the client (files, documents, printing,
// e-mail, programs, windows' properties and methods, data stores). Until a
// host serves one, the line does nothing, as any line the language does not know.
enum class ExtensionStatement {
    DataSource,        // "$_var."
    SessionStore,      // "$_session."
    File,              // "file."
    Display,           // "display"
    Play,              // "play"
    SplashImage,       // "splashimage"
    Print,             // "print"
    Save,              // "save"
    VSave,             // "vsave"
    MailFile,          // "mailfile", "email.mailfile"
    MailText,          // "mailtext", "email.mailtext"
    Shell,             // "shell "
    Command,           // "command "
    RunWait,           // "runwait", "command.runandwait "
    SetProperty,       // "setproperty"
    DoMethod,          // "domethod"
    SetFormElement,    // "setformelement(" inside "onshowhtmldocument"
    ShowTextFromFile,  // "command.showtextfromfile "
    ShowHtml,          // "command.showhtml"
    ShowInlineHtml,    // "command.showinlinehtml"
    ShowImage,         // "command.showimage "
    PrintFile,         // "command.printfile "
    PlaySound,         // "command.playsound "
    RunFile,           // "command.runfile "
    CliCommand,        // "command.clicommand "
    EndApp,            // "endapp", "command.endhard"
};

class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    // --- Values ------------------------------------------------------------
    // The value of a session name; `questionIndex` is 9999 for the current
    // question, else the question at that position of the session's file.
    virtual std::string nameValue(NameKey key, std::string_view argument, int questionIndex)
    {
        (void)argument;
        (void)questionIndex;
        return missingValue(key);
    }
    // A data-store accessor ("$_session(", ...) with its expanded argument.
    virtual std::string storeValue(std::string_view accessor, std::string_view argument)
    {
        (void)accessor;
        (void)argument;
        return {};
    }
    // "$_session.populate(" of a web address: the source of the page's body
    // once it has loaded (its markup escaped as the page shows it); nothing
    // when no page can be fetched.
    virtual std::optional<std::string> fetchPageBody(const std::string& address)
    {
        (void)address;
        return std::nullopt;
    }
    virtual ScoreFacts scoreFacts() { return {}; }
    // A whole number from 1 to `top` from the process's random generator.
    virtual int randomNumber(int top) { return top < 1 ? 0 : 1; }
    // The test folder, ending in a separator.
    virtual std::string testFolder() { return {}; }
    // A file's text (lines joined, each followed by CR LF); created empty
    // first when missing and asked for. Nothing when it cannot be read.
    virtual std::optional<std::string> loadTextFile(const std::string& path, bool createIfMissing)
    {
        (void)path;
        (void)createIfMissing;
        return std::nullopt;
    }

    // The current question's own script (its QuestionScript, unscrambled).
    virtual std::string questionScript() { return {}; }
    // True while the main window redraws the current question (resize, text size).
    virtual bool relayout() { return false; }
    // "str.encrypt(" and "str.decrypt(": the keyed pair of the field scrambler.
    virtual std::string keyedText(bool encrypt, std::string_view text, std::string_view key)
    {
        (void)encrypt;
        (void)key;
        return std::string(text);
    }

    // --- Dialogs -----------------------------------------------------------
    virtual void ShowMessageBox(const std::string& message, const std::string& title)
    {
        (void)message;
        (void)title;
    }
    virtual std::string AskYesNo(const std::string& prompt)
    {
        (void)prompt;
        return "NO";
    }
    // The input dialogs; the answer comes back as text (empty when none).
    virtual std::string AskInput(InputKind kind, const std::string& prompt)
    {
        (void)kind;
        (void)prompt;
        return {};
    }
    // A line the interpreter could not run (a value that is no number, ...).
    virtual void reportScriptError(const std::string& message) { (void)message; }

    // --- Shared settings the windows read ------------------------------------
    virtual ScriptTexts& texts() { return m_texts; }
    virtual QuestionLayoutSettings& questionLayout() { return m_layout; }
    virtual void setSessionMode(SessionMode mode, const std::string& value)
    {
        (void)mode;
        (void)value;
    }
    // A move statement: the window family ("msgbox", "test") and twips.
    virtual void moveWindow(std::string_view family, int left, int top, int width, int height)
    {
        (void)family;
        (void)left;
        (void)top;
        (void)width;
        (void)height;
    }
    // "interface.background off" in "onstart".
    virtual void turnBackgroundOff() {}
    // A window applies the script's "initialize" blocks as it loads; `keys`
    // names its own prefix ("msgbox.", "correct.").
    virtual void applyInterfaceProperties(ui::Form& form, std::initializer_list<std::string_view> keys)
    {
        (void)form;
        (void)keys;
    }

    // --- The main window -------------------------------------------------------
    // True once the main window has finished loading.
    virtual bool mainWindowLoaded() { return false; }
    // Presses a control of the main window: "print", "help", "hint", "show",
    // "end", "review", "mark", "qbutton", "optiona" .. "optioni".
    virtual void pressMainWindow(std::string_view target) { (void)target; }
    // Sets the main window's current question number (the next Next or Back moves from it).
    virtual void setCurrentQuestionNumber(int number) { (void)number; }
    // The position (from 1) of the first question whose padded id is `id`; 0 when none.
    virtual int questionPositionOfId(std::string_view id)
    {
        (void)id;
        return 0;
    }
    // "choose" after a statement: ticks choices or fills the typed answer.
    virtual void chooseAnswer(const std::string& value) { (void)value; }
    // The answer colour setting, applied to the question area after every statement.
    virtual void applyAnswerColor(const std::string& color) { (void)color; }
    // "showlist" and "showoption" lines of "ondisplay": the values as read.
    virtual void showList(const std::vector<std::string>& values) { (void)values; }
    virtual void showOptions(const std::vector<std::string>& values) { (void)values; }
    virtual void refreshActiveWindow() {}

    // --- Time and the end --------------------------------------------------------
    // Waits while the windows keep processing their events.
    virtual void wait(double seconds) { (void)seconds; }
    // The end-of-test routine.
    virtual void endTest() {}
    // True once the program is ending: running handlers stop.
    virtual bool ending() { return false; }

    // --- Statements of other parts -------------------------------------------------
    // Gives false when the statement is not served here (the line then does nothing).
    virtual bool runExtension(ExtensionStatement statement, const std::string& line)
    {
        (void)statement;
        (void)line;
        return false;
    }

private:
    ScriptTexts m_texts;
    QuestionLayoutSettings m_layout;
};

}
