#include "ui/ComboBox.h"

#include "ui/PropertyRows.h"

#include <algorithm>

namespace kv::ui {

ComboBox::ComboBox(Form& form, std::string name, int index) : ListControl(form, ControlKind::ComboBox, std::move(name), index) { }

base::Status ComboBox::setText(std::string text)
{
    int found = findItem(text);
    if (m_style == 2) {
        if (found < 0)
            return vberr::failure(vberr::ReadOnly, "Text");
        return setListIndex(found);
    }
    if (found >= 0 && found != listIndex())
        return setListIndex(found);  // sets the text through listIndexChanged
    if (text == m_text)
        return {};
    m_text = std::move(text);
    changed(Aspect::Text);
    fireChange();
    return {};
}

void ComboBox::setStyle(int style)
{
    m_style = style;
    changed(Aspect::Style);
}

void ComboBox::setLocked(bool on)
{
    if (on == m_locked)
        return;
    m_locked = on;
    changed(Aspect::Style);
}

void ComboBox::setSelStart(int start)
{
    m_selStart = std::clamp(start, 0, static_cast<int>(m_text.size()));
    m_selLength = 0;
}

void ComboBox::setSelLength(int length) { m_selLength = std::clamp(length, 0, static_cast<int>(m_text.size()) - m_selStart); }

void ComboBox::listIndexChanged()
{
    std::string text = listIndex() >= 0 ? items()[listIndex()] : (m_style == 2 ? std::string() : m_text);
    if (text != m_text) {
        m_text = std::move(text);
        changed(Aspect::Text);
    }
}

base::Status ComboBox::userSetText(std::string_view text)
{
    if (m_locked)
        return {};
    if (m_style == 2) {
        int found = findItem(text);
        if (found < 0)
            return vberr::failure(vberr::InvalidPropertyValue);
        return userSelect(found);
    }
    return setText(std::string(text));
}

const PropertyTable& ComboBox::properties() const
{
    static const PropertyTable table(&listProperties(), {
        rows::text<ComboBox>("Text", &ComboBox::text, &ComboBox::setText),
        rows::number<ComboBox>("Style", &ComboBox::style, &ComboBox::setStyle, 0, 2),
        rows::boolean<ComboBox>("Locked", &ComboBox::locked, &ComboBox::setLocked),
        rows::boolean<ComboBox>("IntegralHeight", &ComboBox::integralHeight, &ComboBox::setIntegralHeight),
        rows::number<ComboBox>("SelStart", &ComboBox::selStart, &ComboBox::setSelStart, 0),
        rows::number<ComboBox>("SelLength", &ComboBox::selLength, &ComboBox::setSelLength, 0),
        rows::text<ComboBox>("SelText", [](const ComboBox& c) { return c.text().substr(c.selStart(), c.selLength()); }, nullptr),
    });
    return table;
}

}
