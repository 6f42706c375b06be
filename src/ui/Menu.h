#pragma once

#include "ui/Control.h"

namespace kv::ui {

// A menu item. Items without a parent form the form's menu bar; others sit in
// their parent's drop-down. A caption "-" is a separator. Click fires onClick.
class Menu : public Control {
public:
    Menu(Form& form, std::string name, Menu* parentMenu = nullptr, int index = -1);

    Menu* parentMenu() const { return m_parentMenu; }
    const std::string& caption() const { return m_caption; }
    void setCaption(std::string caption);
    bool checked() const { return m_checked; }
    void setChecked(bool on);
    const std::string& shortcut() const { return m_shortcut; }  // "Ctrl+P", "F1"
    void setShortcut(std::string shortcut) { m_shortcut = std::move(shortcut); changed(Aspect::Text); }

    // Opens the drop-down of a menu bar title, as its access key does.
    void openDropDown() { changed(Aspect::DropDown); }

    char accessKey() const override;
    const PropertyTable& properties() const override;
    std::string typeName() const override { return "Menu"; }

private:
    Menu* m_parentMenu;
    std::string m_caption;
    bool m_checked { false };
    std::string m_shortcut;
};

}
