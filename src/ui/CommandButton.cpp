#include "ui/CommandButton.h"

#include "ui/Form.h"
#include "ui/PropertyRows.h"

namespace kv::ui {

CommandButton::CommandButton(Form& form, std::string name, int index)
    : CaptionedControl(form, ControlKind::CommandButton, std::move(name), index)
{
}

void CommandButton::setDefault(bool on)
{
    m_default = on;
    if (on)
        form().clearDefaultExcept(this);
    changed(Aspect::Style);
}

void CommandButton::setCancel(bool on)
{
    m_cancel = on;
    changed(Aspect::Style);
}

const PropertyTable& CommandButton::properties() const
{
    static const PropertyTable table(&captionedProperties(), {
        rows::boolean<CommandButton>("Default", &CommandButton::isDefault, &CommandButton::setDefault),
        rows::boolean<CommandButton>("Cancel", &CommandButton::isCancel, &CommandButton::setCancel),
        // Value: True clicks the button (as assigning it does); it always reads False.
        rows::boolean<CommandButton>("Value", [](const CommandButton&) { return false; },
                                     [](CommandButton& b, bool on) {
                                         if (on)
                                             b.fireClick();
                                     }),
    });
    return table;
}

}
