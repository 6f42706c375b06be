#pragma once

#include "ui/Control.h"
#include "ui/DisplayList.h"

#include <optional>
#include <vector>

namespace kv::ui {

// A report-style list view: column headers and rows of texts (the first text
// is the item, the others its sub-items). SelectedItem is a row index (-1 none).
// Each row may have its own text colour and a small icon: an index, from 1, into
// the view's small icons, each a drawing of 16 x 16 pixels (240 x 240 twips).
// By name, ColumnHeaders(i).Width and ListItems(i).ForeColor / .SmallIcon reach
// column and row i counted from 1, as the heritage's collections count.
class ListView : public Control {
public:
    struct Column {
        std::string text;
        int width { 1440 };
    };
    struct RowLook {
        std::optional<Color> foreColor;  // none: the view's ForeColor
        int smallIcon { 0 };             // 0: no icon
    };
    static constexpr int kIconSize = 240;      // twips, both ways
    static constexpr int kHeaderHeight = 300;  // twips of the header row (report view)

    ListView(Form& form, std::string name, int index = -1);

    const std::vector<Column>& columns() const { return m_columns; }
    void addColumn(std::string text, int width = 1440);
    // A column's width in twips (0 or more), at any time; else 380 / 381.
    base::Status setColumnWidth(int column, int width);
    const std::vector<std::vector<std::string>>& rows() const { return m_rows; }
    // Both give the new row's index.
    int addRow(std::vector<std::string> texts);
    int addRow(std::vector<std::string> texts, RowLook look);
    void clear();
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const RowLook& rowLook(int row) const { return m_looks[static_cast<std::size_t>(row)]; }
    // The colour the row's texts are drawn in.
    Color rowColor(int row) const;
    base::Status setRowColor(int row, Color color);
    base::Status setRowIcon(int row, int smallIcon);  // 0..smallIcons().size()
    const std::vector<DisplayList>& smallIcons() const { return m_smallIcons; }
    void setSmallIcons(std::vector<DisplayList> icons);
    int selectedRow() const { return m_selected; }
    base::Status setSelectedRow(int row);  // -1..count-1, else 380
    int findRow(std::string_view text) const;  // by the first text, case ignored
    int view() const { return m_view; }  // 0 icon, 1 small icon, 2 list, 3 report
    void setView(int view) { m_view = view; changed(Aspect::Style); }
    bool fullRowSelect() const { return m_fullRowSelect; }
    void setFullRowSelect(bool on) { m_fullRowSelect = on; changed(Aspect::Style); }
    bool gridLines() const { return m_gridLines; }
    void setGridLines(bool on) { m_gridLines = on; changed(Aspect::Style); }

    // The user chose a row: sets it and raises onItemClick with the row, then Click.
    base::Status userSelect(int row);
    std::function<void(int row)> onItemClick;
    // The user clicked the header of `column` (from 0): raises onColumnClick.
    base::Status userColumnClick(int column);
    std::function<void(int column)> onColumnClick;
    // The column under x (twips from the view's left), -1 past the last.
    int columnAt(int x) const;

    // Up, Down, Page Up/Down, Home and End move the selection (no ItemClick:
    // the program reads SelectedItem when the key is released).
    bool userNavigationKey(int keyCode, int shift) override;
    // A press on the header row of a report view (the top kHeaderHeight twips)
    // is a column click, not MouseDown. A backend whose header widget reports
    // its own clicks turns this off.
    void userMouse(MouseAction action, const MouseEvent& event) override;
    void setHeaderClicksByPosition(bool on) { m_headerByPosition = on; }

    bool canFocus() const override { return true; }
    const PropertyTable& properties() const override;
    std::string typeName() const override { return "ListView"; }

private:
    base::Status checkRow(int row) const;

    std::vector<Column> m_columns;
    std::vector<std::vector<std::string>> m_rows;
    std::vector<RowLook> m_looks;
    std::vector<DisplayList> m_smallIcons;
    int m_selected { -1 };
    int m_view { 3 };
    bool m_fullRowSelect { true };
    bool m_gridLines { false };
    bool m_headerByPosition { true };
};

}
