#include "ui/ListBox.h"

#include "ui/PropertyRows.h"

namespace kv::ui {

ListBox::ListBox(Form& form, std::string name, int index) : ListControl(form, ControlKind::ListBox, std::move(name), index) { }

bool ListBox::selected(int index) const
{
    if (index < 0 || index >= listCount())
        return false;
    if (m_multiSelect == 0)
        return index == listIndex();
    return index < static_cast<int>(m_selected.size()) && m_selected[index];
}

base::Status ListBox::setSelected(int index, bool on)
{
    if (index < 0 || index >= listCount())
        return vberr::failure(vberr::InvalidPropertyIndex);
    if (m_multiSelect == 0)
        return setListIndex(on ? index : (index == listIndex() ? -1 : listIndex()));
    m_selected.resize(listCount(), false);
    m_selected[index] = on;
    changed(Aspect::Value);
    return {};
}

int ListBox::selCount() const
{
    int count = 0;
    for (int i = 0; i < listCount(); ++i)
        count += selected(i) ? 1 : 0;
    return count;
}

std::string ListBox::text() const { return listIndex() >= 0 ? items()[listIndex()] : std::string(); }

void ListBox::listIndexChanged()
{
    m_selected.resize(listCount(), false);
    changed(Aspect::Text);
}

namespace {

// Selected(i): whether item i is chosen.
PropertyRow selectedRow()
{
    PropertyRow row { "Selected", nullptr, nullptr };
    row.getAt = [](const Object& o, int index) -> base::Result<std::string> {
        const auto& list = static_cast<const ListBox&>(o);
        if (index < 0 || index >= list.listCount())
            return vberr::error(vberr::InvalidPropertyIndex);
        return vb::fromBoolean(list.selected(index));
    };
    row.setAt = [](Object& o, int index, std::string_view v) -> base::Status {
        auto on = vb::toBoolean(v);
        if (!on)
            return on.status();
        return static_cast<ListBox&>(o).setSelected(index, *on);
    };
    return row;
}

}

const PropertyTable& ListBox::properties() const
{
    static const PropertyTable table(&listProperties(), {
        rows::text<ListBox>("Text", &ListBox::text,
                            [](ListBox& l, std::string v) -> base::Status {
                                int found = l.findItem(v);
                                if (found < 0)
                                    return vberr::failure(vberr::InvalidPropertyValue);
                                return l.setListIndex(found);
                            }),
        rows::number<ListBox>("MultiSelect", &ListBox::multiSelect, &ListBox::setMultiSelect, 0, 2),
        rows::number<ListBox>("Style", &ListBox::style, &ListBox::setStyle, 0, 1),
        rows::number<ListBox>("TopIndex", &ListBox::topIndex, &ListBox::setTopIndex, 0),
        rows::number<ListBox>("SelCount", &ListBox::selCount, nullptr),
        selectedRow(),
    });
    return table;
}

}
