#pragma once

// What the skinned button does, apart from the drawing itself: which look it
// shows, which events it raises to its host, its hover watch and its access key.
// A backend feeds it the pointer, mouse, focus and key input it receives and
// draws `look()` after every call; each input returns the events to raise, in order.

#include "ui/NineSlice.h"
#include "render/RgbColour.h"

#include <string>
#include <string_view>
#include <vector>

namespace kv::render {

enum class SkinButtonEvent {
    Click,
    KeyDown,
    KeyPress,
    KeyUp,
    MouseDown,
    MouseMove,  // only when the pointer enters
    MouseUp,
    MouseOut,   // when the pointer has left
};

using SkinButtonEvents = std::vector<SkinButtonEvent>;

class SkinButtonBehaviour {
public:
    // The period of the hover watch that notices the pointer leaving.
    static constexpr int kHoverWatchMilliseconds = 10;

    int state() const { return m_state; }
    bool enabled() const { return m_enabled; }
    const std::string& caption() const { return m_caption; }
    // 0 = ordinary button, 1 = default button (resting in the focused look).
    void setState(int state);
    void setEnabled(bool enabled);
    void setCaption(std::string caption);

    // The look to draw now, and the look the button rests in.
    ui::SkinLook look() const { return m_look; }
    ui::SkinLook restingLook() const;
    // Black when enabled, RGB 161, 161, 146 when disabled.
    RgbColour captionColour() const;

    // The access key, upper case; 0 when the caption has none. Taken once, from
    // the caption the button has when its properties are read.
    char accessKey() const { return m_accessKey; }
    void propertiesRead();

    bool hovered() const { return m_hovered; }
    bool hoverWatchRunning() const { return m_hoverWatch; }

    // Created, shown or resized: the resting look.
    void redraw();

    // The pointer moved over the button or its caption.
    SkinButtonEvents pointerMoved(bool leftButtonHeld);
    // A tick of the hover watch, with whether the pointer is inside the button's area.
    SkinButtonEvents hoverTick(bool pointerInside);
    SkinButtonEvents mouseDown();
    SkinButtonEvents mouseUp();
    SkinButtonEvents clicked();
    void focusIn();
    void focusOut();
    // The platform's access-key press.
    SkinButtonEvents accessKeyPressed();
    SkinButtonEvents keyDown();
    SkinButtonEvents keyPress();
    // A key released on the focused button; `character` is the key's character.
    SkinButtonEvents keyUp(char character);

private:
    int m_state { 0 };
    bool m_enabled { true };
    std::string m_caption;
    ui::SkinLook m_look { ui::SkinLook::Normal };
    bool m_hovered { false };
    bool m_hoverWatch { false };
    char m_accessKey { 0 };
    bool m_gotAccessKey { false };
};

// The access key of a caption: the character after the first single "&",
// upper case ("&&" stands for an "&" shown as such); 0 when there is none.
char accessKeyOf(std::string_view caption);

// The caption as shown: each single "&" removed, "&&" shown as "&".
std::string shownCaption(std::string_view caption);

// The caption label's place on a button of width x height: centred, in the button's units.
struct CaptionPlace {
    int left { 0 };
    int top { 0 };
};
CaptionPlace centredCaption(int width, int height, int labelWidth, int labelHeight);

}
