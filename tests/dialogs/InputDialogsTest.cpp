#include "TempFolder.h"

#include "base/File.h"
#include "dialogs/InputDialogs.h"
#include "dialogs/MessageDialogs.h"
#include "ui/Desktop.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

using namespace kv;
using namespace kv::dialogs;

namespace {

// Hooks that note each load handler with the window's height at that moment.
struct LoadHooks : DialogHooks {
    std::vector<std::string> loads;
    bool runWindowHandler(ui::Form& form, std::string_view scriptName, WindowHandler which) override
    {
        if (which == WindowHandler::Load && scriptName != "msgbox")
            loads.push_back(std::string(scriptName) + " " + std::to_string(form.height()));
        return false;
    }
};

// A client whose "student" acts through a queue of steps, one per modal
// wait; the notices the requests show are answered with OK and recorded.
struct Client {
    TempFolder folder;
    ui::headless::HeadlessBackend backend;
    ui::Desktop desktop { backend };
    DialogSettings settings;
    LoadHooks hooks;
    MessageDialogs messages { desktop, settings };
    InputDialogs inputs { desktop, settings, messages };
    std::deque<std::function<void(ui::Form&)>> steps;
    std::vector<std::string> notices;  // "title: message"

    Client()
    {
        settings.testFolder = folder.folder();
        settings.hooks = &hooks;
        backend.setWaitHandler([this] {
            ui::Form* top = desktop.topModal();
            ASSERT_NE(top, nullptr);
            if (auto* box = dynamic_cast<frmaMsgBox*>(top)) {
                notices.push_back(box->title() + ": " + box->lblMessage.text());
                box->cmdOK.userClick();
                return;
            }
            ASSERT_FALSE(steps.empty()) << "unexpected window " << top->scriptName();
            auto step = std::move(steps.front());
            steps.pop_front();
            step(*top);
        });
    }

    template <typename Window>
    void then(std::function<void(Window&)> act)
    {
        steps.push_back([act](ui::Form& form) {
            auto* window = dynamic_cast<Window*>(&form);
            ASSERT_NE(window, nullptr) << "shown instead: " << form.scriptName();
            act(*window);
        });
    }
};

void typeAndPressOK(frmInput& window, const std::string& text)
{
    if (!text.empty())
        window.userType(text);
    window.cmdOK.userClick();
}

}

TEST(InputDialogs, TextRequestLaysOutTakesTheTypingAndRepeatsWhenEmpty)
{
    Client c;
    c.then<frmInput>([](frmInput& w) {
        EXPECT_EQ(w.scriptName(), "input");
        EXPECT_EQ(w.title(), "Your name");
        EXPECT_EQ(w.lblMessage.text(), "Who are you?");
        EXPECT_EQ(w.lblMessage.height(), 2415 - 900);
        EXPECT_EQ(w.lblMessage.width(), 3585 - 285);
        EXPECT_EQ(w.Text1.top(), 120 + 2415 - 130 - w.Text1.height());
        EXPECT_EQ(w.Text1.width(), 3855 - 2 * w.Text1.left() - 90 - w.cmdOK.width());
        EXPECT_EQ(w.cmdOK.top(), w.Text1.top());
        EXPECT_EQ(w.cmdOK.left(), w.Text1.left() + w.Text1.width() + 90);
        EXPECT_EQ(w.focusedControl(), &w.Text1);
        w.userKey(ui::keys::Return, 0, '\r');  // OK is the default button: nothing entered
    });
    c.then<frmInput>([](frmInput& w) {
        EXPECT_EQ(w.Text1.text(), "");  // a fresh dialog
        EXPECT_EQ(w.lblMessage.text(), "Who are you?");
        w.lblMessage.userClick();
        EXPECT_EQ(w.focusedControl(), &w.cmdOK);
        w.Text1.setFocus().ok();
        w.userType("Ann Lee");
        w.userKey(ui::keys::Return, 0, '\r');
    });
    EXPECT_EQ(c.inputs.AskInput("Who are you?", 0, "Your name", "String"), "Ann Lee");
    EXPECT_EQ(c.notices, (std::vector<std::string> { "Invalid Entry: Nothing was entered. Please try again." }));
    EXPECT_TRUE(c.steps.empty());
    EXPECT_EQ(c.hooks.loads.size(), 2u);
}

