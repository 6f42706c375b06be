#include "session/FormObjectCommands.h"

#include "ui/CommandButton.h"
#include "ui/Desktop.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/OptionButton.h"
#include "ui/Timer.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kv;
using namespace kv::session;

namespace {

struct Shown {
    std::string message;
    std::string title;
};

// A main window with a few controls, an option-button array and a
// two-argument method, driven by the commands.
struct Client {
    ui::headless::HeadlessBackend backend;
    ui::Desktop desktop { backend };
    ui::Form main { desktop, "frmMain", "test" };
    std::vector<Shown> shown;
    std::vector<ui::MethodArgs> placed;
    // "%n%" stands for 2, so expansion of path and value is visible.
    FormObjectCommands commands {
        desktop,
        [](std::string_view text) {
            std::string out(text);
            for (std::size_t at; (at = out.find("%n%")) != std::string::npos;)
                out.replace(at, 3, "2");
            return out;
        },
        [this](const std::string& message, const std::string& title) { shown.push_back({ message, title }); },
    };

    Client()
    {
        main.add<ui::CommandButton>("cmdNext");
        main.add<ui::Label>("lblCC").setProperty("Caption", "7").ok();
        for (int i : { 0, 1, 2, 12 })
            main.add<ui::OptionButton>("opt", i);
        main.add<ui::Timer>("EventTimer");
        main.methods().add("Place", 2, 2, [this](const ui::MethodArgs& args) -> base::Result<std::string> {
            placed.push_back(args);
            return std::string();
        });
    }
    std::string get(std::string_view path) { return commands.GetProperty(path); }
};

}

TEST(FormObjectCommands, SetPropertyReachesWindowControlAndElement)
{
    struct Case {
        const char* line;
        const char* readBack;  // path read with GetProperty afterwards
        const char* value;
    };
    const Case cases[] = {
        { "setproperty test.cmdNext.Caption Go on", "test.cmdNext.Caption", "Go on" },
        { "setproperty test..Caption Question 1", "test..Caption", "Question 1" },
        { "setproperty test.opt[2].Visible False", "test.opt[2].Visible", "False" },
        { "setproperty TEST.cmdNext.Enabled 0", "_test.cmdNext.Enabled", "False" },
        { "setproperty _test.EventTimer.Interval 250", "test.EventTimer.Interval", "250" },
        { "setproperty test.opt[%n%].Caption Blue %n%", "test.opt[2].Caption", "Blue 2" },
        // A two-digit element is that element, not a control named "opt[".
        { "setproperty test.opt[12].Caption Last", "test.opt[12].Caption", "Last" },
    };
    for (const Case& c : cases) {
        Client client;
        EXPECT_TRUE(client.commands.SetProperty(c.line).ok()) << c.line;
        EXPECT_EQ(client.get(c.readBack), c.value) << c.line;
        EXPECT_TRUE(client.shown.empty()) << c.line;
    }
    Client client;
    ASSERT_TRUE(client.commands.SetProperty("setproperty test.opt[2].Visible False").ok());
    EXPECT_EQ(client.get("test.opt[1].Visible"), "True");
}

TEST(FormObjectCommands, FailingSetPropertyShowsTheLineAndError)
{
    struct Case {
        const char* line;
        int number;
    };
    const Case cases[] = {
        { "setproperty help.cmdNext.Caption x", 424 },     // the help window is "_help" or "instructions"
        { "setproperty test.cmdGone.Caption x", 730 },
        { "setproperty test.cmdNext.Bogus x", 438 },
        { "setproperty test.cmdNext x", 438 },
        { "setproperty test.opt.Caption x", 450 },        // an array needs its element
        { "setproperty test.opt[7].Caption x", 340 },
        { "setproperty test.opt[x].Caption x", 341 },
        { "setproperty test.cmdNext.Left wide", 13 },
    };
    for (const Case& c : cases) {
        Client client;
        const base::Status status = client.commands.SetProperty(c.line);
        ASSERT_FALSE(status.ok()) << c.line;
        EXPECT_EQ(status.error().code, c.number) << c.line;
        ASSERT_EQ(client.shown.size(), 1u) << c.line;
        EXPECT_EQ(client.shown[0].title, "KVScript Error " + std::to_string(c.number)) << c.line;
        EXPECT_TRUE(client.shown[0].message.starts_with("KVScript Error\r\n\r\nLine> SetProperty ")) << c.line;
        EXPECT_NE(client.shown[0].message.find("(Err#: " + std::to_string(c.number) + ") "), std::string::npos)
            << c.line;
    }
    Client client;
    (void)client.commands.SetProperty("setproperty test.cmdGone.Caption Go on");
    ASSERT_EQ(client.shown.size(), 1u);
    EXPECT_EQ(client.shown[0].message, "KVScript Error\r\n\r\nLine> SetProperty frmMain.cmdGone.Caption Go on\r\n\r\n"
                                       "(Err#: 730) Control 'cmdGone' not found");
}

