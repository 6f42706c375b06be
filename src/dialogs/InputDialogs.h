#pragma once

// The input requests a test script makes: AskInput opens the dialog of the
// request's kind, shows it again after a notice until the answer is
// acceptable, and hands the answer back. The student cannot cancel a
// request. Kinds: "String" (or empty), "Integer", "Doc", "List", "Order",
// and the picture kinds "HotSpot" and "DragAndDrop", whose windows are
// supplied through `pictureWindow`. Any other kind gives an empty answer at once.
//
// The input answer and the order answer are the shared strings the dialogs
// fill; AskInput takes the answer out of them, so both are empty between requests.

#include "dialogs/DialogSettings.h"
#include "dialogs/frmInput.h"
#include "dialogs/frmInputDoc.h"
#include "dialogs/frmInputList.h"
#include "dialogs/frmInputOrder.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::ui {
class Desktop;
}

namespace kv::dialogs {

class MessageDialogs;

class InputDialogs {
public:
    static constexpr const char* kInvalidEntry = "Invalid Entry";
    static constexpr const char* kInvalidSelection = "Invalid Selection";
    static constexpr const char* kNothingEntered = "Nothing was entered. Please try again.";
    static constexpr const char* kNotNumeric = "Please enter a numeric value.";
    static constexpr const char* kNothingSelected = "Nothing was selected. Please try again.";
    static constexpr const char* kNothingMoved = "Nothing was moved. Please try again.";

    // Shows a picture request ("HotSpot", "DragAndDrop") with its description
    // parts and gives the window's answer (empty: nothing chosen, asked
    // again), or nothing when the request cannot be shown (a picture that
    // does not load, too few parts): the request then ends with an empty answer.
    using PictureWindow =
        std::function<std::optional<std::string>(std::string_view kind, const std::vector<std::string>& parts)>;

    InputDialogs(ui::Desktop& desktop, DialogSettings& settings, MessageDialogs& messages);
    ~InputDialogs();

    // `style` is ignored; `title` is the title of "String", "Integer" and "List" requests.
    std::string AskInput(const std::string& message, int style, const std::string& title, std::string_view kind);

    PictureWindow pictureWindow;

    // The windows as scripts and callers reach them: loaded, made afresh once closed.
    frmInput& input();
    frmInputDoc& inputDoc();
    frmInputList& inputList();
    frmInputOrder& inputOrder();

private:
    std::string askText(const std::string& message, const std::string& title, bool numeric);
    std::string askDoc(const std::string& message);
    std::string askList(const std::string& message, const std::string& title);
    std::string askOrder(const std::string& message);
    std::string askPicture(const std::string& message, std::string_view kind);
    // Moves the input answer out, leaving it empty.
    std::string takeAnswer();

    ui::Desktop* m_desktop;
    DialogSettings* m_settings;
    MessageDialogs* m_messages;
    std::string m_inputAnswer;
    std::string m_orderAnswer;
    std::unique_ptr<frmInput> m_input;
    std::unique_ptr<frmInputDoc> m_inputDoc;
    std::unique_ptr<frmInputList> m_inputList;
    std::unique_ptr<frmInputOrder> m_inputOrder;
};

}
