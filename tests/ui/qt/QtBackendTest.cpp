#include "QtTestSupport.h"
#include "TempFolder.h"

#include "render/FramedPanel.h"
#include "render/ProgressBar.h"
#include "ui/SkinArtwork.h"
#include "render/SkinButton.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Desktop.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Line.h"
#include "ui/Menu.h"
#include "ui/ListBox.h"
#include "ui/ListView.h"
#include "ui/OptionButton.h"
#include "ui/PictureBox.h"
#include "ui/ScrollBar.h"
#include "ui/Shape.h"
#include "ui/Slider.h"
#include "ui/StatusBar.h"
#include "ui/TextBox.h"
#include "ui/Timer.h"
#include "ui/Toolbar.h"
#include "ui/WebBrowser.h"
#include "ui/qt/FormWindow.h"
#include "ui/qt/QtBackend.h"
#include "ui/qt/QtControlPeer.h"
#include "ui/qt/WebBrowserPeer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>
#include <functional>

using namespace kv;
using ui::qt::QtBackend;

namespace {

QWidget* widgetOf(const ui::Control& control)
{
    auto* peer = dynamic_cast<ui::qt::QtControlPeer*>(control.peer());
    return peer ? peer->widget() : nullptr;
}

class QtForms : public ::testing::Test {
protected:
    ui::Backend& backend { qtBackend() };
    ui::Desktop desktop { backend };
};

}

TEST_F(QtForms, FormIsRealisedWithEveryControlAsAWidget)
{
    ui::Form form(desktop, "frmGallery", "gallery");
    form.move(1500, 1200, 9000, 6000);
    auto& title = form.add<ui::Label>("lblTitle");
    title.setCaption("Welcome");
    title.move(0, 0, 9000, 300);
    auto& text = form.add<ui::TextBox>("txtAnswer");
    text.move(300, 600, 3000, 315);
    auto& ok = form.add<ui::CommandButton>("cmdOK");
    ok.setCaption("&OK");
    ok.move(300, 1200, 1200, 375);
    form.add<ui::CheckBox>("chkAnswer", 1).move(300, 1800, 3000, 300);
    form.add<ui::OptionButton>("opt", 0).move(300, 2100, 3000, 300);
    auto& combo = form.add<ui::ComboBox>("cboList");
    (void)combo.addItem("First");
    (void)combo.addItem("Second");
    combo.move(3600, 600, 2400, 315);
    form.add<ui::ListBox>("lstItems").move(3600, 1200, 2400, 1200);
    form.add<ui::PictureBox>("picQuestionArea").move(6300, 600, 2400, 1200);
    form.add<ui::Image>("imgLogo").move(6300, 2000, 600, 600);
    form.add<ui::Shape>("shpBox").move(300, 2700, 900, 600);
    form.add<ui::Line>("linRule").setEnds(300, 3450, 8700, 3450);
    form.add<ui::ScrollBar>("vsScroll", ui::ScrollBar::Orientation::Vertical).move(8700, 600, 255, 1200);
    form.add<ui::Timer>("tmrClock");
    auto& view = form.add<ui::ListView>("lvScores");
    view.addColumn("Test");
    view.addRow({ "Demo" });
    view.move(1500, 2700, 2400, 900);
    form.add<ui::Slider>("sldVolume").move(4200, 2700, 1800, 450);
    form.add<ui::StatusBar>("sbStatus").move(0, 5600, 9000, 400);
    auto& frame = form.add<ui::Frame>("fraOptions");
    frame.move(6300, 2700, 2400, 1500);
    auto& inFrame = form.add<ui::Label>("lblInFrame");
    inFrame.setContainer(&frame);
    inFrame.move(150, 300, 1200, 300);
    auto& browser = form.add<ui::WebBrowser>("wb1");
    browser.move(300, 3900, 2400, 1500);
    auto& skin = form.add<render::SkinButton>("cmdStart");
    skin.move(3000, 3900, 1200, 330);
    form.add<render::ProgressBar>("pbProgress").move(4500, 3900, 2460, 165);
    form.add<render::FramedPanel>("myFrame1").move(4500, 4200, 2400, 900);

    form.show();
    QtBackend::windowOf(form);
    ui::qt::FormWindow* window = QtBackend::windowOf(form);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window->geometry(), QRect(100, 80, 600, 400));

    for (ui::Control* control : form.controls()) {
        if (control->kind() == ui::ControlKind::Timer)
            continue;
        QWidget* widget = widgetOf(*control);
        ASSERT_NE(widget, nullptr) << control->displayName();
        EXPECT_EQ(widget->window(), window) << control->displayName();
        EXPECT_TRUE(widget->isVisible()) << control->displayName();
        if (control->kind() != ui::ControlKind::Line) {
            EXPECT_EQ(widget->geometry(), QRect(ui::twipsToPixels(control->left()), ui::twipsToPixels(control->top()),
                                              ui::twipsToPixels(control->width()), ui::twipsToPixels(control->height())))
                << control->displayName();
        }
    }
    EXPECT_NE(qobject_cast<QLineEdit*>(widgetOf(text)), nullptr);
    EXPECT_NE(qobject_cast<QPushButton*>(widgetOf(ok)), nullptr);
    EXPECT_EQ(qobject_cast<QPushButton*>(widgetOf(ok))->text(), "OK");
    auto* comboWidget = qobject_cast<QComboBox*>(widgetOf(combo));
    ASSERT_NE(comboWidget, nullptr);
    EXPECT_EQ(comboWidget->count(), 2);
    EXPECT_EQ(widgetOf(inFrame)->parentWidget(), widgetOf(frame));  // a container holds its controls
    EXPECT_EQ(widgetOf(inFrame)->pos(), QPoint(10, 20));
    // The browser engine starts only when a page is asked for.
    EXPECT_FALSE(dynamic_cast<ui::qt::WebBrowserPeer*>(browser.peer())->hasView());

    // Changes of the model reach the widgets.
    text.setText("changed");
    EXPECT_EQ(qobject_cast<QLineEdit*>(widgetOf(text))->text(), "changed");
    ok.setVisible(false);
    EXPECT_FALSE(widgetOf(ok)->isVisible());
    form.moveTo(3000, 1500);
    EXPECT_EQ(window->pos(), QPoint(200, 100));
    form.unload();
}

