#pragma once

// The skinned command button `xpcmdbutton`: draws one of five looks of its
// skin by nine-slice scaling, with a centred caption; raises Click, the key
// and mouse events, and MouseOut when the pointer has left.

#include "ui/PointerWatcher.h"
#include "render/SkinButtonBehaviour.h"
#include "ui/OwnerDrawnControl.h"

#include <functional>

namespace kv::render {

class SkinButton : public ui::OwnerDrawnControl, public ui::PointerWatcher {
public:
    SkinButton(ui::Form& form, std::string name, int index = -1);

    int state() const { return m_behaviour.state(); }
    void setState(int state);
    const std::string& caption() const { return m_behaviour.caption(); }
    // Re-centres the caption; the first caption with an access key gives the key.
    void setCaption(std::string caption);
    ui::SkinLook look();
    char accessKey() const override { return m_behaviour.accessKey(); }

    // Enter pressed on the focused button clicks it, as Space does once released
    // (the keys of a push button); the host sees KeyDown first and may take the key.
    void keyDown(ui::KeyEvent& event) override;
    // A key released while the button has the focus: its access key clicks it, then KeyUp is raised.
    void keyUp(ui::KeyEvent& event) override;

    std::function<void()> onMouseOut;

    void paint(ui::Surface& surface) override;
    void userMouse(ui::MouseAction action, const ui::MouseEvent& event) override;
    void userClick() override;

    int pointerWatchInterval() const override;
    void pointerWatch(bool pointerInside) override;

    const ui::PropertyTable& properties() const override;
    std::string typeName() const override { return "xpcmdbutton"; }

protected:
    void gotFocus() override;
    void lostFocus() override;

private:
    bool acceptsInput();
    void raise(const SkinButtonEvents& events, const ui::MouseEvent& mouse);

    SkinButtonBehaviour m_behaviour;
    bool m_spaceDown { false };  // Space went down on this button: its release clicks
};

}