TEST(FormObjectCommands, DoMethodPassesItsArgumentsAsTexts)
{
    Client client;
    EXPECT_TRUE(client.commands.DoMethod("domethod test..Place  10,  %n%0").ok());
    ASSERT_EQ(client.placed.size(), 1u);
    EXPECT_EQ(client.placed[0], (ui::MethodArgs { "10", "20" }));
    EXPECT_TRUE(client.commands.DoMethod("domethod test.cmdNext.Move 100,200").ok());
    EXPECT_EQ(client.get("test.cmdNext.Left"), "100");
    EXPECT_EQ(client.get("test.cmdNext.Top"), "200");
    EXPECT_TRUE(client.shown.empty());
}

TEST(FormObjectCommands, FailingDoMethodShowsTheFailure)
{
    struct Case {
        const char* line;
        int number;
    };
    const Case cases[] = {
        { "domethod test..Place 10", 449 },           // needs two
        { "domethod test..Place 10,,20", 449 },       // an empty argument ends the list
        { "domethod test..Place 1,2,3,4,5,6,7", 450 },
        { "domethod test.cmdNext.Fly", 438 },
        { "domethod nowhere..Place 1,2", 424 },
    };
    for (const Case& c : cases) {
        Client client;
        const base::Status status = client.commands.DoMethod(c.line);
        ASSERT_FALSE(status.ok()) << c.line;
        EXPECT_EQ(status.error().code, c.number) << c.line;
        EXPECT_TRUE(client.placed.empty()) << c.line;
        ASSERT_EQ(client.shown.size(), 1u) << c.line;
        EXPECT_EQ(client.shown[0].title, "KVScript Error " + std::to_string(c.number)) << c.line;
        EXPECT_TRUE(client.shown[0].message.starts_with("KVScript Error\r\n\r\nDoMethod Command Failed\r\n\r\n(Err#: " +
                                                        std::to_string(c.number) + ") "))
            << c.line;
    }
}

TEST(FormObjectCommands, GetPropertyReadsOrYieldsTheErrorValue)
{
    Client client;
    const std::pair<const char*, const char*> cases[] = {
        { "test.lblCC.Caption", "7" },
        { " Test . lblCC . Caption ", "7" },
        { "test.opt[12].Visible", "True" },
        { "test.lblGone.Caption", "(--Err#:730)" },
        { "help.lblCC.Caption", "(--Err#:424)" },
        { "test.lblCC", "(--Err#:438)" },
        { "test.lblCC.Font.Size", "(--Err#:438)" },
        { "test.opt[3].Caption", "(--Err#:340)" },
    };
    for (const auto& [path, value] : cases)
        EXPECT_EQ(client.get(path), value) << path;
    EXPECT_TRUE(client.shown.empty());
}

TEST(FormObjectCommands, WindowNamesMapToTheirWindows)
{
    const std::pair<const char*, const char*> cases[] = {
        { "_test", "frmMain" },       { "Correct", "frmTestMessage" }, { "incorrect", "frmTestMessage" },
        { "instructions", "frmHelp" }, { "_help", "frmHelp" },         { "prompt", "frmQuestion" },
        { "_msgbox", "frmaMsgBox" },  { "email", "frmEmail" },         { "bg", "frmBackground" },
    };
    for (const auto& [name, internal] : cases)
        EXPECT_EQ(FormObjectCommands::internalNameOf(name).value_or("-"), internal) << name;
    for (const char* name : { "help", "main", "frmMain", "" })
        EXPECT_FALSE(FormObjectCommands::internalNameOf(name).has_value()) << name;
}