TEST_F(QtForms, UserInputReachesTheModel)
{
    ui::Form form(desktop, "frmInput", "input");
    form.move(0, 0, 6000, 3000);
    auto& text = form.add<ui::TextBox>("txtAnswer");
    text.move(150, 150, 3000, 315);
    auto& ok = form.add<ui::CommandButton>("cmdOK");
    ok.move(150, 900, 1200, 375);
    ok.setDefault(true);
    auto& check = form.add<ui::CheckBox>("chkSure");
    check.move(150, 1500, 3000, 300);
    auto& titleBar = form.add<ui::Label>("lblTitleBar");
    titleBar.move(0, 0, 6000, 150);
    form.enableTitleBarDrag(titleBar);

    std::vector<std::string> events;
    int keyPresses = 0;
    text.onKeyPress = [&](int& key) {
        ++keyPresses;
        if (key == 'x')
            key = 0;  // a handler may discard a character
    };
    text.onChange = [&] { events.push_back("Change"); };
    ok.onMouseDown = [&](const ui::MouseEvent&) { events.push_back("MouseDown"); };
    ok.onMouseUp = [&](const ui::MouseEvent&) { events.push_back("MouseUp"); };
    ok.onClick = [&] { events.push_back("Click"); };
    int checkClicks = 0;
    check.onClick = [&] { ++checkClicks; };
    form.show();

    QWidget* edit = widgetOf(text);
    edit->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClicks(edit, "axb");
    EXPECT_EQ(text.text(), "ab");
    EXPECT_EQ(keyPresses, 3);

    events.clear();
    QTest::mouseClick(widgetOf(ok), Qt::LeftButton);
    EXPECT_EQ(events, (std::vector<std::string> { "MouseDown", "MouseUp", "Click" }));

    events.clear();
    QTest::keyClick(edit, Qt::Key_Return);  // Enter clicks the default button
    EXPECT_EQ(events, std::vector<std::string> { "Click" });

    QTest::mouseClick(widgetOf(check), Qt::LeftButton, {}, QPoint(8, 10));  // on the box
    EXPECT_EQ(check.value(), 1);
    EXPECT_EQ(checkClicks, 1);
    EXPECT_TRUE(qobject_cast<QCheckBox*>(widgetOf(check))->isChecked());

    QTest::mousePress(widgetOf(titleBar), Qt::LeftButton);
    QTest::mouseRelease(widgetOf(titleBar), Qt::LeftButton);
    EXPECT_EQ(form.titleBarDragCount(), 1);
    form.unload();
}

// Unticking through the model, from a tick or a grey tick, leaves the widget
// unticked and repainted, and a new tick still shows, for every look of a
// check box and an option button.
TEST_F(QtForms, ButtonsUntickedByTheModelShowIt)
{
    struct PaintCounter : QObject {
        int paints { 0 };
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    };
    ui::Form form(desktop, "frmTicks", "ticks");
    form.move(0, 0, 6000, 3000);
    auto& box = form.add<ui::CheckBox>("chkBox");
    box.move(150, 150, 2000, 300);
    auto& pushBox = form.add<ui::CheckBox>("chkPush");
    pushBox.move(150, 600, 2000, 400);
    pushBox.setStyle(1);
    auto& option = form.add<ui::OptionButton>("optOne");
    option.move(150, 1200, 2000, 300);
    auto& pushOption = form.add<ui::OptionButton>("optPush");
    pushOption.move(150, 1650, 2000, 400);
    pushOption.setStyle(1);
    form.show();
    QCoreApplication::processEvents();

    struct Case {
        ui::CaptionedControl* control;
        std::function<void(int)> set;
    };
    const std::vector<Case> cases {
        { &box, [&](int v) { (void)box.setValue(v); } },
        { &box, [&](int v) { (void)box.setValue(v == 1 ? 2 : v); } },
        { &pushBox, [&](int v) { (void)pushBox.setValue(v); } },
        { &option, [&](int v) { option.setValue(v != 0); } },
        { &pushOption, [&](int v) { pushOption.setValue(v != 0); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->name());
        auto* button = qobject_cast<QAbstractButton*>(widgetOf(*c.control));
        ASSERT_NE(button, nullptr);
        PaintCounter counter;
        button->installEventFilter(&counter);
        for (int round = 0; round < 2; ++round) {
            c.set(1);
            QCoreApplication::processEvents();
            EXPECT_TRUE(button->isChecked());
            counter.paints = 0;
            c.set(0);
            QCoreApplication::processEvents();
            EXPECT_FALSE(button->isChecked());
            EXPECT_GT(counter.paints, 0);
            if (auto* check = qobject_cast<QCheckBox*>(button)) {
                EXPECT_EQ(check->checkState(), Qt::Unchecked);
            }
        }
        button->removeEventFilter(&counter);
    }
    form.unload();
}

TEST_F(QtForms, ModalLoopsNestAndReturnInOrder)
{
    ui::Form outer(desktop, "frmOuter", "outer");
    ui::Form inner(desktop, "frmInner", "inner");
    std::vector<std::string> order;
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(desktop.topModal(), &outer);
        QTimer::singleShot(0, [&] {
            EXPECT_EQ(desktop.topModal(), &inner);
            order.push_back("hide inner");
            inner.hide();
        });
        inner.showModal();
        order.push_back("inner returned");
        EXPECT_TRUE(outer.isShown());
        QTimer::singleShot(0, [&] {
            order.push_back("unload outer");
            outer.unload();
        });
    });
    outer.showModal();
    order.push_back("outer returned");
    EXPECT_EQ(order, (std::vector<std::string> { "hide inner", "inner returned", "unload outer", "outer returned" }));
    EXPECT_EQ(desktop.topModal(), nullptr);
}

TEST_F(QtForms, SnapshotIsAPictureOfTheWindow)
{
    TempFolder folder;
    ui::Form form(desktop, "frmSnap", "snap");
    form.move(0, 0, 4500, 3000);
    form.setBackColor(ui::Color::rgb(10, 200, 30));
    form.show();
    const std::string file = folder.folder() + "snap.png";
    ASSERT_TRUE(backend.saveSnapshot(form, file).ok());
    const QImage picture(QString::fromStdString(file));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(300, 200));
    EXPECT_EQ(QColor(picture.pixel(150, 100)), QColor(10, 200, 30));
    form.unload();
    EXPECT_FALSE(backend.saveSnapshot(form, file + "2").ok());
}

// A form's size is its outer size, frame included; the window system draws
// the frame outside the window's widget, so the widget is the client area the
// form's layout fills (ScaleWidth by ScaleHeight and the menu bar), and a size
// the user gives the window comes back with the frame around it.
TEST_F(QtForms, WindowIsTheClientAreaOfTheFormsOuterSize)
{
    struct Case { int borderStyle; bool menu; };
    for (const Case c : { Case { 0, false }, Case { 1, false }, Case { 2, true }, Case { 3, false }, Case { 5, true } }) {
        SCOPED_TRACE("BorderStyle " + std::to_string(c.borderStyle) + (c.menu ? " with a menu" : ""));
        ui::Form form(desktop, "frmFramed", "framed");
        form.setBorderStyle(c.borderStyle);
        form.move(600, 450, 6000, 4500);
        if (c.menu)
            form.add<ui::Menu>("mnuFile").setCaption("&File");
        const int menu = c.menu ? ui::Form::kMenuBarHeight : 0;
        form.show();
        ui::qt::FormWindow* window = QtBackend::windowOf(form);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->size(), QSize(ui::twipsToPixels(form.scaleWidth()), ui::twipsToPixels(form.scaleHeight() + menu)));
        EXPECT_EQ(window->pos(), QPoint(40, 30));

        if (c.borderStyle == 2 || c.borderStyle == 5) {
            window->resize(500, 400);
            QCoreApplication::processEvents();
            EXPECT_EQ(form.scaleWidth(), 500 * ui::kTwipsPerPixel);
            EXPECT_EQ(form.scaleHeight() + menu, 400 * ui::kTwipsPerPixel);
            EXPECT_EQ(window->size(), QSize(500, 400));
            // Made larger than the screen can show, then smaller again: the
            // form follows the window back (it does not keep the large size
            // and show part of it).
            const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
            window->resize(room.width() + 200, room.height() + 200);
            QCoreApplication::processEvents();
            window->resize(450, 350);
            QCoreApplication::processEvents();
            EXPECT_EQ(form.scaleWidth(), 450 * ui::kTwipsPerPixel);
            EXPECT_EQ(form.scaleHeight() + menu, 350 * ui::kTwipsPerPixel);
            EXPECT_EQ(form.designSize().width, form.width());
            EXPECT_EQ(window->size(), QSize(450, 350));
        }
        form.unload();
    }
}

