#include "render/SkinButton.h"

#include "ui/SkinArtwork.h"
#include "ui/SkinPainter.h"
#include "ui/VbError.h"
#include "ui/VbValue.h"

namespace kv::render {

using ui::Object;
using ui::PropertyTable;

SkinButton::SkinButton(ui::Form& form, std::string name, int index)
    : ui::OwnerDrawnControl(form, name, index)
{
    setFocusable(true);
    m_behaviour.setCaption(std::move(name));
    m_behaviour.redraw();
}

void SkinButton::setState(int state)
{
    m_behaviour.setState(state);
    invalidate();
}

void SkinButton::setCaption(std::string caption)
{
    m_behaviour.setCaption(std::move(caption));
    m_behaviour.propertiesRead();
    changed(ui::Aspect::Text);
    invalidate();
}

ui::SkinLook SkinButton::look()
{
    acceptsInput();
    return m_behaviour.look();
}

bool SkinButton::acceptsInput()
{
    const bool enabled = isEffectivelyEnabled();
    if (enabled != m_behaviour.enabled())
        m_behaviour.setEnabled(enabled);
    return enabled && isEffectivelyVisible();
}

void SkinButton::raise(const SkinButtonEvents& events, const ui::MouseEvent& mouse)
{
    for (SkinButtonEvent event : events) {
        switch (event) {
        case SkinButtonEvent::Click:
            fireClick();
            break;
        case SkinButtonEvent::MouseDown:
            if (onMouseDown)
                onMouseDown(mouse);
            break;
        case SkinButtonEvent::MouseMove:
            if (onMouseMove)
                onMouseMove(mouse);
            break;
        case SkinButtonEvent::MouseUp:
            if (onMouseUp)
                onMouseUp(mouse);
            break;
        case SkinButtonEvent::MouseOut:
            if (onMouseOut)
                onMouseOut();
            break;
        case SkinButtonEvent::KeyDown:
        case SkinButtonEvent::KeyPress:
        case SkinButtonEvent::KeyUp:
            break;  // keys reach the host through the form's key handling
        }
    }
    invalidate();
}

void SkinButton::userMouse(ui::MouseAction action, const ui::MouseEvent& event)
{
    if (!acceptsInput())
        return;
    switch (action) {
    case ui::MouseAction::Down:
        raise(m_behaviour.mouseDown(), event);
        break;
    case ui::MouseAction::Up:
        raise(m_behaviour.mouseUp(), event);
        break;
    case ui::MouseAction::Move:
        raise(m_behaviour.pointerMoved(event.button == ui::MouseButton::Left), event);
        break;
    }
}

void SkinButton::userClick()
{
    if (!acceptsInput())
        return;
    raise(m_behaviour.clicked(), {});
}

void SkinButton::keyDown(ui::KeyEvent& event)
{
    ui::OwnerDrawnControl::keyDown(event);
    if (event.keyCode == 0 || event.shift != 0 || !acceptsInput())
        return;
    if (event.keyCode == ui::keys::Space) {
        m_spaceDown = true;
        event.keyCode = 0;
    } else if (event.keyCode == ui::keys::Return) {
        event.keyCode = 0;  // this button, not the window's default one
        raise(m_behaviour.clicked(), {});
    }
}

void SkinButton::keyUp(ui::KeyEvent& event)
{
    const bool spaceReleased = event.keyCode == ui::keys::Space && m_spaceDown;
    if (event.keyCode == ui::keys::Space)
        m_spaceDown = false;
    if (!acceptsInput())
        return;
    if (spaceReleased && event.shift == 0) {
        raise(m_behaviour.clicked(), {});
        ui::OwnerDrawnControl::keyUp(event);
        return;
    }
    // Key codes of letters and digits are their upper-case characters.
    const char character = event.keyCode > 0 && event.keyCode < 128 ? static_cast<char>(event.keyCode) : 0;
    SkinButtonEvents events = m_behaviour.keyUp(character);
    std::erase(events, SkinButtonEvent::KeyUp);
    raise(events, {});
    ui::OwnerDrawnControl::keyUp(event);
}

int SkinButton::pointerWatchInterval() const
{
    return m_behaviour.hoverWatchRunning() ? SkinButtonBehaviour::kHoverWatchMilliseconds : 0;
}

void SkinButton::pointerWatch(bool pointerInside)
{
    const SkinButtonEvents events = m_behaviour.hoverTick(pointerInside);
    if (!events.empty() || !pointerInside)
        raise(events, {});
}

void SkinButton::gotFocus()
{
    ui::OwnerDrawnControl::gotFocus();
    m_behaviour.focusIn();
    invalidate();
}

void SkinButton::lostFocus()
{
    ui::OwnerDrawnControl::lostFocus();
    m_spaceDown = false;
    m_behaviour.focusOut();
    invalidate();
}

void SkinButton::paint(ui::Surface& surface)
{
    acceptsInput();
    const int widthPixels = ui::twipsToPixels(width());
    const int heightPixels = ui::twipsToPixels(height());
    if (auto* painter = dynamic_cast<ui::SkinPainter*>(&surface)) {
        const ui::PixelRect cell = ui::skinCell(m_behaviour.look(), ui::kButtonSkinCellsPerRow);
        if (const auto copies = ui::nineSlice(widthPixels, heightPixels, cell)) {
            for (const ui::SliceCopy& copy : *copies) {
                const ui::PixelRect& d = copy.destination;
                painter->drawSkinPart(copy.source,
                    { ui::pixelsToTwips(d.x), ui::pixelsToTwips(d.y), ui::pixelsToTwips(d.width), ui::pixelsToTwips(d.height) });
            }
        }
    }

    const std::string shown = shownCaption(m_behaviour.caption());
    if (shown.empty())
        return;
    surface.setFont(font());
    const RgbColour colour = m_behaviour.captionColour();
    surface.setForeColor(ui::Color::rgb(colour.red, colour.green, colour.blue));
    const CaptionPlace place = centredCaption(ui::pixelsToTwips(widthPixels), ui::pixelsToTwips(heightPixels),
        surface.textWidth(shown), surface.textHeight(shown));
    surface.setCurrentX(place.left);
    surface.setCurrentY(place.top);
    surface.print(shown, false);
}

const PropertyTable& SkinButton::properties() const
{
    static const PropertyTable table(&ui::OwnerDrawnControl::properties(), {
        { "State",
            [](const Object& o) -> base::Result<std::string> {
                return ui::vb::fromLong(static_cast<const SkinButton&>(o).state());
            },
            [](Object& o, std::string_view text) -> base::Status {
                const auto value = ui::vb::toLong(text);
                if (!value)
                    return value.status();
                static_cast<SkinButton&>(o).setState(*value);
                return {};
            } },
        { "Caption",
            [](const Object& o) -> base::Result<std::string> { return static_cast<const SkinButton&>(o).caption(); },
            [](Object& o, std::string_view text) -> base::Status {
                static_cast<SkinButton&>(o).setCaption(std::string(text));
                return {};
            } },
    });
    return table;
}

}
