#include "render/SkinButtonBehaviour.h"

#include "base/Vb.h"

namespace kv::render {

void SkinButtonBehaviour::setState(int state)
{
    m_state = state;
    redraw();
}

void SkinButtonBehaviour::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled) {
        // A disabled button receives no pointer input, so nothing would end the hover.
        m_hovered = false;
        m_hoverWatch = false;
    }
    redraw();
}

void SkinButtonBehaviour::setCaption(std::string caption)
{
    m_caption = std::move(caption);
}

ui::SkinLook SkinButtonBehaviour::restingLook() const
{
    if (!m_enabled)
        return ui::SkinLook::Disabled;
    return m_state == 1 ? ui::SkinLook::Focused : ui::SkinLook::Normal;
}

RgbColour SkinButtonBehaviour::captionColour() const
{
    return m_enabled ? RgbColour { 0, 0, 0 } : RgbColour { 161, 161, 146 };
}

void SkinButtonBehaviour::propertiesRead()
{
    if (m_gotAccessKey)
        return;
    const char key = accessKeyOf(m_caption);
    if (key != 0) {
        m_accessKey = key;
        m_gotAccessKey = true;
    }
}

void SkinButtonBehaviour::redraw()
{
    m_look = restingLook();
}

SkinButtonEvents SkinButtonBehaviour::pointerMoved(bool leftButtonHeld)
{
    if (!m_enabled)
        return {};
    m_hoverWatch = true;
    if (m_hovered)
        return {};
    m_hovered = true;
    m_look = leftButtonHeld ? ui::SkinLook::Pressed : ui::SkinLook::Hovered;
    return { SkinButtonEvent::MouseMove };
}

SkinButtonEvents SkinButtonBehaviour::hoverTick(bool pointerInside)
{
    if (!m_hoverWatch || pointerInside)
        return {};
    m_hoverWatch = false;
    const bool wasHovered = m_hovered;
    m_hovered = false;
    redraw();
    if (!wasHovered)
        return {};
    return { SkinButtonEvent::MouseOut };
}

SkinButtonEvents SkinButtonBehaviour::mouseDown()
{
    if (!m_enabled)
        return {};
    m_look = ui::SkinLook::Pressed;
    return { SkinButtonEvent::MouseDown };
}

SkinButtonEvents SkinButtonBehaviour::mouseUp()
{
    if (!m_enabled)
        return {};
    redraw();
    return { SkinButtonEvent::MouseUp };
}

SkinButtonEvents SkinButtonBehaviour::clicked()
{
    if (!m_enabled)
        return {};
    return { SkinButtonEvent::Click };
}

void SkinButtonBehaviour::focusIn()
{
    if (m_enabled)
        m_look = ui::SkinLook::Focused;
}

void SkinButtonBehaviour::focusOut()
{
    m_look = m_enabled ? ui::SkinLook::Normal : ui::SkinLook::Disabled;
}

SkinButtonEvents SkinButtonBehaviour::accessKeyPressed()
{
    if (!m_enabled || m_accessKey == 0)
        return {};
    return { SkinButtonEvent::Click };
}

SkinButtonEvents SkinButtonBehaviour::keyDown()
{
    return m_enabled ? SkinButtonEvents { SkinButtonEvent::KeyDown } : SkinButtonEvents {};
}

SkinButtonEvents SkinButtonBehaviour::keyPress()
{
    return m_enabled ? SkinButtonEvents { SkinButtonEvent::KeyPress } : SkinButtonEvents {};
}

SkinButtonEvents SkinButtonBehaviour::keyUp(char character)
{
    if (!m_enabled)
        return {};
    SkinButtonEvents events;
    const std::string typed = base::upperCase(std::string(1, character));
    if (m_accessKey != 0 && typed[0] == m_accessKey)
        events.push_back(SkinButtonEvent::Click);
    events.push_back(SkinButtonEvent::KeyUp);
    return events;
}

char accessKeyOf(std::string_view caption)
{
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return base::upperCase(std::string(1, caption[i + 1]))[0];
    }
    return 0;
}

std::string shownCaption(std::string_view caption)
{
    std::string shown;
    shown.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                shown += '&';
                ++i;
            }
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

CaptionPlace centredCaption(int width, int height, int labelWidth, int labelHeight)
{
    return { (width - labelWidth) / 2, (height - labelHeight) / 2 };
}

}
