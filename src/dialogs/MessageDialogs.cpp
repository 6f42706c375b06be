#include "dialogs/MessageDialogs.h"

namespace kv::dialogs {

MessageDialogs::MessageDialogs(ui::Desktop& desktop, DialogSettings& settings) : m_desktop(&desktop), m_settings(&settings) { }

MessageDialogs::~MessageDialogs() = default;

frmaMsgBox& MessageDialogs::messageBox()
{
    // A window whose modal showing is still on the stack (closed by a timer
    // while it waited) is loaded again rather than replaced under that showing.
    if (!m_messageBox || (!m_messageBox->isLoaded() && !m_messageBox->isModal()))
        m_messageBox = std::make_unique<frmaMsgBox>(*m_desktop, *m_settings);
    m_messageBox->load();
    return *m_messageBox;
}

frmQuestion& MessageDialogs::prompt()
{
    if (!m_prompt || (!m_prompt->isLoaded() && !m_prompt->isModal()))
        m_prompt = std::make_unique<frmQuestion>(*m_desktop, *m_settings);
    m_prompt->load();
    return *m_prompt;
}

void MessageDialogs::ShowMessageBox(const std::string& message, int, const std::string& title, int)
{
    // Loading comes first (the interface properties and the load handler run
    // before the text is put in), as addressing the window's parts loads it.
    frmaMsgBox& box = messageBox();
    box.lblMessage.setText(message);
    m_settings->lastMessage = message;
    box.setTitle(title);
    box.showModal();
}

std::string MessageDialogs::AskYesNo(const std::string& message, int, const std::string& title, int)
{
    return ask(message, title, false);
}

std::string MessageDialogs::AskYesNoFocusingYes(const std::string& message, const std::string& title)
{
    return ask(message, title, true);
}

std::string MessageDialogs::ask(const std::string& message, const std::string& title, bool yesFocused)
{
    if (m_prompt)
        m_prompt->unload();  // a prompt still open from before starts afresh
    frmQuestion& window = prompt();
    window.setYesFocused(yesFocused);
    window.lblMessage.setText(message);
    window.setTitle(title);
    window.showModal();
    std::string answer = m_settings->promptAnswer;
    m_settings->promptAnswer = "NO";
    return answer;
}

}
