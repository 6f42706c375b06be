#include "ui/Form.h"

#include "ui/Backend.h"
#include "ui/CommandButton.h"
#include "ui/ComboBox.h"
#include "ui/Desktop.h"
#include "ui/KeyStroke.h"
#include "ui/Menu.h"
#include "ui/PropertyRows.h"
#include "ui/TextBox.h"

#include <algorithm>

namespace kv::ui {

namespace {

struct FrameSize {
    int side;     // pixels on each side
    int caption;  // pixels of the system caption
};

// Frame of each BorderStyle, in pixels.
constexpr FrameSize kFrames[] = {
    { 0, 0 },   // 0 none
    { 3, 19 },  // 1 fixed single
    { 4, 19 },  // 2 sizable
    { 3, 19 },  // 3 fixed dialog
    { 3, 16 },  // 4 fixed tool window
    { 4, 16 },  // 5 sizable tool window
};

FrameSize frameOf(int style) { return (style >= 0 && style <= 5) ? kFrames[style] : kFrames[0]; }

}

Form::Form(Desktop& desktop, std::string internalName, std::string scriptName)
    : m_desktop(&desktop), m_internalName(std::move(internalName)), m_scriptName(std::move(scriptName))
{
    m_desktop->formCreated(*this);
    methods().add("Show", 0, 1, [this](const MethodArgs& args) -> base::Result<std::string> {
        if (!args.empty() && base::valueOf(args[0]) == 1)
            showModal();
        else
            show();
        return std::string();
    });
    methods().add("Hide", 0, 0, [this](const MethodArgs&) -> base::Result<std::string> {
        hide();
        return std::string();
    });
    methods().add("Move", 1, 4, [this](const MethodArgs& args) -> base::Result<std::string> {
        int values[4] = { m_left, m_top, m_width, m_height };
        for (std::size_t i = 0; i < args.size(); ++i) {
            auto value = vb::toLong(args[i]);
            if (!value)
                return value.error();
            values[i] = *value;
        }
        move(values[0], values[1], values[2], values[3]);
        return std::string();
    });
    methods().add("SetFocus", 0, 0, [this](const MethodArgs&) -> base::Result<std::string> {
        if (!m_shown)
            return vberr::error(vberr::InvalidProcedureCall);
        activate();
        return std::string();
    });
    methods().add("Refresh", 0, 0, [this](const MethodArgs&) -> base::Result<std::string> {
        changed(Aspect::Content);
        return std::string();
    });
}

Form::~Form()
{
    if (m_loaded)
        dropPeers();
    if (m_shown)
        m_desktop->formHidden(*this);
    m_desktop->formDestroyed(*this);
}

// --- Controls ---------------------------------------------------------------

void Form::adopt(std::unique_ptr<Control> control)
{
    Control* added = control.get();
    m_controls.push_back(std::move(control));
    m_zOrder.push_back(added);
    if (m_loaded)
        added->setPeer(m_desktop->backend().createControlPeer(*added));
}

Control* Form::find(std::string_view name, int index) const
{
    for (const auto& control : m_controls) {
        if (control->index() == index && base::equalsNoCase(control->name(), name))
            return control.get();
    }
    return nullptr;
}

base::Result<Control*> Form::control(std::string_view name, int index) const
{
    if (Control* found = find(name, index))
        return found;
    bool anyArray = false;
    bool anyPlain = false;
    for (const auto& control : m_controls) {
        if (!base::equalsNoCase(control->name(), name))
            continue;
        (control->isArrayElement() ? anyArray : anyPlain) = true;
    }
    if (anyArray && index >= 0)
        return vberr::error(vberr::ElementMissing, std::to_string(index));
    if (anyArray)
        return vberr::error(vberr::WrongArguments);
    if (anyPlain)
        return vberr::error(vberr::NotAnArray);
    return vberr::error(vberr::ControlNotFound, name);
}

std::vector<Control*> Form::arrayElements(std::string_view name) const
{
    std::vector<Control*> elements;
    for (const auto& control : m_controls) {
        if (control->isArrayElement() && base::equalsNoCase(control->name(), name))
            elements.push_back(control.get());
    }
    std::sort(elements.begin(), elements.end(), [](Control* a, Control* b) { return a->index() < b->index(); });
    return elements;
}

base::Status Form::removeControl(Control& control)
{
    auto it = std::find_if(m_controls.begin(), m_controls.end(), [&](const auto& c) { return c.get() == &control; });
    if (it == m_controls.end())
        return vberr::failure(vberr::ControlNotFound, control.name());
    controlRemovedFromView(control);
    for (const auto& other : m_controls) {
        if (other->container() == &control)
            other->setContainer(control.container());
    }
    m_zOrder.erase(std::remove(m_zOrder.begin(), m_zOrder.end(), &control), m_zOrder.end());
    m_controls.erase(it);
    return {};
}

void Form::controlRemovedFromView(Control& control)
{
    if (!m_focus)
        return;
    for (Control* c = m_focus; c; c = c->container()) {
        if (c == &control) {
            // The focus leaves a hidden or disabled control for the next one.
            Control* old = m_focus;
            focusNext();
            if (m_focus == old)
                setFocusTo(nullptr);
            return;
        }
    }
}

void Form::raiseControl(Control& control, bool toFront)
{
    auto it = std::find(m_zOrder.begin(), m_zOrder.end(), &control);
    if (it == m_zOrder.end())
        return;
    m_zOrder.erase(it);
    if (toFront)
        m_zOrder.push_back(&control);
    else
        m_zOrder.insert(m_zOrder.begin(), &control);
    control.changed(Aspect::ZOrder);
}

void Form::clearDefaultExcept(CommandButton* keep)
{
    for (const auto& control : m_controls) {
        if (control.get() == keep || control->kind() != ControlKind::CommandButton)
            continue;
        auto* button = static_cast<CommandButton*>(control.get());
        if (button->isDefault())
            button->setDefault(false);
    }
}

// --- Geometry and appearance ------------------------------------------------

void Form::move(int left, int top, int width, int height)
{
    // Never larger than the screen can show: a window whose bottom lay off the
    // screen would hide its buttons (the layouts shrink their scrolling parts).
    // A size passed on unchanged (a move that keeps the size) keeps the design size.
    if (width != m_width)
        m_designWidth = std::max(0, width);
    if (height != m_height)
        m_designHeight = std::max(0, height);
    const Size screen = m_desktop->availableScreenSize();
    width = std::clamp(width, 0, std::max(0, screen.width));
    height = std::clamp(height, 0, std::max(0, screen.height));
    bool sized = width != m_width || height != m_height;
    if (!sized && left == m_left && top == m_top)
        return;
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    changed(Aspect::Geometry);
    if (sized && m_shown && onResize)
        onResize();
}

void Form::centreOnScreen()
{
    Point at = m_desktop->centredPosition({ m_width, m_height });
    moveTo(at.x, at.y);
}

int Form::frameWidth() const { return 2 * frameOf(m_borderStyle).side * kTwipsPerPixel; }

int Form::frameHeight() const
{
    FrameSize frame = frameOf(m_borderStyle);
    return (2 * frame.side + frame.caption) * kTwipsPerPixel;
}

int Form::scaleWidth() const { return std::max(0, m_width - frameWidth()); }

int Form::scaleHeight() const
{
    int menu = hasMenuBar() ? kMenuBarHeight : 0;
    return std::max(0, m_height - frameHeight() - menu);
}

bool Form::hasMenuBar() const
{
    for (const auto& control : m_controls) {
        if (control->kind() == ControlKind::Menu && !static_cast<const Menu&>(*control).parentMenu() && control->visible())
            return true;
    }
    return false;
}

void Form::setCaption(std::string caption)
{
    if (caption == m_caption)
        return;
    m_caption = std::move(caption);
    changed(Aspect::Text);
}

void Form::setBackColor(Color color)
{
    m_backColor = color;
    changed(Aspect::Colors);
}

void Form::setForeColor(Color color)
{
    m_foreColor = color;
    changed(Aspect::Colors);
}

void Form::setFont(const Font& font)
{
    m_font = font;
    changed(Aspect::Font);
}

void Form::setPicture(Picture picture)
{
    m_picture = std::move(picture);
    changed(Aspect::Picture);
}

void Form::setBorderStyle(int style)
{
    m_borderStyle = style;
    changed(Aspect::Style);
}

void Form::setMousePointer(MousePointer pointer)
{
    m_mousePointer = pointer;
    changed(Aspect::Pointer);
}

void Form::setEnabled(bool on)
{
    m_enabled = on;
    changed(Aspect::Enabled);
}

void Form::setWindowState(int state)
{
    m_windowState = state;
    changed(Aspect::Geometry);
}

// --- Lifecycle ----------------------------------------------------------------

void Form::createPeers()
{
    Backend& backend = m_desktop->backend();
    m_peer = backend.createFormPeer(*this);
    if (m_peer)
        m_peer->update(Aspect::All);
    for (const auto& control : m_controls)
        control->setPeer(backend.createControlPeer(*control));
}

void Form::dropPeers()
{
    for (const auto& control : m_controls)
        control->setPeer(nullptr);
    m_peer.reset();
}

void Form::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    createPeers();
    if (onLoad)
        onLoad();
    if (m_loaded && m_desktop->onFormLoaded)
        m_desktop->onFormLoaded(*this);
}

