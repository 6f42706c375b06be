#include "TempFolder.h"

#include "base/File.h"
#include "base/Random.h"
#include "dialogs/InputDialogs.h"
#include "dialogs/MessageDialogs.h"
#include "dialogs/PictureAnswerWindows.h"
#include "dialogs/frmDragAndDrop.h"
#include "dialogs/frmHotSpot.h"
#include "ui/Desktop.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>

using namespace kv;
using namespace kv::dialogs;

namespace {

std::string gifOf(int width, int height)
{
    return std::string("GIF89a") + char(width & 0xFF) + char(width >> 8) + char(height & 0xFF) + char(height >> 8)
        + std::string(8, '\0');
}

// A client whose student acts through a queue of steps, one per modal wait.
struct Client {
    TempFolder folder;
    ui::headless::HeadlessBackend backend;
    ui::Desktop desktop { backend };
    DialogSettings settings;
    MessageDialogs messages { desktop, settings };
    InputDialogs inputs { desktop, settings, messages };
    base::Random random;
    std::string questionText { "Put the planets in place" };
    std::string typed { "typed before" };
    std::deque<std::function<void(ui::Form&)>> steps;
    std::vector<std::string> notices;

    Client()
    {
        random.setFixedSeed(7);
        settings.testFolder = folder.folder();
        inputs.pictureWindow = PictureAnswerWindows(desktop, settings, random,
                                                    { [this] { return questionText; }, [this] { return typed; } });
        // Background 200 x 100 pixels (3000 x 1500 twips); objects 20 x 20.
        EXPECT_TRUE(base::writeFileAtomic(folder.folder() + "back.gif", gifOf(200, 100)).ok());
        EXPECT_TRUE(base::writeFileAtomic(folder.folder() + "obj.gif", gifOf(20, 20)).ok());
        EXPECT_TRUE(base::writeFileAtomic(folder.folder() + "broken.gif", "not a picture").ok());
        backend.setWaitHandler([this] {
            ui::Form* top = desktop.topModal();
            ASSERT_NE(top, nullptr);
            if (auto* box = dynamic_cast<frmaMsgBox*>(top)) {
                notices.push_back(box->lblMessage.text());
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

void clickOn(ui::Control& control, int x, int y)
{
    control.userMouse(ui::MouseAction::Down, ui::MouseEvent { ui::MouseButton::Left, 0, x, y });
    control.userMouse(ui::MouseAction::Up, ui::MouseEvent { ui::MouseButton::Left, 0, x, y });
}

// Drags an image by its corner so that the corner lands at left, top on the picture.
void dragTo(ui::Image& image, int left, int top)
{
    image.userMouse(ui::MouseAction::Down, ui::MouseEvent { ui::MouseButton::Left, 0, 0, 0 });
    image.userMouse(ui::MouseAction::Move,
                    ui::MouseEvent { ui::MouseButton::Left, 0, left - image.left(), top - image.top() });
    image.userMouse(ui::MouseAction::Up, ui::MouseEvent { ui::MouseButton::Left, 0, 0, 0 });
}

const std::string kHotSpot = "back.gif,600,300,900,450\r\n";

}

TEST(HotSpot, TheVerdictIsThatOfTheLastClickBeforeSubmit)
{
    struct Case {
        const char* name;
        std::vector<ui::Point> clicks;  // on the picture, in order
        const char* answer;
    };
    const Case cases[] = {
        { "inside", { { 700, 400 } }, frmHotSpot::kOnTheMark },
        { "outside", { { 100, 100 } }, frmHotSpot::kOffTheMark },
        { "right edge is outside", { { 1500, 400 } }, frmHotSpot::kOffTheMark },
        { "inside, undo, outside", { { 700, 400 }, { 10, 10 }, { 2000, 1200 } }, frmHotSpot::kOffTheMark },
        { "outside, undo, inside", { { 100, 100 }, { 10, 10 }, { 650, 320 } }, frmHotSpot::kOnTheMark },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Client client;
        client.then<frmHotSpot>([&](frmHotSpot& w) {
            EXPECT_EQ(w.width(), 3000 + 120);
            EXPECT_EQ(w.height(), 1500 + 120 + w.Picture1.top());
            EXPECT_EQ(w.lblPrevAnswer.caption(), "typed before");
            EXPECT_FALSE(w.cmdSubmit.enabled());
            for (const ui::Point& p : c.clicks)
                clickOn(w.Picture1, p.x, p.y);
            ASSERT_TRUE(w.cmdSubmit.enabled());
            EXPECT_TRUE(w.Label1.visible());
            EXPECT_EQ(w.Label1.left(), c.clicks.back().x - 175);
            EXPECT_EQ(w.Label1.top(), c.clicks.back().y - 150);
            EXPECT_EQ(w.Label2.caption(), frmHotSpot::kUndoHint);
            w.cmdSubmit.userClick();
        });
        EXPECT_EQ(client.inputs.AskInput(kHotSpot, 0, {}, "HotSpot"), c.answer);
        EXPECT_TRUE(client.steps.empty());
        EXPECT_TRUE(client.notices.empty());
    }
}

TEST(HotSpot, UndoDisablesSubmitAndKeepsTheVerdictUntilTheNextClick)
{
    Client client;
    client.then<frmHotSpot>([&](frmHotSpot& w) {
        // A click on the rectangle itself counts in picture coordinates.
        clickOn(w.hotSpot, 10, 10);
        EXPECT_EQ(w.verdict(), frmHotSpot::kOnTheMark);
        // Clicking the marker undoes the selection like any click on the picture.
        clickOn(w.Label1, 5, 5);
        EXPECT_FALSE(w.cmdSubmit.enabled());
        EXPECT_FALSE(w.Label1.visible());
        EXPECT_EQ(w.Label2.caption(), frmHotSpot::kClickAreaAgain);
        EXPECT_EQ(w.verdict(), frmHotSpot::kOnTheMark);
        w.cmdSubmit.userClick();  // disabled: nothing happens
        EXPECT_TRUE(w.isShown());
        EXPECT_FALSE(w.userClose());  // no close box
        clickOn(w.Picture1, 2900, 1400);
        w.cmdSubmit.userClick();
    });
    EXPECT_EQ(client.inputs.AskInput(kHotSpot, 0, {}, "hotspot"), frmHotSpot::kOffTheMark);
}

TEST(HotSpot, MarkerColourPartsAreDrawnFrom1To254)
{
    ui::headless::HeadlessBackend backend;
    ui::Desktop desktop { backend };
    DialogSettings settings;
    std::vector<int> draws { 1, 254, 128 };
    std::size_t next = 0;
    frmHotSpot window(desktop, settings, [&] { return draws[next++ % draws.size()]; });
    window.load();
    window.Timer1.fire();
    EXPECT_EQ(window.Label1.foreColor(), ui::Color::rgb(1, 128, 254));  // red, blue, green in that order
    EXPECT_EQ(window.Timer1.interval(), 10);
}

TEST(PictureRequests, RequestsThatCannotBeShownEndEmptyWithoutAWindow)
{
    const struct {
        const char* kind;
        const char* description;
    } cases[] = {
        { "HotSpot", "back.gif,600,300,900" },
        { "HotSpot", "missing.gif,600,300,900,450" },
        { "HotSpot", "broken.gif,600,300,900,450" },
        { "DragAndDrop", "back.gif,10" },
        { "DragAndDrop", "back.gif,10,obj.gif,150,150,300" },
        { "DragAndDrop", "missing.gif,10,obj.gif,150,150,300,300" },
        { "DragAndDrop", "back.gif,10,obj.gif,150,150,300,300,missing.gif,150,150,300,300" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        Client client;
        EXPECT_EQ(client.inputs.AskInput(c.description, 0, {}, c.kind), "");
        EXPECT_TRUE(client.notices.empty());
    }
}

TEST(DragAndDrop, DroppedObjectsSnapToTheGridAndStayOnThePicture)
{
    // Grid step 10 pixels = 150 twips; the picture is 3000 x 1500 twips.
    const struct {
        int left, top;
        ui::Point expected;
    } cases[] = {
        { 230, 300, { 300, 300 } },   // remainder 80 > 75: up
        { 220, 225, { 150, 150 } },   // 70 down; 75 (not above half) down
        { 40, -500, { 150, 150 } },   // below one step: the first grid line
        { 3100, 1600, { 2850, 1350 } },  // beyond: last grid line at or before width - 60
        { 2990, 1490, { 3000, 1500 } },  // snapping may reach the edge itself
    };
    Client client;
    client.then<frmDragAndDrop>([&](frmDragAndDrop& w) {
        EXPECT_EQ(w.Grid(), 10);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top));
            EXPECT_EQ(w.snapped(c.left, c.top), c.expected);
        }
        w.cmdReset.setEnabled(true);
        w.cmdReset.userClick();
        dragTo(*w.imgDragImage[0], 300, 300);
        w.cmdSubmit.userClick();
    });
    client.inputs.AskInput("back.gif,10,obj.gif,150,150,300,300", 0, {}, "DragAndDrop");
}

TEST(DragAndDrop, SubmitJudgesEveryObjectAgainstItsTarget)
{
    const std::string description =
        "back.gif,10,obj.gif,150,150,300,300,obj.gif,450,150,600,450,obj.gif,150,600,1000,600\r\n";
    struct Case {
        const char* name;
        std::vector<std::pair<int, ui::Point>> drags;  // object, drop point
        const char* answer;
    };
    const Case cases[] = {
        // Object 2's target 1000 is off the grid: it can never be met.
        { "all but the off-grid one", { { 0, { 290, 310 } }, { 1, { 620, 440 } }, { 2, { 1000, 600 } } },
          "[Incorrect Positions for Objects 2 ]" },
        { "one moved, others untouched", { { 1, { 600, 450 } } }, "[Incorrect Positions for Objects 0 2 ]" },
        { "moved away and back", { { 0, { 300, 300 } }, { 0, { 1200, 900 } } },
          "[Incorrect Positions for Objects 0 1 2 ]" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Client client;
        client.then<frmDragAndDrop>([&](frmDragAndDrop& w) {
            EXPECT_EQ(w.shownObjects(), 3);
            EXPECT_EQ(w.objects()[2].targetLeft, "1000");
            EXPECT_FALSE(w.cmdSubmit.enabled());
            EXPECT_FALSE(w.cmdReset.enabled());
            EXPECT_TRUE(w.Picture1.visible());
            EXPECT_EQ(w.imgDragImage[1]->left(), 450);
            EXPECT_FALSE(w.imgDragImage[3]->visible());
            for (const auto& [object, point] : c.drags)
                dragTo(*w.imgDragImage[object], point.x, point.y);
            EXPECT_TRUE(w.cmdSubmit.enabled());
            EXPECT_TRUE(w.cmdReset.enabled());
            w.cmdSubmit.userClick();
        });
        EXPECT_EQ(client.inputs.AskInput(description, 0, {}, "DragAndDrop"), c.answer);
        EXPECT_TRUE(client.steps.empty());
    }
}

TEST(DragAndDrop, ResetRestoresTheStartAndAllInPlaceIsCorrect)
{
    Client client;
    client.questionText = "Line one\r\nline two";
    client.then<frmDragAndDrop>([&](frmDragAndDrop& w) {
        EXPECT_EQ(w.lblCaption.caption(), frmDragAndDrop::kInstruction);
        EXPECT_EQ(w.lblPrevAnswer.caption(), "typed before");
        // A narrow picture widens the window to 5985 and centres the picture.
        EXPECT_EQ(w.width(), 5985);
        EXPECT_EQ(w.Picture1.left(), 5985 / 2 - 1500);
        dragTo(*w.imgDragImage[0], 900, 900);
        w.cmdReset.userClick();
        EXPECT_EQ(w.imgDragImage[0]->left(), 150);
        EXPECT_EQ(w.imgDragImage[0]->top(), 150);
        EXPECT_FALSE(w.cmdSubmit.enabled());
        EXPECT_FALSE(w.cmdReset.enabled());
        dragTo(*w.imgDragImage[0], 310, 290);
        dragTo(*w.imgDragImage[1], 590, 460);
        w.cmdSubmit.userClick();
    });
    EXPECT_EQ(client.inputs.AskInput("back.gif,10,obj.gif,150,150,300,300,obj.gif,450,150,600,450", 0, {},
                                     "DragAndDrop"),
              frmDragAndDrop::kCorrect);

    // A one-line question text replaces the instruction.
    client.questionText = "Put the planets in place";
    client.then<frmDragAndDrop>([&](frmDragAndDrop& w) {
        EXPECT_EQ(w.lblCaption.caption(), "Put the planets in place");
        dragTo(*w.imgDragImage[0], 300, 300);
        w.cmdSubmit.userClick();
    });
    EXPECT_EQ(client.inputs.AskInput("back.gif,10,obj.gif,150,150,300,300", 0, {}, "DragAndDrop"),
              frmDragAndDrop::kCorrect);
}

namespace {

struct WindowEvents : DialogHooks {
    std::vector<std::string> calls;
    bool runWindowHandler(ui::Form&, std::string_view scriptName, WindowHandler which) override
    {
        const char* names[] = { "load", "resize", "eventtimer" };
        calls.push_back(std::string(scriptName) + "_" + names[static_cast<int>(which)]);
        return false;
    }
};

}

TEST(PictureWindows, RaiseTheirLoadAndResizeHandlers)
{
    ui::headless::HeadlessBackend backend;
    ui::Desktop desktop { backend };
    DialogSettings settings;
    WindowEvents events;
    settings.hooks = &events;
    frmHotSpot hotSpot(desktop, settings, [] { return 1; });
    frmDragAndDrop dragAndDrop(desktop, settings);
    for (ui::Form* window : std::initializer_list<ui::Form*> { &hotSpot, &dragAndDrop }) {
        window->show();
        window->setWidth(window->width() + 300);
        window->unload();
    }
    for (const char* handler : { "hotspot_load", "hotspot_resize", "draganddrop_load", "draganddrop_resize" })
        EXPECT_NE(std::find(events.calls.begin(), events.calls.end(), handler), events.calls.end()) << handler;
}
