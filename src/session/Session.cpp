#include "session/Session.h"

#include "base/Vb.h"
#include "script/ScriptInterpreter.h"
#include "session/SessionScriptHost.h"
#include "ui/Backend.h"
#include "ui/Desktop.h"
#include "ui/Form.h"

namespace kv::session {

Session::Session(ui::Desktop& desktop, base::Random& random, base::Clock& clock)
    : m_desktop(&desktop)
    , m_random(&random)
    , m_clock(&clock)
    , m_scrambler(random, clock)
    , m_silentEvents(std::make_unique<script::EventDispatcher>())
    , m_events(m_silentEvents.get())
    , m_messages(std::make_unique<dialogs::MessageDialogs>(desktop, dialogSettings))
    , m_info(std::make_unique<dialogs::InformationWindows>(desktop, dialogSettings, *m_messages))
{
    dialogSettings.hooks = m_events;
}

Session::~Session() = default;

ui::Platform& Session::platform() const
{
    return m_desktop->platform();
}

void Session::openFolder(std::string_view folderPath)
{
    m_testFolderPath = std::string(folderPath);
    // Reads of the shared files repeat after a message the student confirms.
    m_folder = std::make_unique<data::TestFolder>(
        folderPath, m_scrambler,
        [this](const std::string& title, const std::string& message) { ShowMessageBox(message, title); });
    dialogSettings.testFolder = m_folder->folder();
}

bool Session::claimFolder()
{
    // A folder that cannot hold the lock file (read-only media) cannot be
    // prepared either; the session goes on and meets that on its own terms.
    if (m_folder->lockSession(m_folderLock) != base::FileLock::Outcome::Busy)
        return true;
    ShowMessageBox(kFolderBusyMessage, kFolderBusyTitle);
    return false;
}

data::SessionOptions Session::folderOptions() const
{
    data::SessionOptions options;
    options.enterprise = isEnterprise();
    options.sourceFolder = sourceFolder;
    return options;
}

void Session::setEventDispatcher(script::EventDispatcher* dispatcher)
{
    m_events = dispatcher ? dispatcher : m_silentEvents.get();
    dialogSettings.hooks = m_events;
}

std::string Session::expandText(std::string_view text) const
{
    return m_engine ? m_engine->ExpandText(text) : std::string(text);
}

void Session::installScriptEngine()
{
    setEventDispatcher(nullptr);
    m_engine.reset();
    m_scriptHost = std::make_unique<SessionScriptHost>(*this);
    m_engine = std::make_unique<script::ScriptInterpreter>(script, *m_scriptHost);
    setEventDispatcher(m_engine.get());
}

void Session::ShowMessageBox(const std::string& message, const std::string& title)
{
    m_messages->ShowMessageBox(message, 0, title);
}

std::string Session::AskYesNo(const std::string& message, const std::string& title)
{
    return m_messages->AskYesNo(message, 0, title);
}

std::string Session::AskYesNoFocusingYes(const std::string& message, const std::string& title)
{
    return m_messages->AskYesNoFocusingYes(message, title);
}

void Session::endProgram(int status)
{
    if (m_ending)
        return;
    m_ending = true;
    m_exitStatus = status;
    // Close from the front, so each pending modal showing returns in turn.
    for (ui::Form* form : m_desktop->shownForms())
        form->hide();
    m_desktop->backend().quit(status);
}

}

namespace kv::session {

bool Session::reviewAll() const
{
    return base::equalsNoCase(base::trimSpaces(reviewMode), "full");
}

}
