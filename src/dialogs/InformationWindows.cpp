#include "dialogs/InformationWindows.h"

#include "dialogs/MessageDialogs.h"
#include "dialogs/frmExplanation.h"
#include "dialogs/frmFullExhibit.h"
#include "dialogs/frmHelp.h"
#include "dialogs/frmTestMessage.h"
#include "ui/Backend.h"
#include "ui/Desktop.h"

namespace kv::dialogs {

namespace {

// Each showing starts from a fresh window, as the window's load reads the
// script again. A window whose modal showing is still on the stack (a
// script opened the same window from inside it) is kept alive until the end.
template<typename Window, typename... Args>
Window& freshWindow(std::unique_ptr<Window>& slot, std::vector<std::unique_ptr<ui::Form>>& retired, Args&&... args)
{
    if (slot && slot->isModal())
        retired.push_back(std::move(slot));
    slot = std::make_unique<Window>(std::forward<Args>(args)...);
    return *slot;
}

}

InformationWindows::InformationWindows(ui::Desktop& desktop, DialogSettings& settings, MessageDialogs& messages)
    : m_desktop(&desktop), m_settings(&settings), m_messages(&messages)
{
}

InformationWindows::~InformationWindows() = default;

void InformationWindows::ShowFeedback(const FeedbackContent& content)
{
    frmTestMessage& window = freshWindow(m_feedback, m_retired, *m_desktop, *m_settings, content, m_kept);
    window.load();
    if (window.replacedByScript()) {
        window.unload();  // the script gave its own feedback; the sound has played
        return;
    }
    window.showModal();
}

void InformationWindows::ShowExplanation(const std::string& text, std::string& oneShotTitle, const std::string& testName)
{
    m_kept.explanation = text;
    frmExplanation& window = freshWindow(m_explanation, m_retired, *m_desktop, *m_settings, text, oneShotTitle, testName);
    window.showModal();
}

void InformationWindows::ShowHelp(const std::string& helpText, const std::string& title)
{
    frmHelp& window = freshWindow(m_help, m_retired, *m_desktop, *m_settings, helpText, title, m_kept.instructions);
    window.showModal();
}

void InformationWindows::ShowExhibit(const std::string& picturePath, std::string& oneShotCaption, int stretchWidth,
                                     int stretchHeight)
{
    // A window with nothing to show would only be an empty frame: say which file is missing instead.
    if (!m_desktop->backend().loadPicture(picturePath)) {
        m_messages->ShowMessageBox("The exhibit picture " + picturePath + " could not be opened.");
        return;
    }
    frmFullExhibit& window = freshWindow(m_exhibit, m_retired, *m_desktop, *m_settings, oneShotCaption);
    window.load();
    window.showPicture(picturePath, stretchWidth, stretchHeight);
    window.showModal();
}

}