void Form::show()
{
    load();
    if (!m_loaded || m_shown)  // the Load handler may have unloaded the form
        return;
    m_shown = true;
    if (m_peer)
        m_peer->showWindow();
    m_desktop->formShown(*this);
    if (!m_resizedOnce) {
        m_resizedOnce = true;
        if (onResize)
            onResize();
    }
    if (!m_shown)
        return;
    activate();
    if (m_shown && !m_focus) {
        auto order = tabOrder();
        if (!order.empty())
            setFocusTo(order.front());
    }
}

void Form::showModal()
{
    show();
    if (!m_shown)
        return;
    ++m_modalDepth;
    m_desktop->modalStarted(*this);
    m_desktop->backend().runModalLoop(*this);
    m_desktop->modalEnded(*this);
    --m_modalDepth;
}

void Form::hideWindow()
{
    if (!m_shown)
        return;
    m_shown = false;
    if (m_peer)
        m_peer->hideWindow();
    m_desktop->formHidden(*this);
    if (m_modalDepth > 0)
        m_desktop->backend().endModalLoop(*this);
}

void Form::hide()
{
    hideWindow();
    m_desktop->activateNext();
}

bool Form::unload() { return unloadWith(0); }

bool Form::userClose() { return unloadWith(1); }

bool Form::unloadWith(int unloadMode)
{
    if (!m_loaded)
        return true;
    bool cancel = false;
    if (onQueryUnload)
        onQueryUnload(cancel, unloadMode);
    if (cancel)
        return false;
    if (onUnload)
        onUnload(cancel);
    if (cancel)
        return false;
    hideWindow();
    m_focus = nullptr;
    dropPeers();
    m_loaded = false;
    m_resizedOnce = false;
    // The window under it becomes active once this one is gone.
    m_desktop->activateNext();
    return true;
}