// A form larger than the screen's room gets a window that fits; the form
// keeps its design, and its client area scrolls as far as its controls reach,
// so its last control can be brought into view. A form that fits, or whose
// controls all lie in the part shown, gets no scroll bars.
TEST_F(QtForms, FormLargerThanTheScreenScrollsItsLastControlIntoView)
{
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
    for (const bool menu : { false, true }) {
        SCOPED_TRACE(menu ? "with a menu" : "without a menu");
        ui::Form form(desktop, "frmLarge", "large");
        form.setBorderStyle(1);
        const int width = (room.width() + 300) * ui::kTwipsPerPixel;
        const int height = (room.height() + 200) * ui::kTwipsPerPixel;
        form.move(0, 0, width, height);
        if (menu)
            form.add<ui::Menu>("mnuFile").setCaption("&File");
        auto& first = form.add<ui::CommandButton>("cmdFirst");
        first.move(120, 120, 1200, 450);
        auto& last = form.add<ui::CommandButton>("cmdLast");
        last.setCaption("Last");
        const int menuHeight = menu ? ui::Form::kMenuBarHeight : 0;
        last.move(width - form.frameWidth() - 1500, height - form.frameHeight() - menuHeight - 600, 1200, 450);
        form.show();
        QCoreApplication::processEvents();
        ui::qt::FormWindow* window = QtBackend::windowOf(form);
        ASSERT_NE(window, nullptr);
        EXPECT_LE(window->width(), room.width());
        EXPECT_LE(window->height(), room.height());
        // The form is cut down to the screen but keeps its design.
        EXPECT_LT(form.width(), width);
        EXPECT_EQ(form.designSize().width, width);
        EXPECT_EQ(form.designSize().height, height);

        auto* scroller = window->findChild<QScrollArea*>("clientScroller");
        ASSERT_NE(scroller, nullptr);
        QWidget* button = widgetOf(last);
        ASSERT_NE(button, nullptr);
        const auto inView = [&] {
            const QRect shown(button->mapTo(scroller->viewport(), QPoint(0, 0)), button->size());
            return scroller->viewport()->rect().contains(shown);
        };
        // The focus starts on the first control, at the top left, and the
        // last one is out of view; the focus brings it into view (the
        // keyboard's way there) and back; the scroll bars reach it too.
        EXPECT_TRUE(first.hasFocus());
        EXPECT_FALSE(inView());
        (void)last.setFocus();
        QCoreApplication::processEvents();
        EXPECT_TRUE(inView());
        (void)first.setFocus();
        QCoreApplication::processEvents();
        EXPECT_FALSE(inView());
        scroller->horizontalScrollBar()->setValue(scroller->horizontalScrollBar()->maximum());
        scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
        EXPECT_TRUE(inView());
        bool clicked = false;
        last.onClick = [&clicked] { clicked = true; };
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(clicked);

        // Laid out again for the part shown, the form has nothing to scroll to.
        last.move(1500, 120, 1200, 450);
        QCoreApplication::processEvents();
        EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(scroller->verticalScrollBar()->maximum(), 0);
        form.unload();
    }

    ui::Form fits(desktop, "frmFits", "fits");
    fits.move(0, 0, 6000, 4500);
    fits.show();
    QCoreApplication::processEvents();
    ui::qt::FormWindow* window = QtBackend::windowOf(fits);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->findChild<QScrollArea*>("clientScroller"), nullptr);
    fits.unload();
}

