#pragma once

// A window: a named set of controls with VB-style properties in twips, its
// events (Load, Activate, Deactivate, Resize, QueryUnload, Unload) and the
// focus, default and cancel buttons, access keys and title-bar dragging that
// every window of the programs shares.
//
// Lifecycle: constructed (controls created, nothing shown) -> load() (the
// backend's peers are created, Load fires) -> show() or showModal() ->
// hide() (stays loaded) or unload() (peers dropped; loading again starts
// afresh with Load). showModal() returns when the form is hidden or
// unloaded; modal forms nest.

#include "ui/Color.h"
#include "ui/Control.h"
#include "ui/Events.h"
#include "ui/Font.h"
#include "ui/Geometry.h"
#include "ui/Object.h"
#include "ui/Peer.h"
#include "ui/Picture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kv::ui {

class Desktop;
class CommandButton;

class Form : public Object {
public:
    // `internalName` is the window's own name ("frmaMsgBox"), `scriptName` the
    // name scripts and drive scripts use ("msgbox").
    Form(Desktop& desktop, std::string internalName, std::string scriptName);
    ~Form() override;

    Desktop& desktop() const { return *m_desktop; }
    const std::string& internalName() const { return m_internalName; }
    const std::string& scriptName() const { return m_scriptName; }

    // --- Controls -------------------------------------------------------
    // Creates a control of kind T owned by the form: add<Label>("lblTitle"),
    // add<Label>("lbl3D", 2) for an array element, add<ScrollBar>("vs", ScrollBar::Orientation::Vertical).
    template<typename T, typename... Args>
    T& add(Args&&... args)
    {
        auto control = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& added = *control;
        adopt(std::move(control));
        return added;
    }
    // The control `name` (case ignored) or element `index` of the array `name`; null when absent.
    Control* find(std::string_view name, int index = -1) const;
    // As find, with the error of the Basic heritage when absent: 730 no such
    // control, 340 no such element, 343 an index given for a plain control,
    // 450 an array named without an index.
    base::Result<Control*> control(std::string_view name, int index = -1) const;
    template<typename T>
    T* findAs(std::string_view name, int index = -1) const { return dynamic_cast<T*>(find(name, index)); }
    // Every control, back to front (drawing order).
    const std::vector<Control*>& controls() const { return m_zOrder; }
    // The elements of array `name`, by index.
    std::vector<Control*> arrayElements(std::string_view name) const;
    // Unload of an array element created at run time.
    base::Status removeControl(Control& control);

    // --- Geometry and appearance -----------------------------------------
    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // The size the form's layout was made for: what move last asked for
    // before it was limited to the screen (a window of that size scrolls
    // where the backend can). The same as the size when it fits.
    Size designSize() const { return { m_designWidth, m_designHeight }; }
    void setLeft(int twips) { move(twips, m_top, m_width, m_height); }
    void setTop(int twips) { move(m_left, twips, m_width, m_height); }
    void setWidth(int twips) { move(m_left, m_top, twips, m_height); }
    void setHeight(int twips) { move(m_left, m_top, m_width, twips); }
    // Moves and sizes; a size change of a shown form fires Resize.
    void move(int left, int top, int width, int height);
    void moveTo(int left, int top) { move(left, top, m_width, m_height); }
    // Places the form centred on the screen: left = (screen width - width) / 2, top likewise, whole twips.
    void centreOnScreen();
    // Inner size: the outer size less the frame of BorderStyle (none for 0)
    // and, when the form has a visible top-level menu, the menu bar (300 twips).
    int scaleWidth() const;
    int scaleHeight() const;
    static constexpr int kMenuBarHeight = 300;
    bool hasMenuBar() const;
    // The frame of BorderStyle alone (borders and system caption, no menu
    // bar), in twips: what the outer size holds beyond the client area. A
    // backend whose window system draws the frame itself gives its window's
    // client area the outer size less these.
    int frameWidth() const;
    int frameHeight() const;

