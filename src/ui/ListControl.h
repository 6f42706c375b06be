#pragma once

#include "ui/Control.h"

#include <vector>

namespace kv::ui {

// The items of a combo box or list box: texts with ItemData longs, a current
// ListIndex (-1: none), optional sorting. AddItem/RemoveItem/Clear are also
// methods by name.
class ListControl : public Control {
public:
    ListControl(Form& form, ControlKind kind, std::string name, int index);

    int listCount() const { return static_cast<int>(m_items.size()); }
    const std::vector<std::string>& items() const { return m_items; }
    base::Result<std::string> item(int index) const;  // 381 outside the list
    base::Status setItem(int index, std::string text);
    base::Result<std::int32_t> itemData(int index) const;
    base::Status setItemData(int index, std::int32_t data);
    // Adds at `at` (-1: the end, or the sorted place when Sorted).
    base::Status addItem(std::string text, int at = -1);
    base::Status removeItem(int index);
    void clear();

    int listIndex() const { return m_listIndex; }
    // -1..ListCount-1, else 380. Fires Click when it changes (as the heritage does).
    base::Status setListIndex(int index);
    bool sorted() const { return m_sorted; }
    void setSorted(bool on) { m_sorted = on; }
    // Position of the item whose text equals `text` (case ignored), -1 when none.
    int findItem(std::string_view text) const;

    // The user chose item `index` (fires Click, and Change for combo boxes with text).
    virtual base::Status userSelect(int index);

    bool canFocus() const override { return true; }
    bool userNavigationKey(int keyCode, int shift) override;
    static const PropertyTable& listProperties();

protected:
    virtual void listIndexChanged() { }

private:
    std::vector<std::string> m_items;
    std::vector<std::int32_t> m_itemData;
    int m_listIndex { -1 };
    bool m_sorted { false };
};

}
