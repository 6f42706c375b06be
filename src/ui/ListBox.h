#pragma once

#include "ui/ListControl.h"

namespace kv::ui {

// A list box. MultiSelect 0 none, 1 simple, 2 extended; Style 1 shows check boxes.
class ListBox : public ListControl {
public:
    ListBox(Form& form, std::string name, int index = -1);

    int multiSelect() const { return m_multiSelect; }
    void setMultiSelect(int mode) { m_multiSelect = mode; changed(Aspect::Style); }
    int style() const { return m_style; }
    void setStyle(int style) { m_style = style; changed(Aspect::Style); }
    int topIndex() const { return m_topIndex; }
    void setTopIndex(int index) { m_topIndex = index; changed(Aspect::Value); }
    bool selected(int index) const;
    base::Status setSelected(int index, bool on);
    int selCount() const;
    // The chosen item's text ("" when none).
    std::string text() const;

    const PropertyTable& properties() const override;
    std::string typeName() const override { return "ListBox"; }

protected:
    void listIndexChanged() override;

private:
    int m_multiSelect { 0 };
    int m_style { 0 };
    int m_topIndex { 0 };
    std::vector<bool> m_selected;
};

}
