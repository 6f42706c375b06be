#include "ui/Control.h"

#include "ui/Backend.h"
#include "ui/Desktop.h"
#include "ui/Form.h"
#include "ui/PropertyRows.h"

namespace kv::ui {

Control::Control(Form& form, ControlKind kind, std::string name, int index)
    : m_form(&form), m_kind(kind), m_name(std::move(name)), m_index(index)
{
    methods().add("SetFocus", 0, 0, [this](const MethodArgs&) -> base::Result<std::string> {
        auto status = setFocus();
        if (!status)
            return status.error();
        return std::string();
    });
    methods().add("ZOrder", 0, 1, [this](const MethodArgs& args) -> base::Result<std::string> {
        int position = 0;
        if (!args.empty()) {
            auto value = vb::toLong(args[0]);
            if (!value)
                return value.error();
            position = *value;
        }
        zOrder(position);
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
    methods().add("Refresh", 0, 0, [this](const MethodArgs&) -> base::Result<std::string> {
        changed(Aspect::Content);
        return std::string();
    });
}

Control::~Control() = default;

std::string Control::displayName() const
{
    return m_index >= 0 ? m_name + "(" + std::to_string(m_index) + ")" : m_name;
}

void Control::setContainer(Control* container)
{
    m_container = container;
    changed(Aspect::Geometry);
}

Point Control::formPosition() const
{
    Point position { m_left, m_top };
    for (Control* c = m_container; c; c = c->container()) {
        position.x += c->left();
        position.y += c->top();
    }
    return position;
}

void Control::setLeft(int twips) { move(twips, m_top, m_width, m_height); }
void Control::setTop(int twips) { move(m_left, twips, m_width, m_height); }
void Control::setWidth(int twips) { move(m_left, m_top, twips, m_height); }
void Control::setHeight(int twips) { move(m_left, m_top, m_width, twips); }

void Control::move(int left, int top, int width, int height)
{
    if (width < 0)
        width = 0;
    if (height < 0)
        height = 0;
    if (left == m_left && top == m_top && width == m_width && height == m_height)
        return;
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    changed(Aspect::Geometry);
}

void Control::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    changed(Aspect::Visible);
    if (!visible)
        m_form->controlRemovedFromView(*this);
}

bool Control::isEffectivelyVisible() const
{
    for (const Control* c = this; c; c = c->container()) {
        if (!c->visible())
            return false;
    }
    return true;
}

void Control::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    changed(Aspect::Enabled);
    if (!enabled)
        m_form->controlRemovedFromView(*this);
}

bool Control::isEffectivelyEnabled() const
{
    for (const Control* c = this; c; c = c->container()) {
        if (!c->enabled())
            return false;
    }
    return m_form->enabled();
}

void Control::setToolTipText(std::string text)
{
    m_toolTip = std::move(text);
    changed(Aspect::ToolTip);
}

void Control::setMousePointer(MousePointer pointer)
{
    m_mousePointer = pointer;
    changed(Aspect::Pointer);
}

void Control::setMouseIcon(Picture icon)
{
    m_mouseIcon = std::move(icon);
    changed(Aspect::Pointer);
}

void Control::setFont(const Font& font)
{
    if (font == m_font)
        return;
    m_font = font;
    changed(Aspect::Font);
}

void Control::setForeColor(Color color)
{
    m_foreColor = color;
    changed(Aspect::Colors);
}

void Control::setBackColor(Color color)
{
    m_backColor = color;
    changed(Aspect::Colors);
}

void Control::setBackStyle(int style)
{
    m_backStyle = style;
    changed(Aspect::Colors);
}

void Control::setBorderStyle(int style)
{
    m_borderStyle = style;
    changed(Aspect::Style);
}

void Control::setAppearance(int appearance)
{
    m_appearance = appearance;
    changed(Aspect::Style);
}

bool Control::hasFocus() const { return m_form->focusedControl() == this; }

base::Status Control::setFocus()
{
    if (!canFocus() || !isEffectivelyVisible() || !isEffectivelyEnabled())
        return vberr::failure(vberr::InvalidProcedureCall);
    m_form->setFocusTo(this);
    return {};
}

void Control::zOrder(int position) { m_form->raiseControl(*this, position == 0); }

base::Result<Picture> Control::loadPicture(std::string_view path) const
{
    std::string trimmed = base::trimSpaces(path);
    if (trimmed.empty())
        return Picture();
    return m_form->desktop().backend().loadPicture(trimmed);
}

bool Control::userNavigationKey(int, int) { return false; }

std::string Control::accessibleName() const
{
    const auto captionOf = [](const Control& control) -> std::string {
        const base::Result<std::string> caption = control.getProperty("Caption");
        return caption ? base::trimSpaces(captionWithoutMarks(*caption)) : std::string();
    };
    if (std::string caption = captionOf(*this); !caption.empty())
        return caption;
    if (std::string tip = base::trimSpaces(m_toolTip); !tip.empty())
        return tip;
    const Control* before = nullptr;
    for (const Control* other : m_form->controls()) {
        if (other != this && other->kind() == ControlKind::Label && other->tabIndex() < tabIndex()
            && (!before || other->tabIndex() > before->tabIndex()))
            before = other;
    }
    if (before && before->tabIndex() == tabIndex() - 1)
        if (std::string caption = captionOf(*before); !caption.empty())
            return caption;
    return displayName();
}

char Control::accessKeyOf(std::string_view caption)
{
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        char c = caption[i + 1];
        return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    }
    return 0;
}

