#pragma once

// The order input dialog ("inputorder"): the shared dialog frame with a
// two-line message, up to nine push-style items chk(0..8), each with a number
// box lblOrder(i) on its left, the hidden counter lblCounter and order string
// lblOrderString, and the buttons "&Reset" and "&OK". Clicking an item not yet
// clicked numbers it, appends " n" (n its position from 1) to the order
// string and disables it; "&Reset" starts the ordering over; "&OK" stores the
// order string as the order answer and closes the dialog.
//
// The window's height follows the number of items shown: when it first
// becomes active it is made 2300 twips plus 390 for each item and centred
// (whatever position "msgbox.move" stored), and only then does the script's
// load handler run, so that it sees the final size.

#include "dialogs/DialogWindow.h"
#include "ui/CheckBox.h"
#include "ui/CommandButton.h"

#include <array>
#include <string>
#include <vector>

namespace kv::dialogs {

class frmInputOrder : public DialogWindow {
public:
    static constexpr int kMaxItems = 9;
    static constexpr const char* kDefaultTitle = "Place these items in order";

    frmInputOrder(ui::Desktop& desktop, DialogSettings& settings, std::string& orderAnswer);

    ui::Label& lblCounter;
    ui::Label& lblOrderString;
    std::array<ui::CheckBox*, kMaxItems> chk;
    std::array<ui::Label*, kMaxItems> lblOrder;
    ui::CommandButton& cmdReset;
    ui::CommandButton& cmdOK;

    // Shows the first captions.size() items (at most nine) with these captions.
    void setItems(const std::vector<std::string>& captions);
    int shownItems() const { return m_shown; }
    const std::string& orderString() const { return lblOrderString.caption(); }

protected:
    void layOutButtons(int innerWidth, int innerHeight) override;
    ui::Control& focusButton() override { return cmdReset; }

private:
    void loadWindow();
    void activateWindow();
    void itemClicked(int index);
    void reset();

    int m_shown { 0 };
    int m_counter { 0 };
    bool m_resetting { false };
    bool m_activated { false };
};

}