// The skinned button shows its artwork by nine-slice scaling: the button's centre
// shows the centre of the look's cell, its corners the cell's corners.
TEST_F(QtForms, SkinButtonDrawsTheLookOfItsState)
{
    QImage skin;
    const std::string_view png = ui::buttonSkinPng();
    ASSERT_TRUE(skin.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG"));
    ASSERT_EQ(skin.size(), QSize(90, 21));
    // Pixels of the cell: its centre, and its left edge one pixel in (border or focus ring).
    auto cellPixels = [&](ui::SkinLook look) {
        const ui::PixelRect cell = ui::skinCell(look, ui::kButtonSkinCellsPerRow);
        return std::pair { QColor(skin.pixel(cell.x + 9, cell.y + 10)), QColor(skin.pixel(cell.x + 1, cell.y + 10)) };
    };
    auto near = [](const QColor& a, const QColor& b) {
        // The stretched centre is smoothed: a shade of difference is allowed.
        return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
    };

    ui::Form form(desktop, "frmSkin", "skin");
    form.move(0, 0, 3000, 1500);
    auto& button = form.add<render::SkinButton>("cmdGo");
    button.move(150, 150, 80 * 15, 22 * 15);
    button.setCaption("");
    auto& other = form.add<render::SkinButton>("cmdOther");
    other.move(150, 750, 80 * 15, 22 * 15);
    form.show();

    auto shows = [&](ui::SkinLook look) {
        const QImage picture = widgetOf(button)->grab().toImage();
        EXPECT_EQ(picture.size(), QSize(80, 22));
        const auto [centre, edge] = cellPixels(look);
        return near(QColor(picture.pixel(40, 11)), centre) && near(QColor(picture.pixel(1, 11)), edge)
            && near(QColor(picture.pixel(78, 11)), edge);
    };
    ASSERT_TRUE(other.setFocus().ok());
    EXPECT_TRUE(shows(ui::SkinLook::Normal));
    ASSERT_TRUE(button.setProperty("State", "1").ok());
    EXPECT_TRUE(shows(ui::SkinLook::Focused));
    EXPECT_FALSE(shows(ui::SkinLook::Normal));
    button.setEnabled(false);
    EXPECT_TRUE(shows(ui::SkinLook::Disabled));
    button.setEnabled(true);
    QTest::mousePress(widgetOf(button), Qt::LeftButton, {}, QPoint(40, 11));
    EXPECT_TRUE(shows(ui::SkinLook::Pressed));
    QTest::mouseRelease(widgetOf(button), Qt::LeftButton, {}, QPoint(40, 11));
    EXPECT_TRUE(shows(ui::SkinLook::Focused));
    form.unload();
}

TEST_F(QtForms, ListChoicesAndClosingGoThroughTheModel)
{
    ui::Form form(desktop, "frmLists", "lists");
    form.move(0, 0, 6000, 4500);
    auto& combo = form.add<ui::ComboBox>("cboColour");
    combo.setStyle(2);
    for (const char* item : { "Red", "Green", "Blue" })
        (void)combo.addItem(item);
    combo.move(150, 150, 2400, 315);
    auto& list = form.add<ui::ListBox>("lstFruit");
    for (const char* item : { "Apples", "Pears", "Plums" })
        (void)list.addItem(item);
    list.move(150, 750, 2400, 1500);
    int comboClicks = 0;
    combo.onClick = [&] { ++comboClicks; };
    bool unloaded = false;
    form.onUnload = [&](bool&) { unloaded = true; };
    form.show();

    auto* comboWidget = qobject_cast<QComboBox*>(widgetOf(combo));
    ASSERT_NE(comboWidget, nullptr);
    EXPECT_FALSE(comboWidget->isEditable());
    comboWidget->setCurrentIndex(2);
    emit comboWidget->activated(2);  // as the user's choice from the drop-down
    EXPECT_EQ(combo.listIndex(), 2);
    EXPECT_EQ(combo.text(), "Blue");
    EXPECT_EQ(comboClicks, 1);

    auto* listWidget = qobject_cast<QListWidget*>(widgetOf(list));
    ASSERT_NE(listWidget, nullptr);
    const QRect second = listWidget->visualItemRect(listWidget->item(1));
    QTest::mouseClick(listWidget->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(list.listIndex(), 1);
    EXPECT_EQ(list.text(), "Pears");
    (void)list.setListIndex(2);  // and the model's choice is shown
    EXPECT_EQ(listWidget->currentRow(), 2);

    // Closing the window asks the form, which unloads.
    QtBackend::windowOf(form)->close();
    EXPECT_TRUE(unloaded);
    EXPECT_FALSE(form.isLoaded());
}

// A list longer than its box keeps the current item in view as the arrow keys
// move it, and a TopIndex that the program sets still scrolls the list to it.
TEST_F(QtForms, ListKeepsTheCurrentItemInViewAndFollowsANewTopIndex)
{
    ui::Form form(desktop, "frmLong", "long");
    form.move(0, 0, 4000, 3000);
    auto& list = form.add<ui::ListBox>("lstFolders");
    for (int i = 0; i < 60; ++i)
        (void)list.addItem("folder " + std::to_string(i));
    list.move(150, 150, 2400, 1500);
    form.show();
    auto* widget = qobject_cast<QListWidget*>(widgetOf(list));
    ASSERT_NE(widget, nullptr);
    const auto inView = [&](int row) {
        return widget->viewport()->rect().contains(widget->visualItemRect(widget->item(row)));
    };
    widget->setFocus();
    (void)list.setListIndex(0);
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(widget, Qt::Key_Down);
    EXPECT_EQ(list.listIndex(), 40);
    EXPECT_TRUE(inView(40));
    QTest::keyClick(widget, Qt::Key_Home);
    EXPECT_EQ(list.listIndex(), 0);
    EXPECT_TRUE(inView(0));

    list.setTopIndex(30);
    EXPECT_EQ(widget->indexAt(QPoint(2, 2)).row(), 30);
    form.unload();
}

TEST_F(QtForms, WindowManagerCloseIsTheUsersCloseAndTheFormMayRefuseIt)
{
    ui::Form form(desktop, "frmAsked", "asked");
    form.move(0, 0, 3000, 2000);
    std::vector<int> modes;
    bool refuse = true;
    form.onQueryUnload = [&](bool& cancel, int unloadMode) {
        modes.push_back(unloadMode);
        cancel = refuse;
    };
    form.show();
    QtBackend::windowOf(form)->close();
    EXPECT_TRUE(form.isLoaded());
    EXPECT_TRUE(form.isShown());
    refuse = false;
    QtBackend::windowOf(form)->close();
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(modes, (std::vector<int> { 1, 1 }));
}

TEST_F(QtForms, ScrollBarArrowsMoveTowardsTheEndTheyPointAt)
{
    // Min stands at the top whichever way the range runs: the text-size bar
    // (Min 16, Max 6) must grow the value with its up arrow.
    struct Case { int min; int max; int upArrow; int downArrow; };
    const Case cases[] = {
        { 16, 6, 11, 9 },
        { 0, 20, 9, 11 },
    };
    for (const Case& c : cases) {
        ui::Form form(desktop, "frmRange", "range");
        form.move(0, 0, 3000, 3000);
        auto& bar = form.add<ui::ScrollBar>("scrSize", ui::ScrollBar::Orientation::Vertical);
        bar.move(150, 150, 255, 1500);
        bar.setMin(c.min);
        bar.setMax(c.max);
        ASSERT_TRUE(bar.setValue(10).ok());
        form.show();
        QWidget* widget = widgetOf(bar);
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, 4));
        EXPECT_EQ(bar.value(), c.upArrow) << c.min << ".." << c.max;
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, widget->height() - 4));
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, widget->height() - 4));
        EXPECT_EQ(bar.value(), c.downArrow) << c.min << ".." << c.max;
        QTest::keyClick(widget, Qt::Key_Up);
        EXPECT_EQ(bar.value(), 10) << "Up key, " << c.min << ".." << c.max;
        form.unload();
    }
}

// A menu item that unloads its own window (File > Exit): the window, its menu
// bar, drop-downs and actions go with it, and nothing is deleted twice.
TEST_F(QtForms, MenuItemThatUnloadsItsWindowLeavesNothingBehind)
{
    for (int round = 0; round < 2; ++round) {
        ui::Form form(desktop, "frmMenus", "menus");
        form.move(0, 0, 6000, 4500);
        auto& file = form.add<ui::Menu>("mnuFile");
        auto& print = form.add<ui::Menu>("mnuPrint", &file);
        auto& separator = form.add<ui::Menu>("mnuSeparator", &file);
        auto& exit = form.add<ui::Menu>("mnuExit", &file);
        file.setCaption("&File");
        print.setCaption("Print");
        separator.setCaption("-");
        exit.setCaption("E&xit");
        bool unloaded = false;
        exit.onClick = [&] { unloaded = form.unload(); };
        form.show();
        QPointer<QMenuBar> bar = QtBackend::windowOf(form)->menuBar();
        ASSERT_FALSE(bar.isNull());
        ASSERT_EQ(bar->actions().size(), 1);
        QPointer<QMenu> dropDown = bar->actions()[0]->menu();
        ASSERT_FALSE(dropDown.isNull());
        ASSERT_EQ(dropDown->actions().size(), 3);
        QPointer<QAction> exitAction = dropDown->actions()[2];
        // The user opens File and clicks Exit in the drop-down.
        dropDown->popup(QPoint(10, 10));
        QTest::mouseClick(dropDown, Qt::LeftButton, {}, dropDown->actionGeometry(exitAction).center());
        EXPECT_TRUE(unloaded);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_TRUE(bar.isNull());
        EXPECT_TRUE(dropDown.isNull());
        EXPECT_TRUE(exitAction.isNull());
        if (round == 0)
            continue;
        form.show();  // loads again with fresh peers
        EXPECT_EQ(QtBackend::windowOf(form)->menuBar()->actions().size(), 1);
        form.unload();
    }
}

