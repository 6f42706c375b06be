#pragma once

// A control of a form: a named element (or an element of a control array)
// with the properties every visual control shares. Kinds derive from it and
// add their own state, property table and events. The state lives here; a
// backend peer shows it. Geometry is in twips relative to the container
// (the form, or a container control such as a picture box or frame).

#include "ui/Color.h"
#include "ui/Events.h"
#include "ui/Font.h"
#include "ui/Geometry.h"
#include "ui/Object.h"
#include "ui/Peer.h"
#include "ui/Picture.h"

#include <functional>
#include <memory>
#include <string>

namespace kv::ui {

class Form;

enum class ControlKind {
    Label, TextBox, CheckBox, OptionButton, CommandButton, ComboBox, ListBox, PictureBox,
    Image, Shape, Line, ScrollBar, Timer, ListView, Slider, Menu, Toolbar, StatusBar,
    WebBrowser, Frame, OwnerDrawn,
};

class Control : public Object {
public:
    Control(Form& form, ControlKind kind, std::string name, int index);
    ~Control() override;

    ControlKind kind() const { return m_kind; }
    Form& form() const { return *m_form; }
    const std::string& name() const { return m_name; }
    int index() const { return m_index; }  // -1 when not an element of a control array
    bool isArrayElement() const { return m_index >= 0; }
    // "cmdOK" or "opt(3)".
    std::string displayName() const;
    // What a screen reader calls the control: its caption (without the access
    // key's mark), else its tool tip, else the caption of the label just
    // before it in tab order, else its name.
    std::string accessibleName() const;

    // The control this one sits in (a picture box, frame or owner-drawn panel); null: the form.
    Control* container() const { return m_container; }
    void setContainer(Control* container);
    // Position on the form's client area (container offsets added).
    Point formPosition() const;

    // Geometry
    Rect geometry() const { return { m_left, m_top, m_width, m_height }; }
    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    void move(int left, int top, int width, int height);
    virtual void move(int left, int top) { move(left, top, m_width, m_height); }

    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    // Shown on screen: visible itself and every container and the form shown.
    bool isEffectivelyVisible() const;
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isEffectivelyEnabled() const;

    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    const std::string& toolTipText() const { return m_toolTip; }
    void setToolTipText(std::string text);
    MousePointer mousePointer() const { return m_mousePointer; }
    void setMousePointer(MousePointer pointer);
    const Picture& mouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(Picture icon);

    const Font& font() const { return m_font; }
    void setFont(const Font& font);
    Color foreColor() const { return m_foreColor; }
    void setForeColor(Color color);
    Color backColor() const { return m_backColor; }
    void setBackColor(Color color);
    int backStyle() const { return m_backStyle; }  // 0 transparent, 1 opaque
    void setBackStyle(int style);
    int borderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    int appearance() const { return m_appearance; }  // 0 flat, 1 3D
    void setAppearance(int appearance);

    // Focus order
    int tabIndex() const { return m_tabIndex; }
    void setTabIndex(int index) { m_tabIndex = index; }
    bool tabStop() const { return m_tabStop; }
    void setTabStop(bool stop) { m_tabStop = stop; }
    // Whether this kind can hold the focus at all (labels, images, shapes cannot).
    virtual bool canFocus() const { return false; }
    bool hasFocus() const;
    // SetFocus: moves the focus here (fires LostFocus on the old, GotFocus here).
    base::Status setFocus();

    // Z-order among its siblings: 0 front, 1 back (ZOrder method).
    void zOrder(int position = 0);

    // The access key of the caption ("&Yes" -> 'Y'), 0 when none.
    virtual char accessKey() const { return 0; }
    // The upper-case letter after the first single "&" ("&&" is a literal "&").
    static char accessKeyOf(std::string_view caption);
    // The caption as shown: single "&" removed, "&&" shown as "&".
    static std::string captionWithoutMarks(std::string_view caption);

    // Loads a picture for a Picture-like property: an empty path gives no
    // picture; errors 53 (no file) and 481 (not a picture).
    base::Result<Picture> loadPicture(std::string_view path) const;

    // Keys a user gives that the control itself handles when no handler or
    // form rule used them (headless and the driver: arrows in lists, Home/End
    // in text). Gives true when used. Backends with native widgets leave this
    // to the widget.
    virtual bool userNavigationKey(int keyCode, int shift);

    // Input as a user gives it. Backends and the driver call these; they fire
    // the same events a user's action fires, and do nothing on a disabled or
    // hidden control.
    virtual void userClick();
    virtual void userDoubleClick();
    virtual void userMouse(MouseAction action, const MouseEvent& event);
    // A text typed or chosen by the user (text box, combo box): kinds that take text override.
    virtual base::Status userSetText(std::string_view text);

    // Events. Handlers are set by the form that owns the control.
    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void(const MouseEvent&)> onMouseDown;
    std::function<void(const MouseEvent&)> onMouseUp;
    std::function<void(const MouseEvent&)> onMouseMove;
    std::function<void(KeyEvent&)> onKeyDown;
    std::function<void(int& keyAscii)> onKeyPress;  // set keyAscii to 0 to discard the character
    std::function<void(KeyEvent&)> onKeyUp;
    std::function<void()> onChange;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;

    // Key events of the focused control, called by the form (Form::keyDown,
    // keyPress, keyUp). The defaults raise onKeyDown / onKeyPress / onKeyUp;
    // kinds may override (a handler or kind sets keyCode / keyAscii to 0 to
    // swallow the key).
    virtual void keyDown(KeyEvent& event);
    virtual void keyPress(int& keyAscii);
    virtual void keyUp(KeyEvent& event);

    // Raising events (kinds and the form call these).
    void fireClick();
    void fireChange();

    // The backend's peer (null while the form is not loaded or under no backend).
    ControlPeer* peer() const { return m_peer.get(); }
    void setPeer(std::unique_ptr<ControlPeer> peer);
    // Tells the peer that an aspect changed.
    void changed(Aspect aspect);

    const PropertyTable& properties() const override;
    // Property rows every visual control shares (geometry, Visible, Enabled,
    // Tag, ToolTipText, fonts, colours, MousePointer...). Kinds build on it.
    static const PropertyTable& visualProperties();
    // Rows of every control (Name, Index, Tag, Parent).
    static const PropertyTable& basicProperties();

protected:
    // Told of every change before the peer is (kinds keep derived state in step).
    virtual void stateChanged(Aspect) { }

    // Called by the focus logic of the form.
    friend class Form;
    virtual void gotFocus();
    virtual void lostFocus();

private:
    Form* m_form;
    ControlKind m_kind;
    std::string m_name;
    int m_index { -1 };
    Control* m_container { nullptr };
    int m_left { 0 };
    int m_top { 0 };
    int m_width { 1200 };
    int m_height { 375 };
    bool m_visible { true };
    bool m_enabled { true };
    std::string m_tag;
    std::string m_toolTip;
    MousePointer m_mousePointer { MousePointer::Default };
    Picture m_mouseIcon;
    Font m_font;
    Color m_foreColor { colors::ButtonText };
    Color m_backColor { colors::ButtonFace };
    int m_backStyle { 1 };
    int m_borderStyle { 0 };
    int m_appearance { 1 };
    int m_tabIndex { 0 };
    bool m_tabStop { true };
    std::unique_ptr<ControlPeer> m_peer;
};

}
