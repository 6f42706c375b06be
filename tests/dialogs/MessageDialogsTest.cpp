#include "TempFolder.h"

#include "base/File.h"
#include "dialogs/MessageDialogs.h"
#include "ui/Desktop.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kv;
using namespace kv::dialogs;

namespace {

// Script hooks that record their calls; the resize handler may say "defaultresponse off".
struct RecordingHooks : DialogHooks {
    std::vector<std::string> calls;
    bool resizeOff { false };
    std::function<void(ui::Form&)> onResize;

    void applyInterfaceProperties(ui::Form& form, std::initializer_list<std::string_view> keys) override
    {
        std::string call = "properties " + form.scriptName();
        for (auto key : keys)
            call += " " + std::string(key);
        calls.push_back(call);
    }
    bool runWindowHandler(ui::Form& form, std::string_view scriptName, WindowHandler which) override
    {
        const char* names[] = { "load", "resize", "eventtimer" };
        calls.push_back(std::string(names[static_cast<int>(which)]) + " " + std::string(scriptName));
        if (which == WindowHandler::Resize && onResize)
            onResize(form);
        return which == WindowHandler::Resize && resizeOff;
    }
};

struct Client {
    TempFolder folder;
    ui::headless::HeadlessBackend backend;
    ui::Desktop desktop { backend };
    DialogSettings settings;
    RecordingHooks hooks;
    MessageDialogs dialogs { desktop, settings };
    // What the "user" does each time a dialog waits.
    std::function<void(ui::Form&)> user;

    Client()
    {
        settings.testFolder = folder.folder();
        settings.hooks = &hooks;
        EXPECT_TRUE(base::writeFileAtomic(folder.folder() + "msg.wav", "RIFF").ok());
        backend.setWaitHandler([this] {
            ui::Form* top = desktop.topModal();
            ASSERT_NE(top, nullptr);
            user(*top);
        });
    }
};

}

TEST(MessageDialogs, MessageBoxLaysItselfOutByTheTable)
{
    Client c;
    bool checked = false;
    c.user = [&](ui::Form& form) {
        auto& box = static_cast<frmaMsgBox&>(form);
        EXPECT_EQ(form.scriptName(), "msgbox");
        EXPECT_EQ(box.lbl3D[0]->left(), 3855 - 30);
        EXPECT_EQ(box.lbl3D[2]->top(), 2655 - 30);
        EXPECT_EQ(box.lblTitleBar.width(), 3855 - 270);
        EXPECT_EQ(box.lblBG.height(), 2655 - 240);
        EXPECT_EQ(box.lblBG.width(), 3855 - 270);
        EXPECT_EQ(box.lblMessage.height(), 2415 - 990);
        EXPECT_EQ(box.lblMessage.width(), 3585 - 285);
        EXPECT_EQ(box.cmdOK.top(), 2655 - 270 - box.cmdOK.height());
        EXPECT_EQ(box.cmdOK.left(), 3855 / 2 - box.cmdOK.width() / 2);
        // Centred on the 1024 x 768 screen, in whole twips.
        EXPECT_EQ(form.left(), (15360 - 3855) / 2);
        EXPECT_EQ(form.top(), (11520 - 2655) / 2);
        EXPECT_EQ(box.lblMessage.text(), "First line\r\nSecond line");
        EXPECT_EQ(box.title(), "Notice");
        EXPECT_EQ(form.focusedControl(), &box.cmdOK);
        checked = true;
        form.userKey(ui::keys::Return, 0, '\r');  // OK is the default button
    };
    c.dialogs.ShowMessageBox("First line\r\nSecond line", 0, "Notice");
    EXPECT_TRUE(checked);
    EXPECT_EQ(c.settings.lastMessage, "First line\r\nSecond line");
    ui::Form* closed = c.desktop.findForm("msgbox");
    ASSERT_NE(closed, nullptr);
    EXPECT_FALSE(closed->isLoaded());
    EXPECT_EQ(c.backend.headlessPlatform().playedSounds().size(), 1u);
    EXPECT_NE(c.backend.headlessPlatform().playedSounds()[0].find("msg.wav"), std::string::npos);
}

