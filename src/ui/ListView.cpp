#include "ui/ListView.h"

#include "ui/PropertyRows.h"

namespace kv::ui {

ListView::ListView(Form& form, std::string name, int index) : Control(form, ControlKind::ListView, std::move(name), index)
{
    setBackColor(colors::WindowBackground);
    setForeColor(colors::WindowText);
}

void ListView::addColumn(std::string text, int width)
{
    m_columns.push_back({ std::move(text), width });
    changed(Aspect::Items);
}

int ListView::addRow(std::vector<std::string> texts)
{
    m_rows.push_back(std::move(texts));
    changed(Aspect::Items);
    return rowCount() - 1;
}

void ListView::clear()
{
    m_rows.clear();
    m_selected = -1;
    changed(Aspect::Items);
}

base::Status ListView::setSelectedRow(int row)
{
    if (row < -1 || row >= rowCount())
        return vberr::failure(vberr::InvalidPropertyValue);
    m_selected = row;
    changed(Aspect::Value);
    return {};
}

int ListView::findRow(std::string_view text) const
{
    for (int i = 0; i < rowCount(); ++i) {
        if (!m_rows[i].empty() && base::equalsNoCase(m_rows[i][0], text))
            return i;
    }
    return -1;
}

base::Status ListView::userSelect(int row)
{
    if (!isEffectivelyVisible() || !isEffectivelyEnabled())
        return vberr::failure(vberr::InvalidProcedureCall);
    auto status = setSelectedRow(row);
    if (!status)
        return status;
    if (!hasFocus())
        (void)setFocus();
    if (onItemClick)
        onItemClick(row);
    fireClick();
    return {};
}

const PropertyTable& ListView::properties() const
{
    static const PropertyTable table(&visualProperties(), {
        rows::number<ListView>("SelectedItem", &ListView::selectedRow, &ListView::setSelectedRow, -1),
        rows::text<ListView>("Text", [](const ListView& v) {
            int row = v.selectedRow();
            return row >= 0 && !v.rows()[row].empty() ? v.rows()[row][0] : std::string();
        }, nullptr),
        rows::number<ListView>("ListCount", &ListView::rowCount, nullptr),
        rows::number<ListView>("View", &ListView::view, &ListView::setView, 0, 3),
        rows::boolean<ListView>("FullRowSelect", &ListView::fullRowSelect, &ListView::setFullRowSelect),
        rows::boolean<ListView>("GridLines", &ListView::gridLines, &ListView::setGridLines),
    });
    return table;
}

}
