#pragma once

// The script's reach into the client's windows by name: "setproperty" sets a
// property of a window, a control or a control-array element, "domethod"
// calls a method with up to six text arguments, and "GETPROPERTY(path)"
// reads a property as text. Paths are window "." control "." member; an
// empty control addresses the window itself, "opt[2]" an array element.

#include "base/Result.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::ui {
class Desktop;
class Form;
class Object;
}

namespace kv::session {

class FormObjectCommands {
public:
    // Expands a text as the script language does.
    using Expand = std::function<std::string(std::string_view)>;
    // Shows a message box (message, title).
    using Show = std::function<void(const std::string&, const std::string&)>;
    // Creates and loads, without showing, the window of an internal name that
    // is not open; null when it cannot.
    using Open = std::function<ui::Form*(std::string_view)>;

    static constexpr int kMaxArguments = 6;

    FormObjectCommands(ui::Desktop& desktop, Expand expand, Show show, Open open = {});

    // The internal window name ("frmMain") of a script window name, case
    // ignored; nothing for a name that addresses no window.
    static std::optional<std::string> internalNameOf(std::string_view scriptName);

    // A whole script line beginning "setproperty" / "domethod". Failures are
    // shown in the message box; the outcome is returned for callers that care.
    base::Status SetProperty(const std::string& line);
    base::Status DoMethod(const std::string& line);
    // The text of an (already expanded) path, or "(--Err#:n)".
    std::string GetProperty(std::string_view path);

private:
    struct Target {
        std::string window;    // as written, trimmed
        std::string control;   // without its element number
        int index { -1 };
        std::string internalName;
    };
    base::Result<ui::Object*> resolve(Target& target);

    ui::Desktop& m_desktop;
    Expand m_expand;
    Show m_show;
    Open m_open;
};

}
