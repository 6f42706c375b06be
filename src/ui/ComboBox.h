#pragma once

#include "ui/ListControl.h"

namespace kv::ui {

// A combo box. Style 0 drop-down combo (editable text), 1 simple combo,
// 2 drop-down list (Text is always the chosen item's text).
class ComboBox : public ListControl {
public:
    ComboBox(Form& form, std::string name, int index = -1);

    const std::string& text() const { return m_text; }
    // Style 2: the text must be an item (it is chosen), else 383. Otherwise
    // sets the edit text and chooses the item with that text if any.
    base::Status setText(std::string text);
    int style() const { return m_style; }
    void setStyle(int style);
    bool locked() const { return m_locked; }
    // A locked box takes no typed text; it is shown as a drop-down list.
    void setLocked(bool on);
    bool integralHeight() const { return m_integralHeight; }
    void setIntegralHeight(bool on) { m_integralHeight = on; }
    int selStart() const { return m_selStart; }
    int selLength() const { return m_selLength; }
    void setSelStart(int start);
    void setSelLength(int length);

    base::Status userSetText(std::string_view text) override;
    const PropertyTable& properties() const override;
    std::string typeName() const override { return "ComboBox"; }

protected:
    void listIndexChanged() override;

private:
    std::string m_text;
    int m_style { 0 };
    bool m_locked { false };
    bool m_integralHeight { true };
    int m_selStart { 0 };
    int m_selLength { 0 };
};

}
