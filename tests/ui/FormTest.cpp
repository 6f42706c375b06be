#include "ui/CheckBox.h"
#include "ui/CommandButton.h"
#include "ui/Desktop.h"
#include "ui/Form.h"
#include "ui/KeyStroke.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/Menu.h"
#include "ui/TextBox.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

using namespace kv::ui;

namespace {

struct Dialog {
    headless::HeadlessBackend backend;
    Desktop desktop { backend };
    Form form { desktop, "frmInput", "input" };
    Label& lblName = form.add<Label>("lblName");
    TextBox& txtName = form.add<TextBox>("txtName");
    ListBox& lstItems = form.add<ListBox>("lstItems");
    CheckBox& chkKeep = form.add<CheckBox>("chkKeep");
    CommandButton& cmdOK = form.add<CommandButton>("cmdOK");
    CommandButton& cmdCancel = form.add<CommandButton>("cmdCancel");
    std::vector<std::string> log;

    Dialog()
    {
        lblName.setCaption("&Name");
        lblName.setTabIndex(0);
        txtName.setTabIndex(1);
        lstItems.setTabIndex(2);
        chkKeep.setTabIndex(3);
        chkKeep.setCaption("&Keep");
        cmdOK.setTabIndex(4);
        cmdOK.setCaption("&OK");
        cmdOK.setDefault(true);
        cmdCancel.setTabIndex(5);
        cmdCancel.setCaption("Cancel");
        cmdCancel.setCancel(true);
        for (const char* item : { "one", "two", "three" })
            (void)lstItems.addItem(item);
        cmdOK.onClick = [this] { log.push_back("ok"); };
        cmdCancel.onClick = [this] { log.push_back("cancel"); };
        chkKeep.onClick = [this] { log.push_back("keep " + std::to_string(chkKeep.value())); };
        txtName.onGotFocus = [this] { log.push_back("name got focus"); };
        txtName.onLostFocus = [this] { log.push_back("name lost focus"); };
        form.onLoad = [this] { log.push_back("load"); };
        form.onResize = [this] { log.push_back("resize"); };
        form.onActivate = [this] { log.push_back("activate"); };
        form.show();
    }
};

}

TEST(Forms, ShowingLoadsResizesActivatesAndFocusesTheFirstControl)
{
    Dialog d;
    EXPECT_EQ(d.log, (std::vector<std::string> { "load", "resize", "activate", "name got focus" }));
    EXPECT_EQ(d.form.focusedControl(), &d.txtName);
    d.log.clear();
    d.form.move(0, 0, 6000, 4000);
    d.form.move(100, 100, 6000, 4000);  // a move alone is no resize
    EXPECT_EQ(d.log, (std::vector<std::string> { "resize" }));
}

TEST(Forms, KeysFollowFocusDefaultCancelAndAccessKeys)
{
    struct Case {
        Control* focus;  // where the focus is first
        int key;
        int shift;
        const char* expectedLog;       // joined by ","
        const char* expectedFocus;     // displayName afterwards
    };
    Dialog d;
    const Case cases[] = {
        { &d.txtName, keys::Return, 0, "ok", "txtName" },        // the default button
        { &d.txtName, keys::Escape, 0, "cancel", "txtName" },    // the cancel button
        { &d.cmdCancel, keys::Return, 0, "cancel", "cmdCancel" },  // Enter presses the focused button
        { &d.txtName, keys::Tab, 0, "name lost focus", "lstItems" },
        { &d.lstItems, keys::Tab, kShiftMask, "name got focus", "txtName" },
        { &d.cmdCancel, keys::Tab, 0, "name got focus", "txtName" },  // round the end
        { &d.cmdOK, 'K', kAltMask, "keep 1", "chkKeep" },
        { &d.cmdOK, 'N', kAltMask, "name got focus", "txtName" },  // a label's key focuses the next control
        { &d.chkKeep, keys::Space, 0, "keep 0", "chkKeep" },
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.focus->setFocus().ok());
        d.log.clear();
        d.form.userKey(c.key, c.shift);
        std::string joined;
        for (const auto& entry : d.log)
            joined += (joined.empty() ? "" : ",") + entry;
        EXPECT_EQ(joined, c.expectedLog) << c.focus->displayName() << " key " << c.key;
        ASSERT_NE(d.form.focusedControl(), nullptr);
        EXPECT_EQ(d.form.focusedControl()->displayName(), c.expectedFocus) << c.focus->displayName() << " key " << c.key;
    }
}

