#include "ui/Slider.h"

#include "ui/PropertyRows.h"

#include <algorithm>

namespace kv::ui {

Slider::Slider(Form& form, std::string name, int index) : Control(form, ControlKind::Slider, std::move(name), index) { }

void Slider::setMin(int v)
{
    m_min = v;
    if (m_value < m_min)
        m_value = m_min;
    changed(Aspect::Value);
}

void Slider::setMax(int v)
{
    m_max = v;
    if (m_value > m_max)
        m_value = m_max;
    changed(Aspect::Value);
}

base::Status Slider::setValue(int v)
{
    if (v < m_min || v > m_max)
        return vberr::failure(vberr::InvalidPropertyValue);
    if (v == m_value)
        return {};
    m_value = v;
    changed(Aspect::Value);
    fireChange();
    return {};
}

const PropertyTable& Slider::properties() const
{
    static const PropertyTable table(&visualProperties(), {
        rows::number<Slider>("Min", &Slider::min, &Slider::setMin),
        rows::number<Slider>("Max", &Slider::max, &Slider::setMax),
        rows::number<Slider>("Value", &Slider::value, &Slider::setValue),
        rows::number<Slider>("TickFrequency", &Slider::tickFrequency, &Slider::setTickFrequency, 1),
    });
    return table;
}

}
