#include "script/FormStore.h"

#include "base/Vb.h"

#include <cmath>

namespace kv::script {

void FormStore::replace(std::vector<Entry> fields)
{
    m_entries.clear();
    for (Entry& field : fields) {
        // An entry with an empty name would end the used part of the store.
        if (field.first.empty() || m_entries.size() == kCapacity)
            continue;
        m_entries.push_back(std::move(field));
    }
}

std::string FormStore::accessor(std::string_view accessor, std::string_view argument) const
{
    const std::string name = base::trimSpaces(argument);
    const auto find = [&]() -> const Entry* {
        for (const Entry& entry : m_entries)
            if (entry.first == name)
                return &entry;
        return nullptr;
    };
    const std::string key = base::lowerCase(accessor);
    if (key == "$_form(" || key == "$_form.getvalue(") {
        const Entry* entry = find();
        return entry ? entry->second : std::string();
    }
    if (key == "$_form.isset(")
        return find() ? "TRUE" : "FALSE";
    if (key == "$_form.getcount")
        return std::to_string(m_entries.size());
    if (key == "$_form.serialize") {
        std::string out;
        for (const Entry& entry : m_entries)
            out += "<" + entry.first + ">" + entry.second + "</" + entry.first + ">\r\n";
        return out;
    }
    if (key == "$_form.getvarname(") {
        double index = 0;
        if (!base::convertToNumber(name, index) || index < 0 || index >= static_cast<double>(m_entries.size()))
            return {};
        return m_entries[static_cast<std::size_t>(index)].first;
    }
    return {};
}

}
