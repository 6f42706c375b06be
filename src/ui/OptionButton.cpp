#include "ui/OptionButton.h"

#include "ui/Form.h"
#include "ui/PropertyRows.h"

namespace kv::ui {

OptionButton::OptionButton(Form& form, std::string name, int index)
    : CaptionedControl(form, ControlKind::OptionButton, std::move(name), index)
{
}

void OptionButton::setValue(bool value)
{
    if (value == m_value)
        return;
    m_value = value;
    changed(Aspect::Value);
    if (!value)
        return;
    // One option button per container is set.
    for (Control* other : form().controls()) {
        if (other == this || other->kind() != ControlKind::OptionButton || other->container() != container())
            continue;
        auto* option = static_cast<OptionButton*>(other);
        if (option->m_value) {
            option->m_value = false;
            option->changed(Aspect::Value);
        }
    }
    fireClick();
}

void OptionButton::userClick()
{
    if (!isEffectivelyVisible() || !isEffectivelyEnabled())
        return;
    if (!hasFocus())
        (void)setFocus();
    setValue(true);
}

const PropertyTable& OptionButton::properties() const
{
    static const PropertyTable table(&captionedProperties(), {
        rows::boolean<OptionButton>("Value", &OptionButton::value, &OptionButton::setValue),
    });
    return table;
}

}