// The keyboard reaches the menus: Alt and a title's marked letter open its
// drop-down, and an item's marked letter chooses it there.
TEST_F(QtForms, AccessKeyOpensAMenuAndItsMarkedLetterChoosesAnItem)
{
    ui::Form form(desktop, "frmMenus", "menus");
    form.move(0, 0, 6000, 4500);
    auto& file = form.add<ui::Menu>("mnuFile");
    auto& exit = form.add<ui::Menu>("mnuExit", &file);
    file.setCaption("&File");
    exit.setCaption("E&xit");
    auto& box = form.add<ui::TextBox>("txtName");
    box.move(300, 300, 2000, 300);
    bool chosen = false;
    exit.onClick = [&] { chosen = true; };
    form.show();
    QWidget* window = QtBackend::windowOf(form);
    window->activateWindow();
    QApplication::processEvents();
    QMenu* dropDown = QtBackend::windowOf(form)->menuBar()->actions()[0]->menu();
    ASSERT_NE(dropDown, nullptr);
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(focus, Qt::Key_F, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_TRUE(dropDown->isVisible());
    QTest::keyClick(dropDown, Qt::Key_X);
    QApplication::processEvents();
    EXPECT_TRUE(chosen);
    form.unload();
}

// A menu item's key is shown beside its caption, as menus do, and pressing it
// chooses the item once.
TEST_F(QtForms, MenuItemShowsItsKeyAndTheKeyChoosesItOnce)
{
    ui::Form form(desktop, "frmKeys", "keys");
    form.move(0, 0, 6000, 4500);
    auto& help = form.add<ui::Menu>("mnuHelp");
    auto& using_ = form.add<ui::Menu>("mnuHelpUsing", &help);
    help.setCaption("&Help");
    using_.setCaption("Help Using");
    using_.setShortcut("F1");
    int chosen = 0;
    using_.onClick = [&] { ++chosen; };
    form.show();
    QWidget* window = QtBackend::windowOf(form);
    window->activateWindow();
    QApplication::processEvents();
    QMenu* dropDown = QtBackend::windowOf(form)->menuBar()->actions()[0]->menu();
    ASSERT_NE(dropDown, nullptr);
    ASSERT_EQ(dropDown->actions().size(), 1);
    EXPECT_EQ(dropDown->actions()[0]->text(), "Help Using\tF1");
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(focus, Qt::Key_F1);
    QApplication::processEvents();
    EXPECT_EQ(chosen, 1);
    form.unload();
}

// Alt and a letter in a text box: a button's access key presses it, any other
// letter types nothing into the box (the student's answer stays as typed).
TEST_F(QtForms, AltAndALetterWithoutAnAccessKeyTypesNothing)
{
    ui::Form form(desktop, "frmAnswer", "answer");
    form.move(0, 0, 6000, 4500);
    auto& line = form.add<ui::TextBox>("txtAnswer");
    line.move(300, 300, 3000, 315);
    auto& lines = form.add<ui::TextBox>("txtEssay");
    lines.setMultiLine(true);
    lines.move(300, 900, 3000, 1200);
    auto& go = form.add<ui::CommandButton>("cmdGo");
    go.setCaption("&Go");
    go.move(300, 2400, 1200, 375);
    int clicks = 0;
    go.onClick = [&] { ++clicks; };
    form.show();
    for (ui::TextBox* box : { &line, &lines }) {
        SCOPED_TRACE(box->name());
        QWidget* widget = widgetOf(*box);
        ASSERT_NE(widget, nullptr);
        widget->setFocus();
        QTest::keyClicks(widget, "Paris");
        QTest::keyClick(widget, Qt::Key_E, Qt::AltModifier);
        EXPECT_EQ(box->text(), "Paris");
        QTest::keyClick(widget, Qt::Key_G, Qt::AltModifier);
        box->setText("");
    }
    EXPECT_EQ(clicks, 2);
    form.unload();
}

TEST_F(QtForms, MarlettMarkerIsDrawnAsARoundMark)
{
    // The hot spot's marker: "n" of the Marlett font, which no installed face
    // has; it shows as a round mark of its label's size, not as the letter.
    ui::Form form(desktop, "frmMark", "mark");
    form.move(0, 0, 3000, 3000);
    form.setBackColor(ui::colors::White);
    auto& marker = form.add<ui::Label>("Label1");
    marker.setCaption("n");
    marker.setFont(ui::Font { "Marlett", 15.75, true });
    marker.setBackStyle(0);
    marker.setForeColor(ui::Color::rgb(200, 0, 0));
    marker.move(300, 300, 375, 345);
    form.show();
    const QImage picture = widgetOf(marker)->grab().toImage();
    const int w = picture.width();
    const int h = picture.height();
    auto red = [&](int x, int y) {
        const QColor c = picture.pixelColor(x, y);
        return c.red() > 150 && c.green() < 80 && c.blue() < 80;
    };
    // Filled at the middle and out towards the middle of every edge; the corners are clear.
    for (const QPoint p : { QPoint(w / 2, h / 2), QPoint(w / 2, 4), QPoint(w / 2, h - 5), QPoint(4, h / 2), QPoint(w - 5, h / 2) })
        EXPECT_TRUE(red(p.x(), p.y())) << p.x() << "," << p.y();
    for (const QPoint p : { QPoint(1, 1), QPoint(w - 2, 1), QPoint(1, h - 2), QPoint(w - 2, h - 2) })
        EXPECT_FALSE(red(p.x(), p.y())) << p.x() << "," << p.y();
    form.unload();
}

TEST_F(QtForms, ListsToolbarsAndMenusShowWhatTheyAre)
{
    ui::Form form(desktop, "frmLooks", "looks");
    form.move(0, 0, 6000, 4500);
    // A list that takes no typed text is a drop-down list: no text field, its
    // text shown until a choice is made.
    auto& tests = form.add<ui::ComboBox>("lstTestList");
    (void)tests.addItem("Networks");
    (void)tests.setText("-- Select A Test --");
    tests.setLocked(true);
    tests.move(150, 600, 3000, 315);
    auto& typed = form.add<ui::ComboBox>("cboTyped");
    typed.move(150, 1200, 3000, 315);
    // Buttons without caption are separators; buttons may carry a standard icon.
    auto& bar = form.add<ui::Toolbar>("Toolbar1");
    bar.move(0, 1800, 6000, 570);
    ui::Toolbar::Button separator;
    ui::Toolbar::Button back;
    back.caption = " Back ";
    back.icon = ui::Toolbar::StandardIcon::Back;
    bar.addButton(separator);
    bar.addButton(back);
    auto& file = form.add<ui::Menu>("mnuFile");
    auto& rule = form.add<ui::Menu>("mnuSeparator", &file);
    auto& exit = form.add<ui::Menu>("mnuExit", &file);
    file.setCaption("&File");
    rule.setCaption("-");
    exit.setCaption("E&xit");
    form.show();

    auto* testsWidget = qobject_cast<QComboBox*>(widgetOf(tests));
    ASSERT_NE(testsWidget, nullptr);
    EXPECT_FALSE(testsWidget->isEditable());
    EXPECT_EQ(testsWidget->placeholderText(), "-- Select A Test --");
    EXPECT_TRUE(qobject_cast<QComboBox*>(widgetOf(typed))->isEditable());
    tests.setLocked(false);
    EXPECT_TRUE(qobject_cast<QComboBox*>(widgetOf(tests))->isEditable());

    auto* toolBar = qobject_cast<QToolBar*>(widgetOf(bar));
    ASSERT_NE(toolBar, nullptr);
    ASSERT_EQ(toolBar->actions().size(), 2);
    EXPECT_TRUE(toolBar->actions()[0]->isSeparator());
    EXPECT_FALSE(toolBar->actions()[1]->icon().isNull());
    EXPECT_EQ(toolBar->actions()[1]->text(), "Back");

    QMenu* dropDown = QtBackend::windowOf(form)->menuBar()->actions()[0]->menu();
    ASSERT_NE(dropDown, nullptr);
    ASSERT_EQ(dropDown->actions().size(), 2);
    EXPECT_TRUE(dropDown->actions()[0]->isSeparator());
    EXPECT_TRUE(dropDown->actions()[0]->text().isEmpty());
    form.unload();
}

TEST_F(QtForms, FramelessWindowMovesWithItsDrawnTitleBar)
{
    // Where the window system does not take the move over (as here, off
    // screen), the window follows the pointer until the button is released.
    ui::Form form(desktop, "frmDrag", "drag");
    form.move(1500, 1500, 6000, 3000);
    auto& titleBar = form.add<ui::Label>("lblTitleBar");
    titleBar.move(0, 0, 6000, 300);
    form.enableTitleBarDrag(titleBar);
    form.show();
    QWidget* bar = widgetOf(titleBar);
    ui::qt::FormWindow* window = QtBackend::windowOf(form);
    const QPoint before = window->pos();
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(50, 10));
    QTest::mouseMove(bar, QPoint(90, 40));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(90, 40));
    EXPECT_EQ(window->pos(), before + QPoint(40, 30));
    EXPECT_EQ(form.left(), 1500 + 40 * 15);
    EXPECT_EQ(form.top(), 1500 + 30 * 15);
    // Once released, the pointer moves alone.
    QTest::mouseMove(bar, QPoint(10, 10));
    EXPECT_EQ(window->pos(), before + QPoint(40, 30));
    form.unload();
}