bool Form::isActive() const { return m_desktop->activeForm() == this; }

void Form::activate()
{
    if (!m_shown || isActive())
        return;
    Form* previous = m_desktop->activeForm();
    if (previous && previous->onDeactivate)
        previous->onDeactivate();
    m_desktop->formActivated(*this);
    if (m_peer)
        m_peer->activateWindow();
    if (onActivate)
        onActivate();
}

// --- Focus and keys -----------------------------------------------------------

std::vector<Control*> Form::tabOrder() const
{
    std::vector<Control*> order;
    for (const auto& control : m_controls) {
        if (control->canFocus() && control->tabStop() && control->isEffectivelyVisible() && control->isEffectivelyEnabled())
            order.push_back(control.get());
    }
    std::stable_sort(order.begin(), order.end(), [](Control* a, Control* b) { return a->tabIndex() < b->tabIndex(); });
    return order;
}

void Form::setFocusTo(Control* control)
{
    if (control == m_focus)
        return;
    Control* old = m_focus;
    m_focus = control;
    if (old)
        old->lostFocus();
    if (control && m_focus == control)
        control->gotFocus();
}

void Form::focusNext(bool backwards)
{
    auto order = tabOrder();
    if (order.empty())
        return;
    auto it = std::find(order.begin(), order.end(), m_focus);
    std::size_t at;
    if (it == order.end()) {
        // From a control outside the order: the first with a higher TabIndex.
        at = 0;
        if (m_focus) {
            while (at < order.size() && order[at]->tabIndex() <= m_focus->tabIndex())
                ++at;
            if (at == order.size())
                at = 0;
        }
        if (backwards)
            at = (at + order.size() - 1) % order.size();
    } else {
        std::size_t here = static_cast<std::size_t>(it - order.begin());
        at = backwards ? (here + order.size() - 1) % order.size() : (here + 1) % order.size();
    }
    setFocusTo(order[at]);
}

