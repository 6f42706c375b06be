#pragma once

#include "ui/CaptionedControl.h"

namespace kv::ui {

// An option button. Setting it clears the other option buttons of the same
// container; a click sets it and fires Click.
class OptionButton : public CaptionedControl {
public:
    OptionButton(Form& form, std::string name, int index = -1);

    bool value() const { return m_value; }
    void setValue(bool value);

    void userClick() override;
    const PropertyTable& properties() const override;
    std::string typeName() const override { return "OptionButton"; }

private:
    bool m_value { false };
};

}