TEST_F(QtForms, EveryFocusableControlShowsItsFocus)
{
    // A student working with the keyboard alone sees where the focus is: each
    // control that takes it looks different with it than without it.
    ui::Form form(desktop, "frmFocus", "focus");
    form.move(0, 0, 9000, 6000);
    auto& text = form.add<ui::TextBox>("txtAnswer");
    text.move(150, 150, 3000, 315);
    auto& button = form.add<ui::CommandButton>("cmdNext");
    button.setCaption("&Next >");
    button.move(150, 600, 1200, 375);
    auto& choice = form.add<ui::CheckBox>("chkAnswer", 1);  // a choice's box: no caption
    choice.move(150, 1100, 255, 255);
    auto& mark = form.add<ui::CheckBox>("chkMarkQuestion");
    mark.setCaption("Mark Question");
    mark.move(600, 1100, 2000, 255);
    auto& option = form.add<ui::OptionButton>("opt", 0);
    option.move(150, 1500, 255, 255);
    auto& combo = form.add<ui::ComboBox>("cboList");
    (void)combo.addItem("First");
    combo.setStyle(2);
    combo.move(150, 1900, 2400, 315);
    auto& list = form.add<ui::ListBox>("lstItems");
    (void)list.addItem("One");
    (void)list.addItem("Two");
    list.move(3600, 150, 2400, 1200);
    auto& bar = form.add<ui::ScrollBar>("scrTextSize", ui::ScrollBar::Orientation::Vertical);
    bar.move(6300, 150, 255, 1200);
    // A list with nothing in it, and a report list whose selected row is drawn in the highlight colour.
    auto& empty = form.add<ui::ListBox>("lstEmpty");
    empty.move(6900, 150, 1800, 1200);
    auto& cards = form.add<ui::ListView>("lvCards");
    cards.setView(3);
    cards.setFullRowSelect(true);
    cards.addColumn("Card #", 900);
    cards.addColumn("Status", 900);
    cards.addRow({ " 0001", "Viewed" });
    cards.addRow({ " 0002", "Incomplete" });
    cards.move(3600, 3000, 2400, 1200);
    ASSERT_TRUE(cards.setSelectedRow(0).ok());
    auto& skin = form.add<render::SkinButton>("cmdStart");
    (void)skin.setProperty("Caption", "Start");
    skin.move(3600, 1600, 1200, 330);
    // The default button and the default skin button already wear a highlight of their own.
    auto& defaultButton = form.add<ui::CommandButton>("cmdDefault");
    defaultButton.setCaption("&Finish");
    defaultButton.move(150, 2500, 1200, 375);
    defaultButton.setDefault(true);
    auto& defaultSkin = form.add<render::SkinButton>("cmdDefaultSkin");
    ASSERT_TRUE(defaultSkin.setProperty("Caption", "Go").ok());
    ASSERT_TRUE(defaultSkin.setProperty("State", "1").ok());
    defaultSkin.move(3600, 2500, 1200, 330);
    auto& other = form.add<ui::TextBox>("txtElsewhere");
    other.move(150, 4500, 3000, 315);
    form.show();

    for (ui::Control* control : { static_cast<ui::Control*>(&text), static_cast<ui::Control*>(&button),
                                  static_cast<ui::Control*>(&defaultButton), static_cast<ui::Control*>(&defaultSkin),
                                  static_cast<ui::Control*>(&choice), static_cast<ui::Control*>(&mark),
                                  static_cast<ui::Control*>(&option), static_cast<ui::Control*>(&combo),
                                  static_cast<ui::Control*>(&list), static_cast<ui::Control*>(&bar),
                                  static_cast<ui::Control*>(&skin), static_cast<ui::Control*>(&empty),
                                  static_cast<ui::Control*>(&cards) }) {
        ASSERT_TRUE(other.setFocus().ok());
        QCoreApplication::processEvents();
        const QImage without = widgetOf(*control)->grab().toImage();
        ASSERT_TRUE(control->setFocus().ok()) << control->displayName();
        QCoreApplication::processEvents();
        EXPECT_TRUE(widgetOf(*control)->hasFocus()) << control->displayName();
        const QImage with = widgetOf(*control)->grab().toImage();
        EXPECT_NE(with, without) << control->displayName() << " looks the same with the focus";
        EXPECT_FALSE(widgetOf(*control)->accessibleName().isEmpty()) << control->displayName();
    }
    form.unload();
}

