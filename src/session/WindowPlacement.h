#pragma once

// Where the client's own windows open: a size stored for the window's
// family in the position table replaces the designed one; a stored top or
// left (not both 0) places it, otherwise it is centred on the screen.

#include <string_view>

namespace kv::ui {
class Form;
}

namespace kv::dialogs {
struct DialogSettings;
}

namespace kv::session {

void placeWindow(ui::Form& form, const dialogs::DialogSettings& settings, std::string_view family);

}
