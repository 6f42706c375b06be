#include "ui/ListView.h"

#include "ui/PropertyRows.h"
#include "ui/VbValue.h"

#include <algorithm>

namespace kv::ui {

ListView::ListView(Form& form, std::string name, int index) : Control(form, ControlKind::ListView, std::move(name), index)
{
    setBackColor(colors::WindowBackground);
    setForeColor(colors::WindowText);
}

void ListView::addColumn(std::string text, int width)
{
    m_columns.push_back({ std::move(text), std::max(0, width) });
    changed(Aspect::Items);
}

base::Status ListView::setColumnWidth(int column, int width)
{
    if (column < 0 || column >= static_cast<int>(m_columns.size()))
        return vberr::failure(vberr::InvalidPropertyIndex);
    if (width < 0)
        return vberr::failure(vberr::InvalidPropertyValue);
    if (m_columns[static_cast<std::size_t>(column)].width == width)
        return {};
    m_columns[static_cast<std::size_t>(column)].width = width;
    changed(Aspect::Geometry);
    return {};
}

int ListView::addRow(std::vector<std::string> texts)
{
    return addRow(std::move(texts), RowLook {});
}

int ListView::addRow(std::vector<std::string> texts, RowLook look)
{
    if (look.smallIcon < 0)
        look.smallIcon = 0;
    m_rows.push_back(std::move(texts));
    m_looks.push_back(look);
    changed(Aspect::Items);
    return rowCount() - 1;
}

void ListView::clear()
{
    m_rows.clear();
    m_looks.clear();
    m_selected = -1;
    changed(Aspect::Items);
}

base::Status ListView::checkRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return vberr::failure(vberr::InvalidPropertyIndex);
    return {};
}

Color ListView::rowColor(int row) const
{
    if (row < 0 || row >= rowCount())
        return foreColor();
    return rowLook(row).foreColor.value_or(foreColor());
}

base::Status ListView::setRowColor(int row, Color color)
{
    if (auto status = checkRow(row); !status)
        return status;
    m_looks[static_cast<std::size_t>(row)].foreColor = color;
    changed(Aspect::Items);
    return {};
}

base::Status ListView::setRowIcon(int row, int smallIcon)
{
    if (auto status = checkRow(row); !status)
        return status;
    // An index past the icons there are is the heritage's "element not found" (35603);
    // here it is an invalid value, and the row keeps its icon.
    if (smallIcon < 0 || smallIcon > static_cast<int>(m_smallIcons.size()))
        return vberr::failure(vberr::InvalidPropertyValue);
    m_looks[static_cast<std::size_t>(row)].smallIcon = smallIcon;
    changed(Aspect::Items);
    return {};
}

void ListView::setSmallIcons(std::vector<DisplayList> icons)
{
    m_smallIcons = std::move(icons);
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

base::Status ListView::userColumnClick(int column)
{
    if (!isEffectivelyVisible() || !isEffectivelyEnabled())
        return vberr::failure(vberr::InvalidProcedureCall);
    if (column < 0 || column >= static_cast<int>(m_columns.size()))
        return vberr::failure(vberr::InvalidProcedureCall);
    if (onColumnClick)
        onColumnClick(column);
    return {};
}

int ListView::columnAt(int x) const
{
    if (x < 0)
        return -1;
    int right = 0;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        right += m_columns[i].width;
        if (x < right)
            return static_cast<int>(i);
    }
    return -1;
}

bool ListView::userNavigationKey(int keyCode, int)
{
    if (rowCount() == 0)
        return false;
    const int last = rowCount() - 1;
    int target = m_selected;
    switch (keyCode) {
    case keys::Up: target = std::max(0, m_selected - 1); break;
    case keys::Down: target = std::min(last, m_selected + 1); break;
    case keys::PageUp: target = std::max(0, m_selected - 8); break;
    case keys::PageDown: target = std::min(last, std::max(0, m_selected) + 8); break;
    case keys::Home: target = 0; break;
    case keys::End: target = last; break;
    default: return false;
    }
    if (target != m_selected)
        (void)setSelectedRow(target);
    return true;
}

void ListView::userMouse(MouseAction action, const MouseEvent& event)
{
    const bool onHeader = m_headerByPosition && m_view == 3 && !m_columns.empty() && event.y >= 0
        && event.y < kHeaderHeight;
    if (!onHeader) {
        Control::userMouse(action, event);
        return;
    }
    if (action != MouseAction::Down || event.button != MouseButton::Left)
        return;
    if (const int column = columnAt(event.x); column >= 0)
        (void)userColumnClick(column);
}

namespace {

// ColumnHeaders(i).Width, i from 1.
PropertyRow columnWidthRow()
{
    PropertyRow row { "ColumnHeaders.Width", nullptr, nullptr };
    row.getAt = [](const Object& o, int index) -> base::Result<std::string> {
        const auto& view = static_cast<const ListView&>(o);
        if (index < 1 || index > static_cast<int>(view.columns().size()))
            return vberr::error(vberr::InvalidPropertyIndex);
        return vb::fromLong(view.columns()[static_cast<std::size_t>(index - 1)].width);
    };
    row.setAt = [](Object& o, int index, std::string_view text) -> base::Status {
        auto width = vb::toLong(text);
        if (!width)
            return width.status();
        return static_cast<ListView&>(o).setColumnWidth(index - 1, *width);
    };
    return row;
}

// ListItems(i).ForeColor and ListItems(i).SmallIcon, i from 1.
PropertyRow rowColorRow()
{
    PropertyRow row { "ListItems.ForeColor", nullptr, nullptr };
    row.getAt = [](const Object& o, int index) -> base::Result<std::string> {
        const auto& view = static_cast<const ListView&>(o);
        if (index < 1 || index > view.rowCount())
            return vberr::error(vberr::InvalidPropertyIndex);
        return vb::fromColor(view.rowColor(index - 1));
    };
    row.setAt = [](Object& o, int index, std::string_view text) -> base::Status {
        auto color = vb::toColor(text);
        if (!color)
            return color.status();
        return static_cast<ListView&>(o).setRowColor(index - 1, *color);
    };
    return row;
}

PropertyRow rowIconRow()
{
    PropertyRow row { "ListItems.SmallIcon", nullptr, nullptr };
    row.getAt = [](const Object& o, int index) -> base::Result<std::string> {
        const auto& view = static_cast<const ListView&>(o);
        if (index < 1 || index > view.rowCount())
            return vberr::error(vberr::InvalidPropertyIndex);
        return vb::fromLong(view.rowLook(index - 1).smallIcon);
    };
    row.setAt = [](Object& o, int index, std::string_view text) -> base::Status {
        auto icon = vb::toLong(text);
        if (!icon)
            return icon.status();
        return static_cast<ListView&>(o).setRowIcon(index - 1, *icon);
    };
    return row;
}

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
        columnWidthRow(),
        rowColorRow(),
        rowIconRow(),
    });
    return table;
}

}