TEST(InputDialogs, NumericRequestRepeatsUntilANumberAndReturnsItAsTyped)
{
    const std::string notNumeric = "Invalid Entry: Please enter a numeric value.";
    const std::string nothing = "Invalid Entry: Nothing was entered. Please try again.";
    struct Case {
        std::vector<std::string> typed;
        std::vector<std::string> notices;
        std::string answer;
    };
    const Case cases[] = {
        { { " 42" }, {}, " 42" },
        { { "zero", "0" }, { notNumeric }, "0" },
        { { "", "0.0", "abc", "12 apples" }, { nothing, notNumeric, notNumeric }, "12 apples" },
    };
    for (const Case& test : cases) {
        Client c;
        for (const std::string& text : test.typed)
            c.then<frmInput>([text](frmInput& w) { typeAndPressOK(w, text); });
        // An empty kind asks for text as "String" does; "Integer" checks the value.
        EXPECT_EQ(c.inputs.AskInput("How many?", 0, "", "Integer"), test.answer);
        EXPECT_EQ(c.notices, test.notices);
        EXPECT_TRUE(c.steps.empty());
    }
    Client c;
    c.then<frmInput>([](frmInput& w) { typeAndPressOK(w, "zero"); });
    EXPECT_EQ(c.inputs.AskInput("Anything", 0, "", ""), "zero");
}

TEST(InputDialogs, DocumentRequestIsTitledByThePromptAndKeepsLineBreaks)
{
    Client c;
    c.then<frmInputDoc>([](frmInputDoc& w) { w.cmdOK.userClick(); });
    c.then<frmInputDoc>([](frmInputDoc& w) {
        EXPECT_EQ(w.scriptName(), "inputdoc");
        EXPECT_EQ(w.title(), "Describe the experiment");
        EXPECT_FALSE(w.lblMessage.visible());
        EXPECT_TRUE(w.Text1.multiLine());
        EXPECT_EQ(w.Text1.scrollBars(), 2);
        EXPECT_EQ(w.Text1.width(), 3585 - 180);
        EXPECT_EQ(w.Text1.height(), 2415 - w.Text1.top() - w.cmdOK.height());
        EXPECT_EQ(w.cmdOK.top(), w.Text1.top() + w.Text1.height() + 90);
        EXPECT_EQ(w.cmdOK.left() + w.cmdOK.width(), w.Text1.left() + w.Text1.width());
        w.Text1.setFocus().ok();
        w.userType("First line");
        w.userKey(ui::keys::Return, 0, '\r');  // a new line, not OK
        w.userType("Second line");
        EXPECT_TRUE(w.isShown());
        w.cmdOK.userClick();
    });
    EXPECT_EQ(c.inputs.AskInput("Describe the experiment", 0, "ignored", "Doc"), "First line\r\nSecond line");
    EXPECT_EQ(c.notices, (std::vector<std::string> { "Invalid Entry: Nothing was entered. Please try again." }));
}

TEST(InputDialogs, ListRequestOffersOnlyItsItemsAndAsksAgainWhenNoneChosen)
{
    Client c;
    const std::vector<std::string> items { "Red", "Green, dark", "Blue" };
    c.then<frmInputList>([&](frmInputList& w) {
        EXPECT_EQ(w.scriptName(), "inputlist");
        EXPECT_EQ(w.title(), "Colours");
        EXPECT_EQ(w.lblMessage.text(), "Pick one");
        EXPECT_EQ(w.Combo1.items(), items);
        EXPECT_EQ(w.Combo1.top(), 120 + 2415 - 100 - w.Combo1.height());
        EXPECT_EQ(w.cmdOK.left(), w.Combo1.left() + w.Combo1.width() + 90);
        w.Combo1.setFocus().ok();
        w.userType("Purple");  // typing is dropped
        EXPECT_EQ(w.Combo1.text(), "");
        w.cmdOK.userClick();
    });
    c.then<frmInputList>([&](frmInputList& w) {
        EXPECT_EQ(w.lblMessage.text(), "Pick one");
        EXPECT_EQ(w.Combo1.items(), items);  // the same items, not added twice
        ASSERT_TRUE(w.Combo1.userSelect(1).ok());
        w.userKey(ui::keys::Return, 0, '\r');
    });
    EXPECT_EQ(c.inputs.AskInput("Pick one,Red,Green&#044; dark,Blue\r\n", 0, "Colours", "List"), "Green, dark");
    EXPECT_EQ(c.notices, (std::vector<std::string> { "Invalid Selection: Nothing was selected. Please try again." }));
}