std::string Control::captionWithoutMarks(std::string_view caption)
{
    std::string shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) {
            shown += caption[i + 1] == '&' ? "&" : std::string(1, caption[i + 1]);
            ++i;
            continue;
        }
        if (caption[i] != '&')
            shown += caption[i];
    }
    return shown;
}

void Control::userClick()
{
    if (!isEffectivelyVisible() || !isEffectivelyEnabled())
        return;
    if (canFocus() && !hasFocus())
        m_form->setFocusTo(this);
    fireClick();
}

void Control::userDoubleClick()
{
    if (!isEffectivelyVisible() || !isEffectivelyEnabled())
        return;
    userClick();
    if (onDblClick)
        onDblClick();
}

void Control::userMouse(MouseAction action, const MouseEvent& event)
{
    if (!isEffectivelyVisible() || !isEffectivelyEnabled())
        return;
    switch (action) {
    case MouseAction::Down:
        if (canFocus() && !hasFocus())
            m_form->setFocusTo(this);
        if (onMouseDown)
            onMouseDown(event);
        break;
    case MouseAction::Up:
        if (onMouseUp)
            onMouseUp(event);
        break;
    case MouseAction::Move:
        if (onMouseMove)
            onMouseMove(event);
        break;
    }
}

base::Status Control::userSetText(std::string_view) { return vberr::failure(vberr::NotSupported); }

void Control::keyDown(KeyEvent& event)
{
    if (onKeyDown)
        onKeyDown(event);
}

void Control::keyPress(int& keyAscii)
{
    if (onKeyPress)
        onKeyPress(keyAscii);
}

void Control::keyUp(KeyEvent& event)
{
    if (onKeyUp)
        onKeyUp(event);
}

void Control::fireClick()
{
    if (onClick)
        onClick();
}

void Control::fireChange()
{
    if (onChange)
        onChange();
}

void Control::gotFocus()
{
    if (m_peer)
        m_peer->takeFocus();
    if (onGotFocus)
        onGotFocus();
}

void Control::lostFocus()
{
    if (onLostFocus)
        onLostFocus();
}

void Control::setPeer(std::unique_ptr<ControlPeer> peer)
{
    m_peer = std::move(peer);
    if (m_peer)
        m_peer->update(Aspect::All);
}

void Control::changed(Aspect aspect)
{
    stateChanged(aspect);
    if (m_peer)
        m_peer->update(aspect);
}

namespace {

PropertyRow fontRow(std::string name, bool Font::*flag)
{
    return rows::boolean<Control>(std::move(name), [flag](const Control& c) { return c.font().*flag; },
                                  [flag](Control& c, bool on) {
                                      Font font = c.font();
                                      font.*flag = on;
                                      c.setFont(font);
                                  });
}

PropertyRow fontNameRow(std::string name)
{
    return rows::text<Control>(std::move(name), [](const Control& c) { return c.font().name; },
                               [](Control& c, std::string value) -> base::Status {
                                   std::string trimmed = base::trimSpaces(value);
                                   if (trimmed.empty())
                                       return vberr::failure(vberr::InvalidPropertyValue);
                                   Font font = c.font();
                                   font.name = trimmed;
                                   c.setFont(font);
                                   return {};
                               });
}

PropertyRow fontSizeRow(std::string name)
{
    return rows::real<Control>(std::move(name), [](const Control& c) { return c.font().size; },
                               [](Control& c, double size) {
                                   Font font = c.font();
                                   font.size = size;
                                   c.setFont(font);
                               },
                               1.0, 2160.0);
}

bool validPointer(int value) { return (value >= 0 && value <= 15) || value == 98 || value == 99; }

}

