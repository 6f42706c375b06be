#pragma once

#include "ui/CaptionedControl.h"

namespace kv::ui {

// A check box: Value 0 unchecked, 1 checked, 2 greyed. Style 1 shows it as a
// push button that stays down while checked. A click toggles 0 <-> 1 and
// fires Click; setting Value fires Click too when it changes.
class CheckBox : public CaptionedControl {
public:
    CheckBox(Form& form, std::string name, int index = -1);

    int value() const { return m_value; }
    base::Status setValue(int value);

    void userClick() override;
    const PropertyTable& properties() const override;
    std::string typeName() const override { return "CheckBox"; }

private:
    int m_value { 0 };
};

}
