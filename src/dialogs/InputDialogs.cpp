#include "dialogs/InputDialogs.h"

#include "base/Vb.h"
#include "dialogs/InputRules.h"
#include "dialogs/MessageDialogs.h"

namespace kv::dialogs {

namespace {

// A fresh window unless one is still loaded or its modal showing is on the
// stack; the window is loaded (its load runs) before the caller fills it.
template <typename Window>
Window& freshWindow(std::unique_ptr<Window>& window, ui::Desktop& desktop, DialogSettings& settings,
                    std::string& answer)
{
    if (!window || (!window->isLoaded() && !window->isModal()))
        window = std::make_unique<Window>(desktop, settings, answer);
    window->load();
    return *window;
}

}

InputDialogs::InputDialogs(ui::Desktop& desktop, DialogSettings& settings, MessageDialogs& messages)
    : m_desktop(&desktop), m_settings(&settings), m_messages(&messages)
{
}

InputDialogs::~InputDialogs() = default;

frmInput& InputDialogs::input() { return freshWindow(m_input, *m_desktop, *m_settings, m_inputAnswer); }
frmInputDoc& InputDialogs::inputDoc() { return freshWindow(m_inputDoc, *m_desktop, *m_settings, m_inputAnswer); }
frmInputList& InputDialogs::inputList() { return freshWindow(m_inputList, *m_desktop, *m_settings, m_inputAnswer); }
frmInputOrder& InputDialogs::inputOrder() { return freshWindow(m_inputOrder, *m_desktop, *m_settings, m_orderAnswer); }

std::string InputDialogs::takeAnswer()
{
    std::string answer = std::move(m_inputAnswer);
    m_inputAnswer.clear();
    return answer;
}

std::string InputDialogs::AskInput(const std::string& message, int, const std::string& title, std::string_view kind)
{
    m_inputAnswer.clear();
    m_orderAnswer.clear();
    if (kind.empty() || base::equalsNoCase(kind, "String"))
        return askText(message, title, false);
    if (base::equalsNoCase(kind, "Integer"))
        return askText(message, title, true);
    if (base::equalsNoCase(kind, "Doc"))
        return askDoc(message);
    if (base::equalsNoCase(kind, "List"))
        return askList(message, title);
    if (base::equalsNoCase(kind, "Order"))
        return askOrder(message);
    if (base::equalsNoCase(kind, "HotSpot") || base::equalsNoCase(kind, "DragAndDrop"))
        return askPicture(message, kind);
    return {};
}

std::string InputDialogs::askText(const std::string& message, const std::string& title, bool numeric)
{
    while (true) {
        frmInput& window = input();
        window.lblMessage.setText(message);
        window.setTitle(title);
        window.showModal();
        if (m_inputAnswer.empty())
            m_messages->ShowMessageBox(kNothingEntered, 0, kInvalidEntry);
        else if (numeric && !InputRules::acceptsAsNumber(m_inputAnswer))
            m_messages->ShowMessageBox(kNotNumeric, 0, kInvalidEntry);
        else
            return takeAnswer();
        m_inputAnswer.clear();
    }
}

std::string InputDialogs::askDoc(const std::string& message)
{
    while (true) {
        frmInputDoc& window = inputDoc();
        window.setTitle(message);
        window.showModal();
        if (!m_inputAnswer.empty())
            return takeAnswer();
        m_messages->ShowMessageBox(kNothingEntered, 0, kInvalidEntry);
    }
}

std::string InputDialogs::askList(const std::string& message, const std::string& title)
{
    const std::vector<std::string> parts = InputRules::splitDescription(message);
    while (true) {
        frmInputList& window = inputList();
        window.lblMessage.setText(InputRules::partText(parts.front()));
        window.Combo1.clear();
        for (std::size_t i = 1; i < parts.size(); ++i)
            (void)window.Combo1.addItem(InputRules::partText(parts[i]));
        window.setTitle(title);
        window.showModal();
        if (!m_inputAnswer.empty())
            return takeAnswer();
        m_messages->ShowMessageBox(kNothingSelected, 0, kInvalidSelection);
    }
}

std::string InputDialogs::askOrder(const std::string& message)
{
    const std::vector<std::string> parts = InputRules::splitDescription(message);
    // More items than the dialog has places ends the request with no answer.
    if (parts.size() - 1 > static_cast<std::size_t>(frmInputOrder::kMaxItems))
        return {};
    std::vector<std::string> captions;
    for (std::size_t i = 1; i < parts.size(); ++i)
        captions.push_back(InputRules::partText(parts[i]));
    while (true) {
        frmInputOrder& window = inputOrder();
        window.lblMessage.setText(InputRules::partText(parts.front()));
        window.setItems(captions);
        window.setTitle(m_settings->dialogTitle.empty() ? frmInputOrder::kDefaultTitle : m_settings->dialogTitle);
        window.showModal();
        m_inputAnswer = std::move(m_orderAnswer);
        m_orderAnswer.clear();
        if (!m_inputAnswer.empty())
            return takeAnswer();
        m_messages->ShowMessageBox(kNothingSelected, 0, kInvalidSelection);
    }
}

std::string InputDialogs::askPicture(const std::string& message, std::string_view kind)
{
    if (!pictureWindow)
        return {};
    const std::vector<std::string> parts = InputRules::splitDescription(message);
    const bool hotSpot = base::equalsNoCase(kind, "HotSpot");
    while (true) {
        std::optional<std::string> answer = pictureWindow(hotSpot ? "HotSpot" : "DragAndDrop", parts);
        if (!answer)
            return {};
        if (!answer->empty())
            return *answer;
        m_messages->ShowMessageBox(hotSpot ? kNothingSelected : kNothingMoved, 0, kInvalidSelection);
    }
}

}
