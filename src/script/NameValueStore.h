#pragma once

// The script's session store: up to 1001 named texts, kept in the order
// they were first set. Names compare exactly (letter case counts) after
// trimming the name asked for. A full store ignores new names.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv::script {

class NameValueStore {
public:
    static constexpr int kCapacity = 1001;
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // The entry of that name takes the value, else a new entry at the end;
    // an empty name stores nothing.
    void setValue(std::string_view name, std::string value);
    // The last entry moves into the removed one's place, so entries stay contiguous.
    void remove(std::string_view name);
    void clear() { m_entries.clear(); }
    // For every closing tag "</name>" after the first character: the text
    // between the first "<name>" and the "</name>" after it, stored under
    // the name (so a repeated element keeps its first occurrence's text).
    void import(std::string_view text);

    std::optional<std::string> value(std::string_view name) const;
    bool isSet(std::string_view name) const { return value(name).has_value(); }
    int count() const { return static_cast<int>(m_entries.size()); }
    // The name of entry `index`, counted from 0; empty past the used entries.
    std::string nameAt(int index) const;
    // "<name>value</name>" and CR LF for every entry, in entry order; values not escaped.
    std::string serialize() const;
    const Fields& entries() const { return m_entries; }

private:
    Fields m_entries;
};

}
