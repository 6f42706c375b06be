#pragma once

#include "ui/Control.h"

#include <vector>

namespace kv::ui {

// A tool bar of buttons (key, caption, tool tip, picture). A pressed button
// raises onButtonClick with its index (from 1, as the heritage counts). A
// button without caption, picture or icon is a separator. A button without a
// picture may name one of the backend's standard icons instead.
class Toolbar : public Control {
public:
    enum class StandardIcon { None, Back, Forward, Accept, Reject, Summary };

    struct Button {
        std::string key;
        std::string caption;
        std::string toolTip;
        Picture picture;
        bool enabled { true };
        bool visible { true };
        StandardIcon icon { StandardIcon::None };
    };

    Toolbar(Form& form, std::string name, int index = -1);

    const std::vector<Button>& buttons() const { return m_buttons; }
    int addButton(Button button);  // gives the index (from 1)
    base::Status setButtonEnabled(int index, bool on);
    int findButton(std::string_view keyOrCaption) const;  // 0 when none
    void userPress(int index);
    std::function<void(int index)> onButtonClick;

    const PropertyTable& properties() const override;
    std::string typeName() const override { return "Toolbar"; }

private:
    std::vector<Button> m_buttons;
};

}
