// The report list view without a display: row colours and icons, column
// widths by name, header clicks and key selection.

#include "ui/Desktop.h"
#include "ui/Form.h"
#include "ui/ListView.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kv::ui;

namespace {

struct Window {
    headless::HeadlessBackend backend;
    Desktop desktop { backend };
    Form form { desktop, "frmCards", "cards" };
    ListView& lv = form.add<ListView>("lvCards");
    std::vector<std::string> log;

    explicit Window(int rows = 4)
    {
        lv.move(0, 0, 6000, 3000);
        lv.addColumn("Card #", 1000);
        lv.addColumn("Status", 2000);
        lv.addColumn("Topic", 1500);
        for (int i = 0; i < rows; ++i)
            lv.addRow({ "row " + std::to_string(i), "Incomplete", "t" });
        lv.setSmallIcons(std::vector<DisplayList>(3));
        lv.onItemClick = [this](int row) { log.push_back("item " + std::to_string(row)); };
        lv.onColumnClick = [this](int column) { log.push_back("column " + std::to_string(column)); };
        lv.onMouseDown = [this](const MouseEvent& e) { log.push_back("down " + std::to_string(e.y)); };
        lv.onKeyUp = [this](KeyEvent&) { log.push_back("keyup sees " + std::to_string(lv.selectedRow())); };
        form.show();
    }
};

}

TEST(ListViewKeys, MoveTheSelectionAndTheReleaseSeesIt)
{
    struct Case {
        int rows;
        int from;
        int key;
        int to;
    };
    const Case cases[] = {
        { 4, 1, keys::Down, 2 },  { 4, 1, keys::Up, 0 },     { 4, 0, keys::Up, 0 },
        { 4, 3, keys::Down, 3 },  { 4, -1, keys::Down, 0 },  { 4, -1, keys::Up, 0 },
        { 4, 2, keys::Home, 0 },  { 4, 0, keys::End, 3 },    { 12, 1, keys::PageDown, 9 },
        { 12, 10, keys::PageDown, 11 }, { 12, 10, keys::PageUp, 2 }, { 0, -1, keys::Down, -1 },
    };
    for (const Case& c : cases) {
        Window w(c.rows);
        ASSERT_TRUE(w.lv.setSelectedRow(c.from).ok());
        (void)w.lv.setFocus();
        w.form.userKey(c.key, 0, 0);
        const std::string label = std::to_string(c.rows) + " rows, from " + std::to_string(c.from) + " key "
            + std::to_string(c.key);
        EXPECT_EQ(w.lv.selectedRow(), c.to) << label;
        // No ItemClick: the program reads the selection as the key is released.
        EXPECT_EQ(w.log, std::vector<std::string> { "keyup sees " + std::to_string(c.to) }) << label;
    }
}

TEST(ListViewHeader, PressesOnTheHeaderRowAreColumnClicks)
{
    struct Case {
        int view;
        int x;
        int y;
        const char* event;  // what the window hears, "" nothing
    };
    const Case cases[] = {
        { 3, 10, 10, "column 0" },
        { 3, 999, 299, "column 0" },
        { 3, 1000, 100, "column 1" },
        { 3, 4499, 100, "column 2" },
        { 3, 4500, 100, "" },          // past the last column
        { 3, 500, 300, "down 300" },   // the first row
        { 2, 500, 100, "down 100" },   // no header in list view
    };
    for (const Case& c : cases) {
        Window w;
        w.lv.setView(c.view);
        w.lv.userMouse(MouseAction::Down, MouseEvent { MouseButton::Left, 0, c.x, c.y });
        w.lv.userMouse(MouseAction::Up, MouseEvent { MouseButton::Left, 0, c.x, c.y });
        std::vector<std::string> expected;
        if (*c.event)
            expected.push_back(c.event);
        EXPECT_EQ(w.log, expected) << c.view << " " << c.x << "," << c.y;
    }

    Window disabled;
    disabled.lv.setEnabled(false);
    EXPECT_FALSE(disabled.lv.userColumnClick(1).ok());
    EXPECT_FALSE(disabled.lv.userColumnClick(7).ok());
    EXPECT_TRUE(disabled.log.empty());
}

TEST(ListViewProperties, ColumnWidthsRowColoursAndIconsByName)
{
    Window w;
    const std::string viewColour = *w.lv.getProperty("ForeColor");
    struct Case {
        const char* name;
        const char* value;  // nullptr: read only
        int error;
        const char* after;
    };
    const Case cases[] = {
        { "ColumnHeaders(2).Width", nullptr, 0, "2000" },
        { "ColumnHeaders(2).Width", "3210", 0, "3210" },
        { "columnheaders(3).width", "0", 0, "0" },
        { "ColumnHeaders(3).Width", "-15", 380, "0" },
        { "ColumnHeaders(0).Width", "100", 381, nullptr },
        { "ColumnHeaders(4).Width", "100", 381, nullptr },
        { "ColumnHeaders(x).Width", "100", 13, nullptr },
        { "ColumnHeaders(1).Height", "100", 438, nullptr },
        { "ColumnHeaders(1)Width", "100", 438, nullptr },
        { "ListItems(1).ForeColor", nullptr, 0, viewColour.c_str() },
        { "ListItems(1).ForeColor", "&HF00000&", 0, "15728640" },
        { "ListItems(5).ForeColor", "0", 381, nullptr },
        { "ListItems(2).SmallIcon", nullptr, 0, "0" },
        { "ListItems(2).SmallIcon", "3", 0, "3" },
        { "ListItems(2).SmallIcon", "4", 380, "3" },   // there are three icons
        { "ListItems(2).SmallIcon", "-1", 380, "3" },
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.name) + " = " + (c.value ? c.value : "?");
        if (c.value) {
            auto status = w.lv.setProperty(c.name, c.value);
            EXPECT_EQ(status.ok() ? 0 : status.error().code, c.error) << label;
        }
        if (c.after) {
            EXPECT_EQ(*w.lv.getProperty(c.name), c.after) << label;
        }
    }
    EXPECT_EQ(w.lv.columns()[1].width, 3210);
    // Other rows keep following the view's own colour.
    w.lv.setForeColor(Color::rgb(1, 2, 3));
    EXPECT_EQ(w.lv.rowColor(1), Color::rgb(1, 2, 3));
    EXPECT_EQ(w.lv.rowColor(0), Color::rgb(0, 0, 240));
    w.lv.clear();
    EXPECT_EQ(w.lv.addRow({ "new" }), 0);
    EXPECT_EQ(w.lv.rowLook(0).smallIcon, 0);
    EXPECT_EQ(w.lv.rowColor(0), Color::rgb(1, 2, 3));
}