TEST(MessageDialogs, PromptAnswersAndStartsFromNoEachTime)
{
    Client c;
    struct Case {
        std::function<void(frmQuestion&)> act;
        const char* answer;
    };
    const Case cases[] = {
        { [](frmQuestion& p) { p.cmdYES.userClick(); }, "YES" },
        { [](frmQuestion& p) { p.userKey(ui::keys::Return, 0, '\r'); }, "NO" },  // Enter presses No
        { [](frmQuestion& p) { p.cmdNO.userClick(); }, "NO" },
        { [](frmQuestion& p) { p.userKey('Y', ui::kAltMask); }, "YES" },          // the access key of "&Yes"
    };
    for (const auto& test : cases) {
        bool layoutChecked = false;
        c.user = [&](ui::Form& form) {
            auto& prompt = static_cast<frmQuestion&>(form);
            EXPECT_EQ(prompt.lblMessage.height(), 2415 - 900);
            EXPECT_EQ(prompt.cmdYES.left(), 3855 / 2 - prompt.cmdYES.width() - 30);
            EXPECT_EQ(prompt.cmdNO.left(), 3855 / 2 + 30);
            EXPECT_EQ(prompt.cmdNO.top(), prompt.cmdYES.top());
            EXPECT_EQ(form.focusedControl(), &prompt.cmdNO);
            layoutChecked = true;
            test.act(prompt);
        };
        EXPECT_EQ(c.dialogs.AskYesNo("Go on?", 4, "Question"), test.answer);
        EXPECT_TRUE(layoutChecked);
        EXPECT_EQ(c.settings.promptAnswer, "NO");
    }
}

// A question whose "No" gives something up focuses "&Yes": Enter answers YES,
// Escape still NO; the next plain prompt focuses "&No" again.
TEST(MessageDialogs, PromptFocusingYesAnswersYesToEnter)
{
    Client c;
    struct Case {
        int key;
        char character;
        const char* answer;
    };
    const Case cases[] = { { ui::keys::Return, '\r', "YES" }, { ui::keys::Escape, 27, "NO" } };
    for (const Case& test : cases) {
        c.user = [&](ui::Form& form) {
            auto& prompt = static_cast<frmQuestion&>(form);
            EXPECT_EQ(form.focusedControl(), &prompt.cmdYES);
            prompt.lblMessage.userClick();
            EXPECT_EQ(form.focusedControl(), &prompt.cmdYES);
            prompt.userKey(test.key, 0, test.character);
        };
        EXPECT_EQ(c.dialogs.AskYesNoFocusingYes("Continue?", "Resume"), test.answer);
    }
    c.user = [&](ui::Form& form) {
        EXPECT_EQ(form.focusedControl(), &static_cast<frmQuestion&>(form).cmdNO);
        form.userKey(ui::keys::Return, 0, '\r');
    };
    EXPECT_EQ(c.dialogs.AskYesNo("Go on?", 0, "Question"), "NO");
}

TEST(MessageDialogs, TheMessageTakesNoInputAndHandsOnTheFocus)
{
    Client c;
    c.user = [&](ui::Form& form) {
        auto& prompt = static_cast<frmQuestion&>(form);
        prompt.cmdYES.setFocus().ok();
        prompt.lblMessage.userClick();
        EXPECT_EQ(form.focusedControl(), &prompt.cmdNO);
        prompt.lblMessage.setFocus().ok();
        form.userType("typed");
        form.userKey(ui::keys::Delete, 0);
        EXPECT_EQ(prompt.lblMessage.text(), "Line one\r\nLine two");
        // No close box: the window manager's close is the answer No.
        (void)form.userClose();
        EXPECT_FALSE(form.isShown());
    };
    EXPECT_EQ(c.dialogs.AskYesNo("Line one\r\nLine two", 0, "Q"), "NO");
}

TEST(MessageDialogs, AnEmptyTitleTakesTheDialogTitle)
{
    Client c;
    c.settings.dialogTitle = "Please confirm";
    std::vector<std::string> titles;
    c.user = [&](ui::Form& form) {
        titles.push_back(static_cast<DialogWindow&>(form).title());
        if (auto* prompt = dynamic_cast<frmQuestion*>(&form))
            prompt->cmdNO.userClick();
        else
            static_cast<frmaMsgBox&>(form).cmdOK.userClick();
    };
    c.dialogs.AskYesNo("Sure?", 0, "");
    c.dialogs.AskYesNo("Sure?", 0, "Own title");
    c.dialogs.ShowMessageBox("Done", 0, "");
    EXPECT_EQ(titles, (std::vector<std::string> { "Please confirm", "Own title", "Please confirm" }));
}

