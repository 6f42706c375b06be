#include "ui/MethodTable.h"

#include "base/Vb.h"
#include "ui/VbError.h"

namespace kv::ui {

void MethodTable::add(std::string name, int minArgs, int maxArgs, MethodFunction call)
{
    for (auto& row : m_rows) {
        if (base::equalsNoCase(row.name, name)) {
            row = MethodRow { std::move(name), minArgs, maxArgs, std::move(call) };
            return;
        }
    }
    m_rows.push_back(MethodRow { std::move(name), minArgs, maxArgs, std::move(call) });
}

const MethodRow* MethodTable::find(std::string_view name) const
{
    for (const auto& row : m_rows) {
        if (base::equalsNoCase(row.name, name))
            return &row;
    }
    return nullptr;
}

std::vector<std::string> MethodTable::names() const
{
    std::vector<std::string> result;
    for (const auto& row : m_rows)
        result.push_back(row.name);
    return result;
}

base::Result<std::string> MethodTable::call(std::string_view name, const MethodArgs& args) const
{
    const MethodRow* row = find(name);
    if (!row)
        return vberr::error(vberr::NotSupported);
    int count = static_cast<int>(args.size());
    if (count < row->minArgs)
        return vberr::error(vberr::ArgumentNotOptional);
    if (count > row->maxArgs)
        return vberr::error(vberr::WrongArguments);
    // Copied: the method may replace the table's rows while it runs.
    MethodFunction function = row->call;
    return function(args);
}

}