TEST(InputDialogs, OrderRequestNumbersTheClicksAndResetStartsOver)
{
    Client c;
    c.settings.positions.set("msgbox", { 150, 300, std::nullopt, std::nullopt });
    c.then<frmInputOrder>([](frmInputOrder& w) {
        EXPECT_EQ(w.scriptName(), "inputorder");
        EXPECT_EQ(w.title(), "Place these items in order");
        EXPECT_EQ(w.lblMessage.text(), "Order these, please");
        EXPECT_EQ(w.shownItems(), 4);
        for (int i = 0; i < frmInputOrder::kMaxItems; ++i) {
            EXPECT_EQ(w.chk[i]->visible(), i < 4);
            EXPECT_EQ(w.lblOrder[i]->visible(), i < 4);
        }
        EXPECT_EQ(w.chk[1]->caption(), "B, b");
        // Fitted to four items and centred, whatever position was stored.
        EXPECT_EQ(w.height(), 2300 + 4 * 390);
        EXPECT_EQ(w.left(), (15360 - w.width()) / 2);
        EXPECT_EQ(w.top(), (11520 - w.height()) / 2);
        EXPECT_EQ(w.cmdOK.top(), w.scaleHeight() - 540);
        EXPECT_EQ(w.cmdOK.left(), w.scaleWidth() - w.cmdOK.width() - 300);
        EXPECT_EQ(w.cmdReset.left(), w.cmdOK.left() - w.cmdReset.width() - 90);
        EXPECT_EQ(w.chk[0]->left() + w.chk[0]->width(), w.lblMessage.left() + w.lblMessage.width());

        w.chk[2]->userClick();
        w.chk[0]->userClick();
        w.chk[1]->userClick();
        w.chk[1]->userClick();  // clicked before: disabled, counts once
        // The number boxes, in item order, show when each was clicked.
        EXPECT_EQ(w.lblOrder[0]->caption(), "2");
        EXPECT_EQ(w.lblOrder[1]->caption(), "3");
        EXPECT_EQ(w.lblOrder[2]->caption(), "1");
        EXPECT_EQ(w.orderString(), " 3 1 2");
        EXPECT_FALSE(w.chk[0]->enabled());

        w.cmdReset.userClick();
        EXPECT_EQ(w.orderString(), "");
        EXPECT_EQ(w.lblCounter.caption(), "");
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(w.chk[i]->value(), 0);
            EXPECT_TRUE(w.chk[i]->enabled());
            EXPECT_EQ(w.lblOrder[i]->caption(), "");
        }
        w.cmdOK.userClick();  // nothing ordered
    });
    c.then<frmInputOrder>([](frmInputOrder& w) {
        EXPECT_EQ(w.orderString(), "");
        w.chk[3]->userClick();
        w.chk[1]->userClick();
        EXPECT_EQ(w.lblOrder[3]->caption(), "1");
        w.cmdOK.userClick();  // a partial order is an answer
    });
    EXPECT_EQ(c.inputs.AskInput("Order these&#044; please,A,B&#044; b,C,D", 0, "ignored", "Order"), " 4 2");
    EXPECT_EQ(c.notices, (std::vector<std::string> { "Invalid Selection: Nothing was selected. Please try again." }));
    // The load handler ran after the height was fitted.
    EXPECT_EQ(c.hooks.loads, (std::vector<std::string> { "inputorder 3860", "inputorder 3860" }));
}

TEST(InputDialogs, OrderTitleAndTooManyItems)
{
    Client c;
    c.settings.dialogTitle = "Attention";
    c.then<frmInputOrder>([](frmInputOrder& w) {
        EXPECT_EQ(w.title(), "Attention");
        EXPECT_EQ(w.height(), 2300 + 9 * 390);
        w.chk[8]->userClick();
        w.cmdOK.userClick();
    });
    EXPECT_EQ(c.inputs.AskInput("Nine,1,2,3,4,5,6,7,8,9", 0, "", "Order"), " 9");
    // Ten items: the request ends at once with no answer.
    EXPECT_EQ(c.inputs.AskInput("Ten,1,2,3,4,5,6,7,8,9,10", 0, "", "Order"), "");
    EXPECT_TRUE(c.notices.empty());
}

TEST(InputDialogs, UnknownKindsAndPictureRequests)
{
    Client c;
    EXPECT_EQ(c.inputs.AskInput("x", 0, "", "Colour"), "");
    EXPECT_EQ(c.inputs.AskInput("pic.bmp,10,10", 0, "", "HotSpot"), "");  // no picture windows here
    EXPECT_TRUE(c.hooks.loads.empty());

    struct Case {
        const char* kind;
        std::vector<std::optional<std::string>> replies;
        std::string answer;
        std::vector<std::string> notices;
    };
    const Case cases[] = {
        { "HotSpot", { std::string(), std::string("CORRECT") }, "CORRECT",
          { "Invalid Selection: Nothing was selected. Please try again." } },
        { "DragAndDrop", { std::string(), std::string("INCORRECT") }, "INCORRECT",
          { "Invalid Selection: Nothing was moved. Please try again." } },
        { "HotSpot", { std::nullopt }, "", {} },  // the picture did not load
    };
    for (const Case& test : cases) {
        Client p;
        std::size_t asked = 0;
        std::vector<std::string> seenParts;
        p.inputs.pictureWindow = [&](std::string_view, const std::vector<std::string>& parts) {
            seenParts = parts;
            return test.replies.at(asked++);
        };
        EXPECT_EQ(p.inputs.AskInput("map.bmp,100,200\r\n", 0, "", test.kind), test.answer);
        EXPECT_EQ(asked, test.replies.size());
        EXPECT_EQ(seenParts, (std::vector<std::string> { "map.bmp", "100", "200" }));
        EXPECT_EQ(p.notices, test.notices);
    }
}
