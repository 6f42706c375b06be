#pragma once

// The script engine's view of the running client: session values for text
// expansion, the message dialogs, the window position table, the question
// layout settings, the session modes, the main window's buttons, choices,
// script list and option panel, and the clock's waits. Files, documents,
// printing, programs and the hard end are served by OutsideStatements.
// Statements of the parts not built yet are not served: such lines do
// nothing, as the language does with any line it does not know.

#include "script/ScriptHost.h"

#include <memory>

namespace kv::dialogs {
class InputDialogs;
}

namespace kv::session {

class Session;
class frmMain;
class FormObjectCommands;
class OutsideStatements;
class WindowStandIns;

class SessionScriptHost : public script::ScriptHost {
public:
    static constexpr const char* kErrorTitle = "KVScript Error";

    explicit SessionScriptHost(Session& session);
    ~SessionScriptHost() override;

    std::string nameValue(script::NameKey key, std::string_view argument, int questionIndex) override;
    std::string storeValue(std::string_view accessor, std::string_view argument) override;
    script::ScoreFacts scoreFacts() override;
    int randomNumber(int top) override;
    std::string testFolder() override;
    std::optional<std::string> loadTextFile(const std::string& path, bool createIfMissing) override;
    std::string questionScript() override;
    bool relayout() override;
    std::string keyedText(bool encrypt, std::string_view text, std::string_view key) override;

    void ShowMessageBox(const std::string& message, const std::string& title) override;
    std::string AskYesNo(const std::string& prompt) override;
    // The input dialogs, titled by the dialog title.
    std::string AskInput(script::InputKind kind, const std::string& prompt) override;
    dialogs::InputDialogs& inputDialogs();
    void reportScriptError(const std::string& message) override;

    script::ScriptTexts& texts() override;
    script::QuestionLayoutSettings& questionLayout() override;
    void setSessionMode(script::SessionMode mode, const std::string& value) override;
    void moveWindow(std::string_view family, int left, int top, int width, int height) override;
    void turnBackgroundOff() override;
    std::optional<std::string> fetchPageBody(const std::string& address) override;
    void applyInterfaceProperties(ui::Form& form, std::initializer_list<std::string_view> keys) override;

    bool mainWindowLoaded() override;
    void pressMainWindow(std::string_view target) override;
    int questionPositionOfId(std::string_view id) override;
    void chooseAnswer(const std::string& value) override;
    void applyAnswerColor(const std::string& color) override;
    void showList(const std::vector<std::string>& values) override;
    void showOptions(const std::vector<std::string>& values) override;
    void refreshActiveWindow() override;

    void wait(double seconds) override;
    void endTest() override;
    void setCurrentQuestionNumber(int number) override;
    bool ending() override;

    bool runExtension(script::ExtensionStatement statement, const std::string& line) override;

private:
    FormObjectCommands& formObjects();
    std::string questionValue(script::NameKey key, int questionIndex);
    frmMain* mainWindow() const;

    // The current question's script as "showoption" rewrote it for the
    // shuffled options; it stands while that question's record is the one read.
    struct HeldScript {
        int questionNumber { 0 };
        std::string original;
        std::string rewritten;
    };
    HeldScript m_heldScript;

    Session& m_session;
    std::unique_ptr<dialogs::InputDialogs> m_inputs;
    std::unique_ptr<WindowStandIns> m_standIns;  // outlives the stand-ins m_formObjects holds
    std::unique_ptr<FormObjectCommands> m_formObjects;
    std::unique_ptr<OutsideStatements> m_outside;
};

}
