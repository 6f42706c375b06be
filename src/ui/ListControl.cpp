#include "ui/ListControl.h"

#include "ui/PropertyRows.h"

#include <algorithm>

namespace kv::ui {

ListControl::ListControl(Form& form, ControlKind kind, std::string name, int index)
    : Control(form, kind, std::move(name), index)
{
    setBackColor(colors::WindowBackground);
    setForeColor(colors::WindowText);
    methods().add("AddItem", 1, 2, [this](const MethodArgs& args) -> base::Result<std::string> {
        int at = -1;
        if (args.size() > 1) {
            auto value = vb::toLong(args[1]);
            if (!value)
                return value.error();
            at = *value;
        }
        auto status = addItem(args[0], at);
        if (!status)
            return status.error();
        return std::string();
    });
    methods().add("RemoveItem", 1, 1, [this](const MethodArgs& args) -> base::Result<std::string> {
        auto value = vb::toLong(args[0]);
        if (!value)
            return value.error();
        auto status = removeItem(*value);
        if (!status)
            return status.error();
        return std::string();
    });
    methods().add("Clear", 0, 0, [this](const MethodArgs&) -> base::Result<std::string> {
        clear();
        return std::string();
    });
}

base::Result<std::string> ListControl::item(int index) const
{
    if (index < 0 || index >= listCount())
        return vberr::error(vberr::InvalidPropertyIndex);
    return m_items[index];
}

base::Status ListControl::setItem(int index, std::string text)
{
    if (index < 0 || index >= listCount())
        return vberr::failure(vberr::InvalidPropertyIndex);
    m_items[index] = std::move(text);
    changed(Aspect::Items);
    return {};
}

base::Result<std::int32_t> ListControl::itemData(int index) const
{
    if (index < 0 || index >= listCount())
        return vberr::error(vberr::InvalidPropertyIndex);
    return m_itemData[index];
}

base::Status ListControl::setItemData(int index, std::int32_t data)
{
    if (index < 0 || index >= listCount())
        return vberr::failure(vberr::InvalidPropertyIndex);
    m_itemData[index] = data;
    return {};
}

base::Status ListControl::addItem(std::string text, int at)
{
    if (at < -1 || at > listCount())
        return vberr::failure(vberr::InvalidProcedureCall);
    if (at == -1) {
        at = listCount();
        if (m_sorted) {
            std::string key = base::lowerCase(text);
            at = 0;
            while (at < listCount() && base::lowerCase(m_items[at]) <= key)
                ++at;
        }
    }
    m_items.insert(m_items.begin() + at, std::move(text));
    m_itemData.insert(m_itemData.begin() + at, 0);
    if (m_listIndex >= at)
        ++m_listIndex;
    changed(Aspect::Items);
    return {};
}

base::Status ListControl::removeItem(int index)
{
    if (index < 0 || index >= listCount())
        return vberr::failure(vberr::InvalidProcedureCall);
    m_items.erase(m_items.begin() + index);
    m_itemData.erase(m_itemData.begin() + index);
    if (m_listIndex == index)
        m_listIndex = -1;
    else if (m_listIndex > index)
        --m_listIndex;
    changed(Aspect::Items);
    return {};
}

void ListControl::clear()
{
    m_items.clear();
    m_itemData.clear();
    m_listIndex = -1;
    changed(Aspect::Items);
    listIndexChanged();
}

base::Status ListControl::setListIndex(int index)
{
    if (index < -1 || index >= listCount())
        return vberr::failure(vberr::InvalidPropertyValue);
    if (index == m_listIndex)
        return {};
    m_listIndex = index;
    changed(Aspect::Value);
    listIndexChanged();
    fireClick();
    return {};
}

int ListControl::findItem(std::string_view text) const
{
    for (int i = 0; i < listCount(); ++i) {
        if (base::equalsNoCase(m_items[i], text))
            return i;
    }
    return -1;
}

base::Status ListControl::userSelect(int index)
{
    if (!isEffectivelyVisible() || !isEffectivelyEnabled())
        return vberr::failure(vberr::InvalidProcedureCall);
    if (index < 0 || index >= listCount())
        return vberr::failure(vberr::InvalidPropertyValue);
    if (!hasFocus())
        (void)setFocus();
    if (index == m_listIndex) {
        fireClick();  // choosing the chosen item again still raises Click
        return {};
    }
    return setListIndex(index);
}

bool ListControl::userNavigationKey(int keyCode, int)
{
    if (listCount() == 0)
        return false;
    int target = m_listIndex;
    switch (keyCode) {
    case keys::Up: target = std::max(0, m_listIndex - 1); break;
    case keys::Down: target = std::min(listCount() - 1, m_listIndex + 1); break;
    case keys::PageUp: target = std::max(0, m_listIndex - 8); break;
    case keys::PageDown: target = std::min(listCount() - 1, std::max(0, m_listIndex) + 8); break;
    case keys::Home: target = 0; break;
    case keys::End: target = listCount() - 1; break;
    default: return false;
    }
    if (target != m_listIndex)
        (void)setListIndex(target);
    return true;
}

namespace {

// List: plain, the chosen item's text ("" when none); List(i), item i.
PropertyRow listRow()
{
    PropertyRow row = rows::custom(
        "List",
        [](const Object& o) -> base::Result<std::string> {
            const auto& list = static_cast<const ListControl&>(o);
            if (list.listIndex() < 0)
                return std::string();
            return list.item(list.listIndex());
        },
        [](Object& o, std::string_view v) -> base::Status {
            auto& list = static_cast<ListControl&>(o);
            if (list.listIndex() < 0)
                return vberr::failure(vberr::InvalidPropertyIndex);
            return list.setItem(list.listIndex(), std::string(v));
        });
    // Reading past the end gives "" as the heritage's List does; writing there is 381.
    row.getAt = [](const Object& o, int index) -> base::Result<std::string> {
        const auto& list = static_cast<const ListControl&>(o);
        if (index >= list.listCount() || index < -1)
            return index < -1 ? base::Result<std::string>(vberr::error(vberr::InvalidPropertyIndex)) : std::string();
        return index == -1 ? std::string() : list.items()[index];
    };
    row.setAt = [](Object& o, int index, std::string_view v) -> base::Status {
        return static_cast<ListControl&>(o).setItem(index, std::string(v));
    };
    return row;
}

PropertyRow itemDataRow()
{
    auto readAt = [](const Object& o, int index) -> base::Result<std::string> {
        auto data = static_cast<const ListControl&>(o).itemData(index);
        if (!data)
            return data.error();
        return vb::fromLong(*data);
    };
    auto writeAt = [](Object& o, int index, std::string_view v) -> base::Status {
        auto value = vb::toLong(v);
        if (!value)
            return value.status();
        return static_cast<ListControl&>(o).setItemData(index, *value);
    };
    PropertyRow row = rows::custom(
        "ItemData",
        [readAt](const Object& o) { return readAt(o, static_cast<const ListControl&>(o).listIndex()); },
        [writeAt](Object& o, std::string_view v) { return writeAt(o, static_cast<ListControl&>(o).listIndex(), v); });
    row.getAt = readAt;
    row.setAt = writeAt;
    return row;
}

}

const PropertyTable& ListControl::listProperties()
{
    static const PropertyTable table(&visualProperties(), {
        rows::number<ListControl>("ListCount", &ListControl::listCount, nullptr),
        rows::number<ListControl>("ListIndex", &ListControl::listIndex, &ListControl::setListIndex, -1),
        rows::boolean<ListControl>("Sorted", &ListControl::sorted, &ListControl::setSorted),
        listRow(),
        itemDataRow(),
    });
    return table;
}

}