const PropertyTable& Control::basicProperties()
{
    static const PropertyTable table(nullptr, {
        rows::text<Control>("Name", [](const Control& c) { return c.name(); }, nullptr),
        rows::custom("Index",
                     [](const Object& o) -> base::Result<std::string> {
                         const auto& c = static_cast<const Control&>(o);
                         if (!c.isArrayElement())
                             return vberr::error(vberr::NotAnArray);
                         return std::to_string(c.index());
                     },
                     nullptr),
        rows::text<Control>("Tag", &Control::tag, [](Control& c, std::string v) { c.setTag(std::move(v)); }),
        rows::text<Control>("Parent", [](const Control& c) { return c.form().internalName(); }, nullptr),
    });
    return table;
}

const PropertyTable& Control::visualProperties()
{
    static const PropertyTable table(&basicProperties(), {
        rows::number<Control>("Left", &Control::left, &Control::setLeft),
        rows::number<Control>("Top", &Control::top, &Control::setTop),
        rows::number<Control>("Width", &Control::width, &Control::setWidth, 0),
        rows::number<Control>("Height", &Control::height, &Control::setHeight, 0),
        rows::boolean<Control>("Visible", &Control::visible, &Control::setVisible),
        rows::boolean<Control>("Enabled", &Control::enabled, &Control::setEnabled),
        rows::text<Control>("ToolTipText", &Control::toolTipText, &Control::setToolTipText),
        rows::number<Control>("MousePointer", [](const Control& c) { return static_cast<int>(c.mousePointer()); },
                              [](Control& c, int v) -> base::Status {
                                  if (!validPointer(v))
                                      return vberr::failure(vberr::InvalidPropertyValue);
                                  c.setMousePointer(static_cast<MousePointer>(v));
                                  return {};
                              }),
        rows::custom("MouseIcon",
                     [](const Object& o) -> base::Result<std::string> { return static_cast<const Control&>(o).mouseIcon().path(); },
                     [](Object& o, std::string_view v) -> base::Status {
                         auto& c = static_cast<Control&>(o);
                         auto picture = c.loadPicture(v);
                         if (!picture)
                             return picture.status();
                         c.setMouseIcon(*picture);
                         return {};
                     }),
        fontNameRow("Font"),
        fontNameRow("FontName"),
        fontNameRow("Font.Name"),
        fontSizeRow("FontSize"),
        fontSizeRow("Font.Size"),
        fontRow("FontBold", &Font::bold),
        fontRow("Font.Bold", &Font::bold),
        fontRow("FontItalic", &Font::italic),
        fontRow("Font.Italic", &Font::italic),
        fontRow("FontUnderline", &Font::underline),
        fontRow("Font.Underline", &Font::underline),
        fontRow("FontStrikethru", &Font::strikethrough),
        fontRow("Font.Strikethrough", &Font::strikethrough),
        fontRow("Font.Strikethru", &Font::strikethrough),
        rows::color<Control>("ForeColor", &Control::foreColor, &Control::setForeColor),
        rows::color<Control>("BackColor", &Control::backColor, &Control::setBackColor),
        rows::number<Control>("BackStyle", &Control::backStyle, &Control::setBackStyle, 0, 1),
        rows::number<Control>("BorderStyle", &Control::borderStyle, &Control::setBorderStyle, 0, 6),
        rows::number<Control>("Appearance", &Control::appearance, &Control::setAppearance, 0, 1),
        rows::number<Control>("TabIndex", &Control::tabIndex, &Control::setTabIndex, 0, 32767),
        rows::boolean<Control>("TabStop", &Control::tabStop, &Control::setTabStop),
        rows::text<Control>("Container",
                            [](const Control& c) { return c.container() ? c.container()->displayName() : c.form().internalName(); },
                            nullptr),
    });
    return table;
}

const PropertyTable& Control::properties() const { return visualProperties(); }

}
