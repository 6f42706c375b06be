#pragma once

// The script's reach into the client's windows by name: "setproperty" sets a
// property of a window, a control or a control-array element, "domethod"
// calls a method with up to six text arguments, and "GETPROPERTY(path)"
// reads a property as text. Paths are window "." control "." member; an
// empty control addresses the window itself, "opt[2]" an array element.
//
// A window that is not open is addressed through a stand-in: the window the
// client keeps between showings, loaded, or an unloaded one made for the
// purpose. What the script sets on a stand-in is kept and set again on the
// window of that name at its next load, so it holds at the next showing.

#include "base/Result.h"
#include "ui/Object.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::ui {
class Desktop;
class Form;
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
    // Makes, unloaded, a window of an internal name that is made afresh for
    // each showing; null for a name it does not make.
    using MakeStandIn = std::function<std::unique_ptr<ui::Form>(std::string_view)>;

    static constexpr int kMaxArguments = 6;

    FormObjectCommands(ui::Desktop& desktop, Expand expand, Show show, Open open = {}, MakeStandIn make = {});
    ~FormObjectCommands();
    FormObjectCommands(const FormObjectCommands&) = delete;
    FormObjectCommands& operator=(const FormObjectCommands&) = delete;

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
        bool standIn { false };  // addressed through a stand-in: the change is kept
    };
    base::Result<ui::Object*> resolve(Target& target);

    // A property set or a method called on a stand-in.
    struct Change {
        std::string control;
        int index { -1 };
        std::string member;
        bool method { false };
        std::string value;
        ui::MethodArgs args;
    };
    struct StandIn {
        std::unique_ptr<ui::Form> window;
        std::vector<Change> changes;
    };
    void keep(const Target& target, Change change);
    // The desktop's load hook: the kept changes go onto the window that loads.
    void windowLoaded(ui::Form& form);

    ui::Desktop& m_desktop;
    Expand m_expand;
    Show m_show;
    Open m_open;
    MakeStandIn m_make;
    std::map<std::string, StandIn, std::less<>> m_standIns;  // by internal name
};

}