TEST(Forms, TypingGoesThroughKeyPressAndLockedBoxesTakeNothing)
{
    Dialog d;
    d.txtName.onKeyPress = [](int& ascii) {
        if (ascii >= 'a' && ascii <= 'z')
            ascii -= 32;  // a handler may change the character
        if (ascii == '!')
            ascii = 0;
    };
    int changes = 0;
    d.txtName.onChange = [&] { ++changes; };
    d.form.userType("ab!c");
    EXPECT_EQ(d.txtName.text(), "ABC");
    EXPECT_EQ(changes, 3);
    d.form.userKey(keys::Back, 0, '\b');
    EXPECT_EQ(d.txtName.text(), "AB");
    d.form.userKey(keys::Home, 0);
    d.form.userType("x");
    EXPECT_EQ(d.txtName.text(), "XAB");

    d.txtName.setLocked(true);
    d.form.userType("zz");
    EXPECT_EQ(d.txtName.text(), "XAB");

    ASSERT_TRUE(d.lstItems.setFocus().ok());
    d.form.userKey(keys::Down, 0);
    d.form.userKey(keys::Down, 0);
    EXPECT_EQ(d.lstItems.text(), "two");
    d.form.userKey(keys::End, 0);
    EXPECT_EQ(d.lstItems.listIndex(), 2);
}

TEST(Forms, HiddenAndDisabledControlsGiveUpTheFocusAndIgnoreClicks)
{
    Dialog d;
    ASSERT_EQ(d.form.focusedControl(), &d.txtName);
    d.txtName.setVisible(false);
    EXPECT_EQ(d.form.focusedControl(), &d.lstItems);
    EXPECT_EQ(d.txtName.setFocus().error().code, 5);
    d.cmdOK.setEnabled(false);
    d.log.clear();
    d.cmdOK.userClick();
    d.form.userKey(keys::Return, 0);  // no enabled default button: nothing
    EXPECT_TRUE(d.log.empty());
}

TEST(Forms, MenuShortcutsClickTheirMenu)
{
    Dialog d;
    auto& file = d.form.add<Menu>("mnuFile");
    auto& print = d.form.add<Menu>("mnuPrint", &file);
    print.setShortcut("Ctrl+P");
    auto& help = d.form.add<Menu>("mnuHelp", &file);
    help.setShortcut("F1");
    d.log.clear();
    print.onClick = [&] { d.log.push_back("print"); };
    help.onClick = [&] { d.log.push_back("help"); };
    d.form.userKey('P', kCtrlMask);
    d.form.userKey(keys::F1, 0);
    d.form.userKey('P', 0, 'p');  // a plain p is typed, not a shortcut
    help.setEnabled(false);
    d.form.userKey(keys::F1, 0);
    EXPECT_EQ(d.log, (std::vector<std::string> { "print", "help" }));
    EXPECT_EQ(d.txtName.text(), "p");
}

TEST(Forms, TheMenuBarAndTheFrameAreNotPartOfTheInnerSize)
{
    Dialog d;
    d.form.move(0, 0, 6000, 4000);
    EXPECT_EQ(d.form.scaleHeight(), 4000);
    auto& file = d.form.add<Menu>("mnuFile");
    d.form.add<Menu>("mnuOpen", &file);
    EXPECT_EQ(d.form.scaleHeight(), 4000 - 300);
    file.setVisible(false);
    EXPECT_EQ(d.form.scaleHeight(), 4000);
    d.form.setBorderStyle(3);  // fixed dialog: 3-pixel sides, 19-pixel caption
    EXPECT_EQ(d.form.scaleWidth(), 6000 - 2 * 3 * 15);
    EXPECT_EQ(d.form.scaleHeight(), 4000 - (2 * 3 + 19) * 15);
}

TEST(Forms, AccessKeysAndCaptions)
{
    EXPECT_EQ(Control::accessKeyOf("&Yes"), 'Y');
    EXPECT_EQ(Control::accessKeyOf("Save &as"), 'A');
    EXPECT_EQ(Control::accessKeyOf("Fish && &Chips"), 'C');
    EXPECT_EQ(Control::accessKeyOf("None &&"), 0);
    EXPECT_EQ(Control::captionWithoutMarks("Fish && &Chips"), "Fish & Chips");
}

TEST(Forms, TitleBarDragStartsOnALeftPress)
{
    Dialog d;
    d.form.enableTitleBarDrag(d.lblName);
    d.lblName.userMouse(MouseAction::Down, MouseEvent { MouseButton::Right, 0, 10, 10 });
    EXPECT_EQ(d.form.titleBarDragCount(), 0);
    d.lblName.userMouse(MouseAction::Down, MouseEvent { MouseButton::Left, 0, 10, 10 });
    EXPECT_EQ(d.form.titleBarDragCount(), 1);
}

