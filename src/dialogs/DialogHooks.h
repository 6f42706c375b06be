#pragma once

// Where the test script reaches into the dialogs: the interface properties
// applied when a window loads, and the window's own script handlers (load,
// resize, event timer). The dialogs call these hooks; the script module
// fills them. The default does nothing (no script).

#include <initializer_list>
#include <string_view>

namespace kv::ui {
class Form;
}

namespace kv::dialogs {

enum class WindowHandler { Load, Resize, EventTimer };

class DialogHooks {
public:
    virtual ~DialogHooks() = default;

    // Applies the script's interface properties under `keys` ("app.", "msgbox.") to `form`.
    virtual void applyInterfaceProperties(ui::Form& form, std::initializer_list<std::string_view> keys)
    {
        (void)form;
        (void)keys;
    }
    // Runs the script's handler of `which` for the window named `scriptName`;
    // gives true when the handler held the line "defaultresponse off".
    virtual bool runWindowHandler(ui::Form& form, std::string_view scriptName, WindowHandler which)
    {
        (void)form;
        (void)scriptName;
        (void)which;
        return false;
    }
};

}
