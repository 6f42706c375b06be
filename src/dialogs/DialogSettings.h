#pragma once

// The process-wide values the dialogs share, held in one object that the
// program passes by reference: the window position table, the default dialog
// title, the last message (for $MSGBOX.TEXT), the prompt answer, the test
// folder the sounds come from, the 3D mode with its border colour, and the
// script hooks.

#include "dialogs/DialogHooks.h"
#include "dialogs/WindowPositions.h"
#include "ui/Color.h"

#include <string>

namespace kv::dialogs {

struct DialogSettings {
    WindowPositions positions;
    std::string dialogTitle;      // empty unless a script sets it
    std::string lastMessage;      // the last text shown by ShowMessageBox
    std::string promptAnswer { "NO" };
    std::string testFolder;       // where "msg.wav" and the other sounds are
    // The 3D mode and the shared border colour that the background window
    // sets; every window that loads in 3D mode shows its edge strips and
    // takes the border colour as its own.
    bool threeD { false };
    ui::Color borderColor { ui::colors::ButtonFace };
    DialogHooks* hooks { nullptr };  // null: no script

    DialogHooks& scriptHooks();
};

}
