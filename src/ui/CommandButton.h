#pragma once

#include "ui/CaptionedControl.h"

namespace kv::ui {

// A push button. The Default button is clicked by Enter (unless another
// button has the focus), the Cancel button by Escape. Setting Value to True
// clicks it.
class CommandButton : public CaptionedControl {
public:
    CommandButton(Form& form, std::string name, int index = -1);

    bool isDefault() const { return m_default; }
    // At most one default button per form: setting one clears the others.
    void setDefault(bool on);
    bool isCancel() const { return m_cancel; }
    void setCancel(bool on);

    const PropertyTable& properties() const override;
    std::string typeName() const override { return "CommandButton"; }

private:
    bool m_default { false };
    bool m_cancel { false };
};

}