// What the model holds reaches the widgets whatever the order of changes: a
// text set while its box is hidden shows once the box does, emptying lists
// (empty or not, with a typed text or not) leaves them as the model says,
// and the widgets stand in z-order after each restacking, the graphical
// controls behind the others, however often it is asked for.
TEST_F(QtForms, WidgetsFollowTheModelThroughHiddenTextsEmptiedListsAndRestacking)
{
    ui::Form form(desktop, "frmOrder", "order");
    form.move(1500, 1200, 9000, 6000);
    auto& line = form.add<ui::TextBox>("txtLine");
    auto& multi = form.add<ui::TextBox>("txtMulti");
    multi.setMultiLine(true);
    auto& label = form.add<ui::Label>("lblNote");
    auto& combo = form.add<ui::ComboBox>("cboTyped");
    auto& list = form.add<ui::ComboBox>("cboList");
    list.setStyle(2);
    auto& box = form.add<ui::ListBox>("lstItems");
    form.show();

    for (ui::TextBox* text : { &line, &multi }) {
        text->setVisible(false);
        text->setText("set while hidden");
        text->setText("the last text set while hidden");
        text->setVisible(true);
    }
    EXPECT_EQ(qobject_cast<QLineEdit*>(widgetOf(line))->text(), "the last text set while hidden");
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(widgetOf(multi))->toPlainText(), "the last text set while hidden");
    line.setVisible(false);
    line.setText("");
    line.setVisible(true);
    EXPECT_EQ(qobject_cast<QLineEdit*>(widgetOf(line))->text(), "");

    auto* typed = qobject_cast<QComboBox*>(widgetOf(combo));
    auto* dropDown = qobject_cast<QComboBox*>(widgetOf(list));
    auto* items = qobject_cast<QListWidget*>(widgetOf(box));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        (void)combo.setText(round == 0 ? "typed" : "");
        for (ui::ListControl* l : std::initializer_list<ui::ListControl*> { &combo, &list, &box }) {
            if (round == 0)
                (void)l->addItem("an item");
            l->clear();
        }
        EXPECT_EQ(typed->count(), 0);
        EXPECT_EQ(typed->currentText().toStdString(), combo.text());
        EXPECT_EQ(dropDown->count(), 0);
        EXPECT_EQ(items->count(), 0);
        (void)box.addItem("after");
        EXPECT_EQ(items->count(), 1);
        box.clear();
    }

    // Z-order: front last among the client's children.
    const auto order = [&] {
        std::vector<std::string> names;
        for (QObject* child : QtBackend::windowOf(form)->client()->children())
            if (child->isWidgetType())
                names.push_back(child->objectName().toStdString());
        return names;
    };
    const std::vector<std::string> expected { "lblNote", "txtMulti", "cboTyped", "cboList", "lstItems", "txtLine" };
    for (int round = 0; round < 3; ++round) {
        line.zOrder(0);
        EXPECT_EQ(order(), expected) << round;
    }
    label.zOrder(0);  // a label stays behind the windowed controls
    EXPECT_EQ(order(), expected);
    line.zOrder(1);
    EXPECT_EQ(order(), (std::vector<std::string> { "lblNote", "txtLine", "txtMulti", "cboTyped", "cboList", "lstItems" }));
    form.unload();
}

namespace {

// Counts the paint events a widget and its children receive.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

}

// The form's MousePointer is its window's cursor, shown too over the controls
// that keep the default pointer; changing it repaints nothing.
TEST_F(QtForms, WindowCursorFollowsTheFormsPointerWithoutRepainting)
{
    ui::Form form(desktop, "frmPointer", "pointer");
    form.move(600, 450, 6000, 4500);
    auto& plain = form.add<ui::Label>("lblPlain");
    plain.setCaption("Question");
    plain.move(0, 0, 3000, 300);
    auto& own = form.add<ui::TextBox>("txtOwn");
    own.setMousePointer(ui::MousePointer::IBeam);
    own.move(0, 600, 3000, 315);
    form.setMousePointer(ui::MousePointer::ArrowHourglass);  // set before the window shows
    form.show();
    ui::qt::FormWindow* window = QtBackend::windowOf(form);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->cursor().shape(), Qt::BusyCursor);
    QCoreApplication::processEvents();

    PaintCounter counter;
    window->installEventFilter(&counter);
    for (QWidget* child : window->findChildren<QWidget*>())
        child->installEventFilter(&counter);
    struct Case { ui::MousePointer pointer; Qt::CursorShape shape; };
    for (const Case c : { Case { ui::MousePointer::Hourglass, Qt::WaitCursor },
                          Case { ui::MousePointer::Default, Qt::ArrowCursor },
                          Case { ui::MousePointer::Cross, Qt::CrossCursor },
                          Case { ui::MousePointer::Hourglass, Qt::WaitCursor },
                          Case { ui::MousePointer::Arrow, Qt::ArrowCursor } }) {
        SCOPED_TRACE(static_cast<int>(c.pointer));
        form.setMousePointer(c.pointer);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->cursor().shape(), c.shape);
        EXPECT_EQ(widgetOf(plain)->cursor().shape(), c.shape);
        EXPECT_EQ(widgetOf(own)->cursor().shape(), Qt::IBeamCursor);
    }
    EXPECT_EQ(counter.paints, 0);
    window->removeEventFilter(&counter);
    form.unload();
}

