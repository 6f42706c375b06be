#include "dialogs/WindowPositions.h"

#include "base/Vb.h"

namespace kv::dialogs {

void WindowPositions::set(std::string_view family, const WindowPosition& position)
{
    std::string key = base::lowerCase(family);
    for (auto& row : m_rows) {
        if (row.family == key) {
            row.position = position;
            return;
        }
    }
    m_rows.push_back(Row { key, position });
}

WindowPosition WindowPositions::find(std::string_view family) const
{
    std::string key = base::lowerCase(family);
    for (const auto& row : m_rows) {
        if (row.family == key)
            return row.position;
    }
    return {};
}

}