CommandButton* Form::defaultButton() const
{
    for (const auto& control : m_controls) {
        if (control->kind() != ControlKind::CommandButton)
            continue;
        auto* button = static_cast<CommandButton*>(control.get());
        if (button->isDefault() && button->isEffectivelyVisible() && button->isEffectivelyEnabled())
            return button;
    }
    return nullptr;
}

CommandButton* Form::cancelButton() const
{
    for (const auto& control : m_controls) {
        if (control->kind() != ControlKind::CommandButton)
            continue;
        auto* button = static_cast<CommandButton*>(control.get());
        if (button->isCancel() && button->isEffectivelyVisible() && button->isEffectivelyEnabled())
            return button;
    }
    return nullptr;
}

bool Form::keyDown(int keyCode, int shift)
{
    KeyEvent event { keyCode, shift };
    if (m_keyPreview && onKeyDown) {
        onKeyDown(event);
        if (event.keyCode == 0)
            return true;
    }
    if (m_focus) {
        m_focus->keyDown(event);
        if (event.keyCode == 0)
            return true;
    }
    keyCode = event.keyCode;
    if (keyCode == keys::Tab && (shift & (kCtrlMask | kAltMask)) == 0) {
        focusNext((shift & kShiftMask) != 0);
        return true;
    }
    if (keyCode == keys::Return && shift == 0) {
        if (m_focus && m_focus->kind() == ControlKind::CommandButton) {
            m_focus->userClick();
            return true;
        }
        if (m_focus && m_focus->kind() == ControlKind::TextBox && static_cast<TextBox*>(m_focus)->multiLine())
            return false;
        if (CommandButton* button = defaultButton()) {
            button->fireClick();  // the focus stays where it is
            return true;
        }
        return false;
    }
    if (keyCode == keys::Escape && shift == 0) {
        if (CommandButton* button = cancelButton()) {
            button->fireClick();
            return true;
        }
        return false;
    }
    if (keyCode == keys::Space && shift == 0 && m_focus
        && (m_focus->kind() == ControlKind::CommandButton || m_focus->kind() == ControlKind::CheckBox
            || m_focus->kind() == ControlKind::OptionButton)) {
        m_focus->userClick();
        return true;
    }
    if (handleMenuShortcut(keyCode, shift))
        return true;
    if ((shift & kAltMask) != 0 && keyCode >= '0' && keyCode <= 'Z')
        return handleAccessKey(static_cast<char>(keyCode));
    return false;
}

