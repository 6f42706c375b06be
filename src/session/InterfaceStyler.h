#pragma once

// The windows' side of the script's "initialize" blocks: which parts of
// each window of the client a key restyles. A window hands itself over as it
// loads (the score report as it becomes active); the table of windows says
// which controls are its body text, body background, title text and title
// bar and where its caption goes. The main window also runs each block line
// as a statement first, and the background window takes its 3D mode and
// border colour from anywhere in the script.

#include <initializer_list>
#include <string>
#include <string_view>

namespace kv::ui {
class Form;
}

namespace kv::session {

class Session;
class frmMain;

class InterfaceStyler {
public:
    explicit InterfaceStyler(Session& session);

    // Applies the blocks to `form`; `keys` may name the window's own prefix
    // ("correct." or "incorrect." for the feedback window).
    void apply(ui::Form& form, std::initializer_list<std::string_view> keys);

private:
    void applyWindow(ui::Form& form, std::string_view prefix);
    void applyMainWindow(frmMain& main);
    void applyBackground();
    std::string expand(std::string_view text) const;

    Session& m_session;
};

}