    const std::string& caption() const { return m_caption; }
    void setCaption(std::string caption);
    Color backColor() const { return m_backColor; }
    void setBackColor(Color color);
    Color foreColor() const { return m_foreColor; }
    void setForeColor(Color color);
    const Font& font() const { return m_font; }
    void setFont(const Font& font);
    const Picture& picture() const { return m_picture; }
    void setPicture(Picture picture);
    // 0 none (the programs' own borderless windows), 1 fixed single, 2 sizable,
    // 3 fixed dialog, 4 fixed tool window, 5 sizable tool window.
    int borderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    MousePointer mousePointer() const { return m_mousePointer; }
    void setMousePointer(MousePointer pointer);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on) { m_keyPreview = on; }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    // 0 normal, 1 minimised, 2 maximised.
    int windowState() const { return m_windowState; }
    void setWindowState(int state);

    // --- Lifecycle -------------------------------------------------------
    bool isLoaded() const { return m_loaded; }
    bool isShown() const { return m_shown; }
    bool isModal() const { return m_modalDepth > 0; }
    // Creates the peers and fires Load (once per loading).
    void load();
    // Shows modelessly and activates (loads first). First showing fires Resize, then Activate.
    void show();
    // Shows modally and returns when the form is hidden or unloaded.
    void showModal();
    void hide();
    // Unloads: QueryUnload and Unload may cancel (false). Ends a modal showing.
    bool unload();
    // The user asked to close the window (close box, Alt+F4): as unload, with
    // QueryUnload told unloadMode 1. Backends call this from their close event.
    bool userClose();
    bool isActive() const;
    // Makes the shown form the active one (fires Deactivate on the old, Activate here).
    void activate();

    // --- Focus and keys --------------------------------------------------
    Control* focusedControl() const { return m_focus; }
    // Moves the focus (LostFocus on the old, GotFocus on the new); null clears it.
    void setFocusTo(Control* control);
    // Tab / Shift+Tab: the next focusable control in TabIndex order.
    void focusNext(bool backwards = false);
    CommandButton* defaultButton() const;
    CommandButton* cancelButton() const;

    // Keys from the user (backends call these in this order: keyDown, keyPress
    // for a character, keyUp). keyDown fires KeyDown (form first with
    // KeyPreview, then the focused control) and then handles Tab, Enter (the
    // focused button, else the default button; not in a multi-line text box),
    // Escape (the cancel button) and Alt+letter (access keys). Gives true when
    // the key was used up. keyPress fires KeyPress and gives the character
    // that remains (0 when discarded).
    bool keyDown(int keyCode, int shift);
    char keyPress(char character);
    void keyUp(int keyCode, int shift);
    // A whole key as a user types it, for the headless backend and the
    // driver: keyDown, keyPress (a surviving character is typed into the
    // focused text box or combo box), keyUp.
    void userKey(int keyCode, int shift, char character = 0);
    // Each character of `text` as userKey.
    void userType(std::string_view text);
    // A click on the form's own background.
    void userClick();
    // The mouse on the form's own background (twips from the inner top left).
    void userMouse(MouseAction action, const MouseEvent& event);

    // --- Title bar -------------------------------------------------------
    // Starts moving the window with the mouse as the system's title bar would.
    void startTitleBarDrag();
    // Makes a left mouse press on `control` start a title-bar drag.
    void enableTitleBarDrag(Control& control);
    int titleBarDragCount() const { return m_dragCount; }  // for tests

    // --- Events -----------------------------------------------------------
    std::function<void()> onLoad;
    std::function<void()> onActivate;
    std::function<void()> onDeactivate;
    std::function<void()> onResize;
    // unloadMode 0: closed by the program (Unload), 1: by the user (close box).
    std::function<void(bool& cancel, int unloadMode)> onQueryUnload;
    std::function<void(bool& cancel)> onUnload;
    std::function<void()> onClick;
    std::function<void(const MouseEvent&)> onMouseDown;
    std::function<void(const MouseEvent&)> onMouseUp;
    std::function<void(const MouseEvent&)> onMouseMove;
    std::function<void(KeyEvent&)> onKeyDown;
    std::function<void(int& keyAscii)> onKeyPress;
    std::function<void(KeyEvent&)> onKeyUp;

    // --- Backend ----------------------------------------------------------
    FormPeer* peer() const { return m_peer.get(); }
    void changed(Aspect aspect);

    const PropertyTable& properties() const override;
    std::string typeName() const override { return m_internalName; }

    // Called by Control (focus and z-order bookkeeping).
    void controlRemovedFromView(Control& control);
    void raiseControl(Control& control, bool toFront);
    void clearDefaultExcept(CommandButton* keep);

private:
    void adopt(std::unique_ptr<Control> control);
    void createPeers();
    void dropPeers();
    void hideWindow();
    bool unloadWith(int unloadMode);
    bool handleAccessKey(char key);
    bool handleMenuShortcut(int keyCode, int shift);
    std::vector<Control*> tabOrder() const;

    Desktop* m_desktop;
    std::string m_internalName;
    std::string m_scriptName;
    std::vector<std::unique_ptr<Control>> m_controls;  // creation order
    std::vector<Control*> m_zOrder;                    // back to front
    int m_left { 0 };
    int m_top { 0 };
    int m_width { 4800 };
    int m_height { 3600 };
    int m_designWidth { 4800 };
    int m_designHeight { 3600 };
    std::string m_caption;
    Color m_backColor { colors::ButtonFace };
    Color m_foreColor { colors::ButtonText };
    Font m_font;
    Picture m_picture;
    int m_borderStyle { 0 };
    MousePointer m_mousePointer { MousePointer::Default };
    bool m_enabled { true };
    bool m_keyPreview { false };
    std::string m_tag;
    int m_windowState { 0 };
    bool m_loaded { false };
    bool m_shown { false };
    bool m_resizedOnce { false };
    int m_modalDepth { 0 };
    Control* m_focus { nullptr };
    int m_dragCount { 0 };
    std::unique_ptr<FormPeer> m_peer;
};

}
