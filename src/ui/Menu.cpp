#include "ui/Menu.h"

#include "ui/PropertyRows.h"

namespace kv::ui {

Menu::Menu(Form& form, std::string name, Menu* parentMenu, int index)
    : Control(form, ControlKind::Menu, std::move(name), index), m_parentMenu(parentMenu)
{
    setTabStop(false);
}

void Menu::setCaption(std::string caption)
{
    m_caption = std::move(caption);
    changed(Aspect::Text);
}

void Menu::setChecked(bool on)
{
    m_checked = on;
    changed(Aspect::Value);
}

char Menu::accessKey() const { return accessKeyOf(m_caption); }

const PropertyTable& Menu::properties() const
{
    static const PropertyTable table(&basicProperties(), {
        rows::text<Menu>("Caption", &Menu::caption, &Menu::setCaption),
        rows::boolean<Menu>("Checked", &Menu::checked, &Menu::setChecked),
        rows::boolean<Control>("Enabled", &Control::enabled, &Control::setEnabled),
        rows::boolean<Control>("Visible", &Control::visible, &Control::setVisible),
    });
    return table;
}

}
