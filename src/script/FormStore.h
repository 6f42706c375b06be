#pragma once

// The form store ($_form): the fields of the last form submitted in the
// browser window, as (name, value) entries in the form's order. It is
// replaced whole at every submission and read by the "$_form" accessors.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv::script {

class FormStore {
public:
    static constexpr std::size_t kCapacity = 1001;
    using Entry = std::pair<std::string, std::string>;

    // Empties the store and takes the fields (beyond the capacity they are dropped).
    void replace(std::vector<Entry> fields);
    const std::vector<Entry>& entries() const { return m_entries; }

    // The value of an accessor: "$_form(" and "$_form.getvalue(" (the value of
    // the first entry of the trimmed name, empty when none), "$_form.isset("
    // ("TRUE" or "FALSE"), "$_form.serialize", "$_form.getcount",
    // "$_form.getvarname(" (the name of entry i from 0).
    std::string accessor(std::string_view accessor, std::string_view argument) const;

private:
    std::vector<Entry> m_entries;
};

}
