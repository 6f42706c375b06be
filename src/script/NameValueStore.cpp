#include "script/NameValueStore.h"

#include "base/Vb.h"

#include <algorithm>

namespace kv::script {

void NameValueStore::setValue(std::string_view name, std::string value)
{
    if (name.empty())
        return;
    for (auto& entry : m_entries) {
        if (entry.first == name) {
            entry.second = std::move(value);
            return;
        }
    }
    if (count() < kCapacity)
        m_entries.emplace_back(std::string(name), std::move(value));
}

void NameValueStore::remove(std::string_view name)
{
    const std::string wanted = base::trimSpaces(name);
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e.first == wanted; });
    if (it == m_entries.end())
        return;
    if (&*it != &m_entries.back())
        *it = std::move(m_entries.back());
    m_entries.pop_back();
}

void NameValueStore::import(std::string_view text)
{
    for (std::size_t close = text.find("</", 1); close != std::string_view::npos; close = text.find("</", close + 2)) {
        const std::size_t end = text.find('>', close + 2);
        if (end == std::string_view::npos)
            return;
        const std::string name(text.substr(close + 2, end - close - 2));
        const std::string open = "<" + name + ">";
        const std::size_t first = text.find(open);
        if (name.empty() || first == std::string_view::npos)
            continue;
        const std::size_t start = first + open.size();
        const std::size_t stop = text.find("</" + name + ">", start);
        if (stop == std::string_view::npos)
            continue;
        setValue(name, std::string(text.substr(start, stop - start)));
    }
}

std::optional<std::string> NameValueStore::value(std::string_view name) const
{
    const std::string wanted = base::trimSpaces(name);
    for (const auto& entry : m_entries)
        if (entry.first == wanted)
            return entry.second;
    return std::nullopt;
}

std::string NameValueStore::nameAt(int index) const
{
    return index >= 0 && index < count() ? m_entries[index].first : std::string();
}

std::string NameValueStore::serialize() const
{
    std::string out;
    for (const auto& [name, value] : m_entries)
        out += "<" + name + ">" + value + "</" + name + ">\r\n";
    return out;
}

}
