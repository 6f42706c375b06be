#include "ui/PropertyTable.h"

#include "base/Vb.h"
#include "ui/VbError.h"

namespace kv::ui {

PropertyTable::PropertyTable(const PropertyTable* base, std::vector<PropertyRow> rows)
    : m_base(base), m_rows(std::move(rows))
{
}

const PropertyRow* PropertyTable::find(std::string_view name) const
{
    for (const auto& row : m_rows) {
        if (base::equalsNoCase(row.name, name))
            return &row;
    }
    return m_base ? m_base->find(name) : nullptr;
}

std::vector<std::string> PropertyTable::names() const
{
    std::vector<std::string> result;
    for (const PropertyTable* table = this; table; table = table->m_base) {
        for (const auto& row : table->m_rows) {
            bool seen = false;
            for (const auto& name : result)
                seen = seen || base::equalsNoCase(name, row.name);
            if (!seen)
                result.push_back(row.name);
        }
    }
    return result;
}

namespace {

// "List(3)" -> "List" and 3; a member of an element, "ColumnHeaders(2).Width",
// -> "ColumnHeaders.Width" and 2 (kept in `storage`). False when the name has no
// "(n)" part.
bool splitIndex(std::string_view name, std::string_view& head, int& index, bool& good, std::string& storage)
{
    auto open = name.find('(');
    auto close = name.find(')', open == std::string_view::npos ? 0 : open);
    if (open == std::string_view::npos || close == std::string_view::npos)
        return false;
    std::string_view member = name.substr(close + 1);
    if (!member.empty() && (member.front() != '.' || member.size() < 2))
        return false;
    head = name.substr(0, open);
    while (!head.empty() && head.back() == ' ')
        head.remove_suffix(1);
    if (!member.empty()) {
        storage = std::string(head) + std::string(member);
        head = storage;
    }
    double value = 0;
    good = base::convertToNumber(name.substr(open + 1, close - open - 1), value) && value == static_cast<int>(value);
    index = good ? static_cast<int>(value) : 0;
    return true;
}

}

base::Result<std::string> PropertyTable::get(const Object& object, std::string_view name) const
{
    std::string_view baseName;
    int index = 0;
    bool good = false;
    std::string storage;
    if (splitIndex(name, baseName, index, good, storage)) {
        const PropertyRow* row = find(baseName);
        if (!row)
            return vberr::error(vberr::NotSupported);
        if (!row->getAt)
            return vberr::error(vberr::WrongArguments);
        if (!good)
            return vberr::error(vberr::TypeMismatch);
        return row->getAt(object, index);
    }
    const PropertyRow* row = find(name);
    if (!row)
        return vberr::error(vberr::NotSupported);
    if (!row->get)
        return vberr::error(vberr::WriteOnly, row->name);
    return row->get(object);
}

base::Status PropertyTable::set(Object& object, std::string_view name, std::string_view value) const
{
    std::string_view baseName;
    int index = 0;
    bool good = false;
    std::string storage;
    if (splitIndex(name, baseName, index, good, storage)) {
        const PropertyRow* row = find(baseName);
        if (!row)
            return vberr::failure(vberr::NotSupported);
        if (!row->setAt)
            return vberr::failure(row->getAt ? vberr::ReadOnly : vberr::WrongArguments, row->name);
        if (!good)
            return vberr::failure(vberr::TypeMismatch);
        return row->setAt(object, index, value);
    }
    const PropertyRow* row = find(name);
    if (!row)
        return vberr::failure(vberr::NotSupported);
    if (!row->set)
        return vberr::failure(vberr::ReadOnly, row->name);
    return row->set(object, value);
}

}