bool Form::handleMenuShortcut(int keyCode, int shift)
{
    // The key as menus write their shortcuts: "Ctrl+P", "Shift+F2", "F1".
    std::string name;
    if (shift & kCtrlMask)
        name += "Ctrl+";
    if (shift & kAltMask)
        name += "Alt+";
    if (shift & kShiftMask)
        name += "Shift+";
    if (keyCode >= keys::F1 && keyCode < keys::F1 + 12)
        name += "F" + std::to_string(keyCode - keys::F1 + 1);
    else if ((keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9'))
        name += static_cast<char>(keyCode);
    else
        return false;
    for (const auto& control : m_controls) {
        if (control->kind() != ControlKind::Menu)
            continue;
        auto* menu = static_cast<Menu*>(control.get());
        if (!menu->shortcut().empty() && base::equalsNoCase(menu->shortcut(), name) && menu->isEffectivelyVisible()
            && menu->isEffectivelyEnabled()) {
            menu->userClick();
            return true;
        }
    }
    return false;
}

bool Form::handleAccessKey(char key)
{
    auto order = tabOrder();
    for (const auto& owned : m_controls) {
        Control* control = owned.get();
        if (control->accessKey() != key || !control->isEffectivelyVisible() || !control->isEffectivelyEnabled())
            continue;
        switch (control->kind()) {
        case ControlKind::Label:
        case ControlKind::Frame: {
            // The focus goes to the next control in tab order after the label.
            for (Control* next : order) {
                if (next->tabIndex() > control->tabIndex()) {
                    setFocusTo(next);
                    return true;
                }
            }
            return true;
        }
        default:
            if (control->canFocus() || control->kind() == ControlKind::Menu) {
                control->userClick();
                if (control->kind() == ControlKind::Menu) {
                    auto* menu = static_cast<Menu*>(control);
                    if (!menu->parentMenu())
                        menu->openDropDown();
                }
                return true;
            }
        }
    }
    return false;
}

char Form::keyPress(char character)
{
    int ascii = static_cast<unsigned char>(character);
    if (m_keyPreview && onKeyPress) {
        onKeyPress(ascii);
        if (ascii == 0)
            return 0;
    }
    if (m_focus)
        m_focus->keyPress(ascii);
    return static_cast<char>(ascii);
}

void Form::keyUp(int keyCode, int shift)
{
    KeyEvent event { keyCode, shift };
    if (m_keyPreview && onKeyUp) {
        onKeyUp(event);
        if (event.keyCode == 0)
            return;
    }
    if (m_focus)
        m_focus->keyUp(event);
}

void Form::userKey(int keyCode, int shift, char character)
{
    if (!m_loaded || !m_enabled)
        return;
    // A character without a key of its own (key code 0) raises no KeyDown or KeyUp.
    bool used = keyCode != 0 && keyDown(keyCode, shift);
    if (used) {
        // A button, the focus or a handler took the key: no KeyPress, as on the
        // desktop; the release still goes to the (perhaps new) focused control.
        if (m_loaded)
            keyUp(keyCode, shift);
        return;
    }
    if (m_focus && m_focus->userNavigationKey(keyCode, shift))
        character = 0;
    if (character != 0 && (shift & (kCtrlMask | kAltMask)) == 0) {
        char left = keyPress(character);
        if (left != 0 && m_focus) {
            if (m_focus->kind() == ControlKind::TextBox) {
                static_cast<TextBox*>(m_focus)->typeCharacter(left);
            } else if (m_focus->kind() == ControlKind::ComboBox) {
                auto* combo = static_cast<ComboBox*>(m_focus);
                if (combo->style() != 2 && !combo->locked()) {
                    std::string text = combo->text();
                    if (left == '\b') {
                        if (!text.empty())
                            text.pop_back();
                    } else if (static_cast<unsigned char>(left) >= 32) {
                        text += left;
                    }
                    (void)combo->setText(text);
                }
            }
        }
    }
    if (keyCode != 0)
        keyUp(keyCode, shift);
}

void Form::userType(std::string_view text)
{
    // Each character as the keyboard gives it: its own key and Shift state, so
    // "#" or "%" is never taken for the End or Left key whose code equals it.
    for (char c : text) {
        const KeyStroke stroke = keyStrokeOf(c);
        userKey(stroke.keyCode, stroke.shift, c == '\n' ? '\r' : c);
    }
}

void Form::userClick()
{
    if (m_loaded && m_enabled && onClick)
        onClick();
}

void Form::userMouse(MouseAction action, const MouseEvent& event)
{
    if (!m_loaded || !m_enabled)
        return;
    auto& handler = action == MouseAction::Down ? onMouseDown : action == MouseAction::Up ? onMouseUp : onMouseMove;
    if (handler) {
        auto copy = handler;
        copy(event);
    }
}

// --- Title bar ------------------------------------------------------------------

void Form::startTitleBarDrag()
{
    ++m_dragCount;
    if (m_peer)
        m_peer->startSystemMove();
}

void Form::enableTitleBarDrag(Control& control)
{
    auto previous = control.onMouseDown;
    control.onMouseDown = [this, previous](const MouseEvent& event) {
        if (previous)
            previous(event);
        if (event.button == MouseButton::Left)
            startTitleBarDrag();
    };
}

// --- Backend and properties -----------------------------------------------------------

void Form::changed(Aspect aspect)
{
    if (m_peer)
        m_peer->update(aspect);
}

namespace {

PropertyRow formFontRow(std::string name, bool Font::*flag)
{
    return rows::boolean<Form>(std::move(name), [flag](const Form& f) { return f.font().*flag; },
                               [flag](Form& f, bool on) {
                                   Font font = f.font();
                                   font.*flag = on;
                                   f.setFont(font);
                               });
}

}

const PropertyTable& Form::properties() const
{
    static const PropertyTable table(nullptr, {
        rows::text<Form>("Name", &Form::internalName, nullptr),
        rows::text<Form>("Caption", &Form::caption, &Form::setCaption),
        rows::number<Form>("Left", &Form::left, &Form::setLeft),
        rows::number<Form>("Top", &Form::top, &Form::setTop),
        rows::number<Form>("Width", &Form::width, &Form::setWidth, 0),
        rows::number<Form>("Height", &Form::height, &Form::setHeight, 0),
        rows::number<Form>("ScaleWidth", &Form::scaleWidth, nullptr),
        rows::number<Form>("ScaleHeight", &Form::scaleHeight, nullptr),
        rows::color<Form>("BackColor", &Form::backColor, &Form::setBackColor),
        rows::color<Form>("ForeColor", &Form::foreColor, &Form::setForeColor),
        rows::boolean<Form>("Visible", &Form::isShown,
                            [](Form& f, bool on) {
                                if (on)
                                    f.show();
                                else
                                    f.hide();
                            }),
        rows::boolean<Form>("Enabled", &Form::enabled, &Form::setEnabled),
        rows::text<Form>("Tag", &Form::tag, &Form::setTag),
        rows::boolean<Form>("KeyPreview", &Form::keyPreview, &Form::setKeyPreview),
        rows::number<Form>("BorderStyle", &Form::borderStyle, nullptr),
        rows::number<Form>("WindowState", &Form::windowState, &Form::setWindowState, 0, 2),
        rows::number<Form>("MousePointer", [](const Form& f) { return static_cast<int>(f.mousePointer()); },
                           [](Form& f, int v) -> base::Status {
                               if (!((v >= 0 && v <= 15) || v == 98 || v == 99))
                                   return vberr::failure(vberr::InvalidPropertyValue);
                               f.setMousePointer(static_cast<MousePointer>(v));
                               return {};
                           }),
        rows::text<Form>("FontName", [](const Form& f) { return f.font().name; },
                         [](Form& f, std::string v) {
                             Font font = f.font();
                             font.name = base::trimSpaces(v);
                             f.setFont(font);
                         }),
        rows::real<Form>("FontSize", [](const Form& f) { return f.font().size; },
                         [](Form& f, double v) {
                             Font font = f.font();
                             font.size = v;
                             f.setFont(font);
                         },
                         1.0, 2160.0),
        formFontRow("FontBold", &Font::bold),
        formFontRow("FontItalic", &Font::italic),
        formFontRow("FontUnderline", &Font::underline),
        formFontRow("FontStrikethru", &Font::strikethrough),
        rows::custom("Picture",
                     [](const Object& o) -> base::Result<std::string> { return static_cast<const Form&>(o).picture().path(); },
                     [](Object& o, std::string_view v) -> base::Status {
                         auto& form = static_cast<Form&>(o);
                         std::string path = base::trimSpaces(v);
                         if (path.empty()) {
                             form.setPicture(Picture());
                             return {};
                         }
                         auto picture = form.desktop().backend().loadPicture(path);
                         if (!picture)
                             return picture.status();
                         form.setPicture(*picture);
                         return {};
                     }),
    });
    return table;
}

}