TEST(Forms, CentringUsesWholeTwips)
{
    Dialog d;
    d.backend.headlessPlatform().setScreenSize({ 15360, 11520 });
    d.form.move(0, 0, 3855, 2655);
    d.form.centreOnScreen();
    EXPECT_EQ(d.form.left(), (15360 - 3855) / 2);
    EXPECT_EQ(d.form.top(), (11520 - 2655) / 2);
    // Larger than the screen: it starts at the screen's edge, its title bar reachable.
    d.form.move(0, 0, 20000, 12000);
    d.form.centreOnScreen();
    EXPECT_EQ(d.form.left(), 0);
    EXPECT_EQ(d.form.top(), 0);
}

TEST(Forms, NoWindowIsLargerThanTheScreen)
{
    // 1280 x 800 pixels at scale factor 2 leave 640 x 400 for windows: a
    // window designed at 640 x 480 keeps its width and loses 80 pixels of
    // height, so its bottom row of buttons stays on the screen.
    Dialog d;
    d.backend.headlessPlatform().setScreenSize({ 9600, 6000 });
    int resizes = 0;
    d.form.onResize = [&] { ++resizes; };
    d.form.move(0, 0, 9600, 7200);
    EXPECT_EQ(d.form.width(), 9600);
    EXPECT_EQ(d.form.height(), 6000);
    EXPECT_EQ(resizes, 1);
    ASSERT_TRUE(d.form.setProperty("Height", "9000").ok());
    EXPECT_EQ(d.form.height(), 6000);
    d.form.move(0, 0, 3000, 2000);
    EXPECT_EQ(d.form.height(), 2000);
}

TEST(Forms, EveryControlHasAnAccessibleName)
{
    Dialog d;
    d.lstItems.setToolTipText("Items to choose from");
    struct Case { const Control* control; const char* name; };
    const Case cases[] = {
        { &d.cmdOK, "OK" },                       // its caption, without the access key's mark
        { &d.chkKeep, "Keep" },
        { &d.txtName, "Name" },                   // the label just before it in tab order
        { &d.lstItems, "Items to choose from" },  // its tool tip
        { &d.lblName, "Name" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.control->accessibleName(), c.name) << c.control->displayName();
    d.lstItems.setToolTipText("");
    EXPECT_EQ(d.lstItems.accessibleName(), "lstItems");  // nothing else to go by: its name
}

TEST(Forms, MaxLengthLimitsTypingOnly)
{
    Dialog d;
    d.txtName.setMaxLength(3);
    d.form.userType("abcdef");
    EXPECT_EQ(d.txtName.text(), "abc");
    d.txtName.setText("longer text");
    EXPECT_EQ(d.txtName.text(), "longer text");
}

TEST(Forms, TypedTextArrivesAsCharactersWithTheirOwnKeys)
{
    // Every printable Windows-1252 character, typed into a box: the box holds
    // it as typed, and no character is taken for a navigation key.
    std::string printable;
    for (int c = 32; c <= 255; ++c) {
        if (c == 127 || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
            continue;  // DEL and the codes Windows-1252 leaves unassigned
        printable += static_cast<char>(c);
    }
    for (const std::string& text : { std::string("C# costs $5 at 50% off"), printable }) {
        Dialog d;
        std::vector<int> keyDowns;
        d.txtName.onKeyDown = [&](KeyEvent& key) { keyDowns.push_back(key.keyCode); };
        ASSERT_TRUE(d.txtName.setFocus().ok());
        d.form.userType(text);
        EXPECT_EQ(d.txtName.text(), text);
        for (int code : keyDowns) {
            EXPECT_TRUE(code < keys::PageUp || code > keys::Down) << "navigation key " << code;
            EXPECT_NE(code, keys::Delete);
        }
    }

    // The key codes and Shift of a few characters, as KeyDown sees them.
    struct Case { char character; KeyStroke stroke; };
    const Case cases[] = {
        { 'a', { 'A', 0 } }, { 'A', { 'A', kShiftMask } }, { '7', { '7', 0 } }, { '#', { '3', kShiftMask } },
        { '%', { '5', kShiftMask } }, { ')', { '0', kShiftMask } }, { '.', { 0xBE, 0 } }, { '"', { 0xDE, kShiftMask } },
        { ' ', { keys::Space, 0 } }, { '\xE9', { 0, 0 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyStrokeOf(c.character), c.stroke) << c.character;
}
