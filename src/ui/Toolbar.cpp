#include "ui/Toolbar.h"

#include "ui/PropertyRows.h"

namespace kv::ui {

Toolbar::Toolbar(Form& form, std::string name, int index) : Control(form, ControlKind::Toolbar, std::move(name), index)
{
    setTabStop(false);
}

int Toolbar::addButton(Button button)
{
    m_buttons.push_back(std::move(button));
    changed(Aspect::Items);
    return static_cast<int>(m_buttons.size());
}

base::Status Toolbar::setButtonEnabled(int index, bool on)
{
    if (index < 1 || index > static_cast<int>(m_buttons.size()))
        return vberr::failure(vberr::SubscriptOutOfRange);
    m_buttons[index - 1].enabled = on;
    changed(Aspect::Items);
    return {};
}

int Toolbar::findButton(std::string_view keyOrCaption) const
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        if (base::equalsNoCase(m_buttons[i].key, keyOrCaption)
            || base::equalsNoCase(captionWithoutMarks(m_buttons[i].caption), keyOrCaption))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

void Toolbar::userPress(int index)
{
    if (index < 1 || index > static_cast<int>(m_buttons.size()) || !isEffectivelyEnabled())
        return;
    const Button& button = m_buttons[index - 1];
    if (!button.enabled || !button.visible)
        return;
    if (onButtonClick)
        onButtonClick(index);
}

const PropertyTable& Toolbar::properties() const
{
    static const PropertyTable table(&visualProperties(), {
        rows::number<Toolbar>("ButtonCount", [](const Toolbar& t) { return static_cast<int>(t.buttons().size()); }, nullptr),
    });
    return table;
}

}
