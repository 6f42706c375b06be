#include "ui/CheckBox.h"

#include "ui/PropertyRows.h"

namespace kv::ui {

CheckBox::CheckBox(Form& form, std::string name, int index)
    : CaptionedControl(form, ControlKind::CheckBox, std::move(name), index)
{
}

base::Status CheckBox::setValue(int value)
{
    if (value < 0 || value > 2)
        return vberr::failure(vberr::InvalidPropertyValue);
    if (value == m_value)
        return {};
    m_value = value;
    changed(Aspect::Value);
    fireClick();
    return {};
}

void CheckBox::userClick()
{
    if (!isEffectivelyVisible() || !isEffectivelyEnabled())
        return;
    if (!hasFocus())
        (void)setFocus();
    (void)setValue(m_value == 1 ? 0 : 1);
}

const PropertyTable& CheckBox::properties() const
{
    static const PropertyTable table(&captionedProperties(), {
        rows::number<CheckBox>("Value", &CheckBox::value, &CheckBox::setValue, 0, 2),
    });
    return table;
}

}
