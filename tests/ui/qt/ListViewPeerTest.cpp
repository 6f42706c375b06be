// The report list view on screen: row colours and icons, header clicks, column
// widths set after the rows, and the keys moving the selection.

#include "QtTestSupport.h"

#include "ui/Desktop.h"
#include "ui/Form.h"
#include "ui/ListView.h"
#include "ui/qt/QtControlPeer.h"

#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kv;

namespace {

struct CardList {
    ui::Desktop desktop { qtBackend() };
    ui::Form form { desktop, "frmCards", "cards" };
    ui::ListView& lv = form.add<ui::ListView>("lvCards");
    std::vector<std::string> log;

    CardList()
    {
        form.move(0, 0, 7000, 4000);
        lv.move(150, 150, 6000, 3000);
        lv.addColumn("Card #", 1500);
        lv.addColumn("Status", 1500);
        lv.addColumn("Topic", 1500);
        // Icon 1: a red square filling the icon; icon 2: nothing drawn.
        ui::DisplayList red;
        ui::DisplayItem square;
        square.kind = ui::DisplayItem::Kind::FillRect;
        square.rect = { 0, 0, ui::ListView::kIconSize, ui::ListView::kIconSize };
        square.color = ui::Color::rgb(255, 0, 0);
        red.add(square);
        lv.setSmallIcons({ red, ui::DisplayList() });
        ui::ListView::RowLook marked;
        marked.foreColor = ui::Color::rgb(0, 128, 0);
        marked.smallIcon = 1;
        lv.addRow({ " 0001", "_Correct", "Sums" }, marked);
        lv.addRow({ " 0002", "Incomplete", "Words" });
        lv.addRow({ " 0003", "Incomplete", "Colours" });
        lv.onItemClick = [this](int row) { log.push_back("item " + std::to_string(row)); };
        lv.onColumnClick = [this](int column) { log.push_back("column " + std::to_string(column)); };
        lv.onMouseDown = [this](const ui::MouseEvent&) { log.push_back("down"); };
        lv.onKeyUp = [this](ui::KeyEvent&) { log.push_back("keyup sees " + std::to_string(lv.selectedRow())); };
        form.show();
    }

    QTreeWidget* tree() const
    {
        auto* peer = dynamic_cast<ui::qt::QtControlPeer*>(lv.peer());
        return peer ? qobject_cast<QTreeWidget*>(peer->widget()) : nullptr;
    }
};

}

TEST(QtListView, RowsShowTheirColourAndIcon)
{
    CardList list;
    QTreeWidget* tree = list.tree();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(tree->topLevelItem(0)->foreground(column).color(), QColor(0, 128, 0)) << column;
        EXPECT_EQ(tree->topLevelItem(1)->foreground(column).color(), QColor(0, 0, 0)) << column;  // the view's
    }
    const QIcon icon = tree->topLevelItem(0)->icon(0);
    ASSERT_FALSE(icon.isNull());
    const QImage drawn = icon.pixmap(QSize(16, 16)).toImage();
    EXPECT_EQ(QColor(drawn.pixel(drawn.width() / 2, drawn.height() / 2)), QColor(255, 0, 0));
    EXPECT_TRUE(tree->topLevelItem(1)->icon(0).isNull());

    // A new look is shown at once.
    ASSERT_TRUE(list.lv.setProperty("ListItems(2).ForeColor", std::to_string(ui::Color::rgb(240, 0, 0).value())).ok());
    ASSERT_TRUE(list.lv.setProperty("ListItems(2).SmallIcon", "1").ok());
    EXPECT_EQ(tree->topLevelItem(1)->foreground(2).color(), QColor(240, 0, 0));
    EXPECT_FALSE(tree->topLevelItem(1)->icon(0).isNull());
}

TEST(QtListView, HeaderClicksAreColumnClicksOnly)
{
    CardList list;
    QTreeWidget* tree = list.tree();
    ASSERT_NE(tree, nullptr);
    QHeaderView* header = tree->header();
    ASSERT_TRUE(header->isVisible());
    for (int column : { 2, 0 }) {
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    EXPECT_EQ(list.log, (std::vector<std::string> { "column 2", "column 0" }));

    // A row click is still an item click (and the mouse events of the rows).
    list.log.clear();
    const QRect second = tree->visualItemRect(tree->topLevelItem(1));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(list.lv.selectedRow(), 1);
    EXPECT_NE(std::find(list.log.begin(), list.log.end(), "item 1"), list.log.end());
    EXPECT_EQ(std::count(list.log.begin(), list.log.end(), "column 0"), 0);
}

TEST(QtListView, ColumnWidthsFollowTheModelAtAnyTime)
{
    CardList list;
    QTreeWidget* tree = list.tree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->columnWidth(1), 100);
    ASSERT_TRUE(list.lv.setProperty("ColumnHeaders(2).Width", "2400").ok());
    ASSERT_TRUE(list.lv.setColumnWidth(2, 600).ok());
    EXPECT_EQ(tree->columnWidth(1), 160);
    EXPECT_EQ(tree->columnWidth(2), 40);
    EXPECT_EQ(tree->topLevelItemCount(), 3);  // the rows stay
    // A column the user drags wider keeps its width in the model.
    tree->header()->resizeSection(0, 150);
    EXPECT_EQ(list.lv.columns()[0].width, 2250);
}

TEST(QtListView, KeysMoveTheSelectionBeforeTheRelease)
{
    CardList list;
    QTreeWidget* tree = list.tree();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(list.lv.setSelectedRow(0).ok());
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(list.lv.selectedRow(), 1);
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Down);  // stays on the last row
    QTest::keyClick(tree, Qt::Key_Up);
    EXPECT_EQ(list.lv.selectedRow(), 1);
    EXPECT_EQ(list.log, (std::vector<std::string> { "keyup sees 1", "keyup sees 2", "keyup sees 2", "keyup sees 1" }));
}

TEST(QtListView, ACharacterTheProgramDiscardsDoesNotSearchTheRows)
{
    // The rows begin with a space: a Space typed in the list would select the
    // next of them, unless the program's KeyPress handler takes the character.
    CardList list;
    QTreeWidget* tree = list.tree();
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(list.lv.setSelectedRow(0).ok());
    tree->setFocus();
    list.lv.onKeyPress = [](int& keyAscii) {
        if (keyAscii == ' ')
            keyAscii = 0;
    };
    QTest::keyClick(tree, Qt::Key_Space, Qt::NoModifier);
    EXPECT_EQ(list.lv.selectedRow(), 0);
    EXPECT_EQ(list.log, (std::vector<std::string> { "keyup sees 0" }));
}