TEST(MessageDialogs, PlacementFollowsTheMsgboxRowOfThePositionTable)
{
    struct Case {
        WindowPosition position;
        ui::Rect expected;
    };
    const Case cases[] = {
        { { 150, 300, std::nullopt, std::nullopt }, { 150, 300, 3855, 2655 } },
        { { std::nullopt, std::nullopt, 6000, 3000 }, { (15360 - 6000) / 2, (11520 - 3000) / 2, 6000, 3000 } },
        { { 0, 0, 4500, 3300 }, { 0, 0, 4500, 3300 } },
    };
    for (const auto& test : cases) {
        Client c;
        c.settings.positions.set("MsgBox", test.position);
        c.user = [&](ui::Form& form) {
            auto& box = static_cast<frmaMsgBox&>(form);
            EXPECT_EQ((ui::Rect { form.left(), form.top(), form.width(), form.height() }), test.expected);
            // The layout follows the size.
            EXPECT_EQ(box.cmdOK.top(), form.height() - 270 - box.cmdOK.height());
            EXPECT_EQ(box.lblTitleBar.width(), form.width() - 270);
            box.cmdOK.userClick();
        };
        c.dialogs.ShowMessageBox("x");
    }
}

TEST(MessageDialogs, ScriptHooksRunAndDefaultResponseOffKeepsTheScriptsLayout)
{
    Client c;
    c.hooks.resizeOff = true;
    c.hooks.onResize = [](ui::Form& form) { form.find("cmdOK")->move(10, 20); };
    c.user = [&](ui::Form& form) {
        auto& box = static_cast<frmaMsgBox&>(form);
        EXPECT_EQ(box.cmdOK.left(), 10);
        EXPECT_EQ(box.cmdOK.top(), 20);
        (void)box.EventTimer.setInterval(500);
        c.backend.advance(1);
        box.cmdOK.userClick();
    };
    c.dialogs.ShowMessageBox("x", 0, "t");
    EXPECT_EQ(c.hooks.calls, (std::vector<std::string> { "properties msgbox app. msgbox.", "load msgbox", "resize msgbox",
                                                          "eventtimer msgbox", "eventtimer msgbox" }));
}

TEST(MessageDialogs, EveryShowingStartsFromTheDesignedWindow)
{
    Client c;
    std::vector<std::string> captions;
    c.user = [&](ui::Form& form) {
        auto& box = static_cast<frmaMsgBox&>(form);
        captions.push_back(box.cmdOK.caption());
        box.cmdOK.userClick();
    };
    // A script styles the loaded window before it is shown; that showing keeps it.
    ASSERT_TRUE(c.dialogs.messageBox().cmdOK.setProperty("Caption", "&Fine").ok());
    c.dialogs.ShowMessageBox("one");
    c.dialogs.ShowMessageBox("two");
    EXPECT_EQ(captions, (std::vector<std::string> { "&Fine", "&OK" }));
    EXPECT_EQ(c.backend.headlessPlatform().playedSounds().size(), 2u);  // one load each
}

TEST(MessageDialogs, ThreeDModeShowsTheEdgeStripsAndTheBorderColour)
{
    for (bool threeD : { false, true }) {
        Client c;
        c.settings.threeD = threeD;
        c.settings.borderColor = ui::Color::rgb(0, 0, 128);
        c.settings.positions.set("msgbox", { std::nullopt, std::nullopt, 6000, 3000 });
        c.user = [&](ui::Form& form) {
            auto& box = static_cast<frmaMsgBox&>(form);
            for (ui::Label* strip : box.lbl3D)
                EXPECT_EQ(strip->visible(), threeD);
            EXPECT_EQ(form.backColor() == ui::Color::rgb(0, 0, 128), threeD);
            EXPECT_EQ(box.lbl3D[0]->left(), 6000 - 30);
            EXPECT_EQ(box.lbl3D[0]->height(), 3000);
            EXPECT_EQ(box.lbl3D[2]->top(), 3000 - 30);
            EXPECT_EQ(box.lbl3D[3]->width(), 6000);
            box.cmdOK.userClick();
        };
        c.dialogs.ShowMessageBox("x");
    }
}

TEST(MessageDialogs, TheTitleBarDragsTheWindow)
{
    Client c;
    c.user = [&](ui::Form& form) {
        auto& box = static_cast<frmaMsgBox&>(form);
        box.lblTitle.userMouse(ui::MouseAction::Down, ui::MouseEvent {});
        box.lblTitleBar.userMouse(ui::MouseAction::Down, ui::MouseEvent {});
        box.lblBG.userMouse(ui::MouseAction::Down, ui::MouseEvent {});
        EXPECT_EQ(form.titleBarDragCount(), 2);
        box.cmdOK.userClick();
    };
    c.dialogs.ShowMessageBox("x");
}
