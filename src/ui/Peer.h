#pragma once

// What a backend attaches to a form or control to show it. The model (Form,
// Control and its kinds) holds every value; a peer reads them when told that
// an aspect changed. Peers call back into the model with the user's input
// (Control::userClick, Form::keyDown, ...).

namespace kv::ui {

// Which part of a control's or form's state changed.
enum class Aspect {
    All,        // everything (just created, or several things at once)
    Geometry,   // Left, Top, Width, Height (forms: position and size)
    Visible,
    Enabled,
    Text,       // Caption or Text
    Font,
    Colors,     // BackColor, ForeColor, BorderColor, FillColor, BackStyle
    Value,      // Value, ListIndex, selection of a list
    Items,      // the items of a list, columns, panels, buttons
    Picture,
    Pointer,    // MousePointer, MouseIcon
    ToolTip,
    Style,      // Alignment, BorderStyle, Style, MultiLine, ScrollBars, PasswordChar, Shape...
    ZOrder,
    Content,    // the display list of a picture box, or an owner-drawn control's painting
    Timer,      // a timer's Enabled or Interval
    Navigation, // a web browser was told to navigate or to load a document
    Page,       // a web browser has page requests waiting (takePageRequests)
    DropDown,   // a menu bar title was opened from the keyboard: show its drop-down
};

class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    virtual void update(Aspect aspect) = 0;
    // The runtime moved the focus to this control.
    virtual void takeFocus() { }
};

class FormPeer {
public:
    virtual ~FormPeer() = default;
    virtual void update(Aspect aspect) = 0;
    // The form became shown / hidden (Form::isShown changed).
    virtual void showWindow() = 0;
    virtual void hideWindow() = 0;
    // Bring the window to the front and make it the active window.
    virtual void activateWindow() { }
    // Start moving the window with the mouse, as the system's title bar would.
    virtual void startSystemMove() { }
};

}