// Boxes, lists, buttons and labels hidden when their window loads come out,
// once shown, as the same controls set while visible would: geometry, font,
// colours, enabled, tool tip, pointer, kind (a style changed while hidden),
// texts, items, choice and z-order, whatever was set while they were hidden.
TEST_F(QtForms, ControlsShownLaterShowWhatWasSetWhileHidden)
{
    struct Boxes {
        ui::TextBox* line;
        ui::TextBox* multi;
        ui::ComboBox* typed;
        ui::ComboBox* dropDown;
        ui::ListBox* list;
        ui::CheckBox* check;
        ui::Label* note;
        ui::Label* over;
        std::vector<ui::Control*> all() const { return { line, multi, typed, dropDown, list, check, note }; }
    };
    const auto make = [](ui::Form& form) {
        form.move(1500, 1200, 9000, 6000);
        Boxes b { &form.add<ui::TextBox>("txtLine"), &form.add<ui::TextBox>("txtMulti"),
            &form.add<ui::ComboBox>("cboTyped"), &form.add<ui::ComboBox>("cboList"), &form.add<ui::ListBox>("lstItems"),
            &form.add<ui::CheckBox>("chkAnswer"), &form.add<ui::Label>("lblNote"), &form.add<ui::Label>("lblOver") };
        b.over->move(0, 0, 9000, 6000);
        return b;
    };
    const auto set = [](const Boxes& b) {
        int top = 300;
        for (ui::Control* control : b.all()) {
            control->move(300, top, 3000, 900);
            top += 1000;
        }
        b.line->setText("typed while hidden");
        b.line->setFont(ui::Font { "Arial", 12, true });
        b.line->setBackColor(ui::Color::rgb(250, 240, 200));
        b.line->setForeColor(ui::Color::rgb(0, 0, 160));
        b.line->setToolTipText("Your answer");
        b.line->setPasswordChar("*");
        b.line->setMaxLength(40);
        b.line->setAlignment(2);
        b.line->setSelStart(3);
        b.multi->setMultiLine(true);
        b.multi->setScrollBars(2);
        b.multi->setText("two\r\nlines");
        b.multi->setLocked(true);
        for (ui::ListControl* list : std::initializer_list<ui::ListControl*> { b.typed, b.dropDown, b.list }) {
            for (const char* item : { "one", "two", "three" })
                (void)list->addItem(item);
        }
        (void)b.typed->setListIndex(1);
        b.typed->setMousePointer(ui::MousePointer::Hand);
        b.dropDown->setStyle(2);
        (void)b.dropDown->setListIndex(2);
        b.dropDown->setEnabled(false);
        b.list->setStyle(1);
        (void)b.list->setSelected(1, true);
        b.typed->zOrder(0);
        b.check->setCaption("(&B) the second answer");
        (void)b.check->setValue(1);
        b.check->setForeColor(ui::Color::rgb(160, 0, 0));
        b.note->setCaption("Mark the best choice.");
        b.note->setFont(ui::Font { "Times New Roman", 10, false, true });
        b.note->setBackStyle(1);
        b.note->setBackColor(ui::Color::rgb(200, 220, 250));
    };

    ui::Form shown(desktop, "frmShown", "shown");
    const Boxes visible = make(shown);
    shown.show();
    set(visible);

    ui::Form later(desktop, "frmLater", "later");
    const Boxes hidden = make(later);
    for (ui::Control* control : hidden.all())
        control->setVisible(false);
    later.show();
    set(hidden);
    for (ui::Control* control : hidden.all())
        control->setVisible(true);
    QCoreApplication::processEvents();

    // The controls' names from the bottom of the stack up.
    const auto stacking = [](const Boxes& b) {
        std::vector<std::string> order;
        std::vector<ui::Control*> controls = b.all();
        controls.push_back(b.over);
        for (QObject* sibling : widgetOf(*b.line)->parentWidget()->children()) {
            for (ui::Control* control : controls) {
                if (widgetOf(*control) == sibling)
                    order.push_back(control->displayName());
            }
        }
        return order;
    };
    EXPECT_EQ(stacking(hidden), stacking(visible));
    for (std::size_t i = 0; i < visible.all().size(); ++i) {
        QWidget* a = widgetOf(*visible.all()[i]);
        QWidget* b = widgetOf(*hidden.all()[i]);
        SCOPED_TRACE(visible.all()[i]->displayName());
        ASSERT_NE(b, nullptr);
        EXPECT_STREQ(b->metaObject()->className(), a->metaObject()->className());
        EXPECT_EQ(b->geometry(), a->geometry());
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(b->isEnabled(), a->isEnabled());
        EXPECT_EQ(b->font(), a->font());
        for (auto role : { QPalette::Base, QPalette::Text, QPalette::Window, QPalette::ButtonText })
            EXPECT_EQ(b->palette().color(role), a->palette().color(role));
        EXPECT_EQ(b->toolTip(), a->toolTip());
        EXPECT_EQ(b->cursor().shape(), a->cursor().shape());
        if (auto* edit = qobject_cast<QLineEdit*>(a)) {
            auto* other = qobject_cast<QLineEdit*>(b);
            EXPECT_EQ(other->text(), edit->text());
            EXPECT_EQ(other->echoMode(), edit->echoMode());
            EXPECT_EQ(other->maxLength(), edit->maxLength());
            EXPECT_EQ(other->alignment(), edit->alignment());
            EXPECT_EQ(other->cursorPosition(), edit->cursorPosition());
        } else if (auto* multi = qobject_cast<QPlainTextEdit*>(a)) {
            auto* other = qobject_cast<QPlainTextEdit*>(b);
            EXPECT_EQ(other->toPlainText(), multi->toPlainText());
            EXPECT_EQ(other->isReadOnly(), multi->isReadOnly());
            EXPECT_EQ(other->verticalScrollBarPolicy(), multi->verticalScrollBarPolicy());
        } else if (auto* combo = qobject_cast<QComboBox*>(a)) {
            auto* other = qobject_cast<QComboBox*>(b);
            EXPECT_EQ(other->isEditable(), combo->isEditable());
            EXPECT_EQ(other->count(), combo->count());
            EXPECT_EQ(other->currentIndex(), combo->currentIndex());
            EXPECT_EQ(other->currentText(), combo->currentText());
        } else if (auto* box = qobject_cast<QCheckBox*>(a)) {
            auto* other = qobject_cast<QCheckBox*>(b);
            EXPECT_EQ(other->text(), box->text());
            EXPECT_EQ(other->checkState(), box->checkState());
        } else if (auto* list = qobject_cast<QListWidget*>(a)) {
            auto* other = qobject_cast<QListWidget*>(b);
            ASSERT_EQ(other->count(), list->count());
            EXPECT_EQ(other->currentRow(), list->currentRow());
            for (int row = 0; row < list->count(); ++row)
                EXPECT_EQ(other->item(row)->checkState(), list->item(row)->checkState());
        }
    }
    // The pictures too (the line box has the focus in one window only).
    for (std::size_t i = 1; i < visible.all().size(); ++i)
        EXPECT_EQ(widgetOf(*hidden.all()[i])->grab().toImage(), widgetOf(*visible.all()[i])->grab().toImage())
            << visible.all()[i]->displayName();
}

// A control placed inside a hidden one sits in that one's widget all the same.
TEST_F(QtForms, ControlInsideAHiddenControlSitsInItsWidget)
{
    ui::Form form(desktop, "frmInside", "inside");
    form.move(1500, 1200, 6000, 4000);
    auto& outer = form.add<ui::Label>("lblOuter");
    outer.move(300, 300, 3000, 2000);
    outer.setVisible(false);
    auto& inner = form.add<ui::CheckBox>("chkInner");
    inner.setContainer(&outer);
    inner.move(150, 150, 2000, 300);
    form.show();

    ASSERT_NE(widgetOf(outer), nullptr);
    EXPECT_EQ(widgetOf(inner)->parentWidget(), widgetOf(outer));
    EXPECT_FALSE(widgetOf(outer)->isVisible());
    outer.setVisible(true);
    EXPECT_TRUE(widgetOf(outer)->isVisible());
    EXPECT_TRUE(widgetOf(inner)->isVisible());
    form.unload();
}

// A multi-line box with more text than it shows, with or without its scroll
// bar: a new text shows from its start, and the model scrolls it by pages
// while the focus stays elsewhere (a box that never takes the focus is read
// from the keyboard so).
TEST_F(QtForms, ATallTextScrollsByPagesWhileTheFocusStaysElsewhere)
{
    ui::Form form(desktop, "frmCard", "card");
    form.move(0, 0, 6000, 4500);
    auto& list = form.add<ui::ListBox>("lstCards");
    list.move(3600, 150, 2000, 2000);
    auto& card = form.add<ui::TextBox>("txtAnswer");
    card.setMultiLine(true);
    card.setLocked(true);
    card.move(150, 150, 3000, 900);
    form.show();
    (void)list.setFocus();
    std::string tall;
    for (int line = 1; line <= 40; ++line)
        tall += "Line " + std::to_string(line) + "\r\n";
    auto* editor = qobject_cast<QPlainTextEdit*>(widgetOf(card));
    ASSERT_NE(editor, nullptr);
    QScrollBar* bar = editor->verticalScrollBar();

    for (int bars : { 0, 2 }) {
        SCOPED_TRACE("ScrollBars " + std::to_string(bars));
        card.setText("Click here to see answer.");
        card.setText(tall);
        card.setScrollBars(bars);
        QCoreApplication::processEvents();
        EXPECT_EQ(bar->value(), 0);
        card.scrollPages(2);
        QCoreApplication::processEvents();
        EXPECT_GT(bar->value(), 0);
        const int down = bar->value();
        card.scrollPages(-1);
        QCoreApplication::processEvents();
        EXPECT_LT(bar->value(), down);
        EXPECT_GT(bar->value(), 0);
        EXPECT_TRUE(list.hasFocus());
    }
    form.unload();
}
