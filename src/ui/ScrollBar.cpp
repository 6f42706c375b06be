#include "ui/ScrollBar.h"

#include "ui/PropertyRows.h"

#include <algorithm>

namespace kv::ui {

ScrollBar::ScrollBar(Form& form, std::string name, Orientation orientation, int index)
    : Control(form, ControlKind::ScrollBar, std::move(name), index), m_orientation(orientation)
{
}

void ScrollBar::setMin(int v)
{
    m_min = v;
    changed(Aspect::Value);
}

void ScrollBar::setMax(int v)
{
    m_max = v;
    changed(Aspect::Value);
}

base::Status ScrollBar::setValue(int v)
{
    if (v < std::min(m_min, m_max) || v > std::max(m_min, m_max))
        return vberr::failure(vberr::InvalidPropertyValue);
    if (v == m_value)
        return {};
    m_value = v;
    changed(Aspect::Value);
    fireChange();
    return {};
}

void ScrollBar::userScroll(int steps)
{
    if (!isEffectivelyEnabled())
        return;
    int direction = m_max >= m_min ? 1 : -1;
    int target = std::clamp(m_value + steps * m_smallChange * direction, std::min(m_min, m_max), std::max(m_min, m_max));
    (void)setValue(target);
}

bool ScrollBar::userNavigationKey(int keyCode, int)
{
    switch (keyCode) {
    case keys::Up:
    case keys::Left: userScroll(-1); return true;
    case keys::Down:
    case keys::Right: userScroll(1); return true;
    case keys::PageUp: userScroll(-std::max(1, m_largeChange / std::max(1, m_smallChange))); return true;
    case keys::PageDown: userScroll(std::max(1, m_largeChange / std::max(1, m_smallChange))); return true;
    default: return false;
    }
}

const PropertyTable& ScrollBar::properties() const
{
    static const PropertyTable table(&visualProperties(), {
        rows::number<ScrollBar>("Min", &ScrollBar::min, &ScrollBar::setMin, -32768, 32767),
        rows::number<ScrollBar>("Max", &ScrollBar::max, &ScrollBar::setMax, -32768, 32767),
        rows::number<ScrollBar>("Value", &ScrollBar::value, &ScrollBar::setValue),
        rows::number<ScrollBar>("SmallChange", &ScrollBar::smallChange, &ScrollBar::setSmallChange, 1, 32767),
        rows::number<ScrollBar>("LargeChange", &ScrollBar::largeChange, &ScrollBar::setLargeChange, 1, 32767),
    });
    return table;
}

}
