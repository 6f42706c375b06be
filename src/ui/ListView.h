#pragma once

#include "ui/Control.h"

#include <vector>

namespace kv::ui {

// A report-style list view: column headers and rows of texts (the first text
// is the item, the others its sub-items). SelectedItem is a row index (-1 none).
class ListView : public Control {
public:
    struct Column {
        std::string text;
        int width { 1440 };
    };

    ListView(Form& form, std::string name, int index = -1);

    const std::vector<Column>& columns() const { return m_columns; }
    void addColumn(std::string text, int width = 1440);
    const std::vector<std::vector<std::string>>& rows() const { return m_rows; }
    int addRow(std::vector<std::string> texts);  // gives the new row's index
    void clear();
    int rowCount() const { return static_cast<int>(m_rows.size()); }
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

    bool canFocus() const override { return true; }
    const PropertyTable& properties() const override;
    std::string typeName() const override { return "ListView"; }

private:
    std::vector<Column> m_columns;
    std::vector<std::vector<std::string>> m_rows;
    int m_selected { -1 };
    int m_view { 3 };
    bool m_fullRowSelect { true };
    bool m_gridLines { false };
};

}
