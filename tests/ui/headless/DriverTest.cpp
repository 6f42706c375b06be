#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Desktop.h"
#include "ui/Driver.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/TextBox.h"
#include "ui/Timer.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace kv::ui;

namespace {

// A small program: a main window whose Go button opens a modal dialog; the
// dialog has a name box, a choice and OK. A timer counts seconds on the main window.
struct Program {
    headless::HeadlessBackend backend;
    Desktop desktop { backend };
    Form main { desktop, "frmMain", "test" };
    Label& lblTicks = main.add<Label>("lblTicks");
    CommandButton& cmdGo = main.add<CommandButton>("cmdGo");
    CommandButton& cmdQuit = main.add<CommandButton>("cmdQuit");
    CheckBox& chk1 = main.add<CheckBox>("chkAnswer", 1);
    Timer& timer = main.add<Timer>("EventTimer");
    Form dialog { desktop, "frmInput", "input" };
    TextBox& txtName = dialog.add<TextBox>("txtName");
    ComboBox& cboColour = dialog.add<ComboBox>("cboColour");
    CommandButton& cmdOK = dialog.add<CommandButton>("cmdOK");
    std::string answer;
    int ticks = 0;

    Program()
    {
        cmdGo.setCaption("&Go");
        cmdGo.onClick = [this] {
            dialog.showModal();
            answer = txtName.text() + "/" + cboColour.text();
        };
        cmdQuit.onClick = [this] { main.unload(); };
        cmdOK.setDefault(true);
        cmdOK.onClick = [this] { dialog.unload(); };
        txtName.onKeyPress = [](int& ascii) {
            if (ascii == '#')
                ascii = 0;
        };
        cboColour.setStyle(2);
        for (const char* colour : { "Red", "Green" })
            (void)cboColour.addItem(colour);
        timer.onTimer = [this] { lblTicks.setCaption(std::to_string(++ticks)); };
        (void)timer.setInterval(1000);
    }

    // Runs `script`; gives the exit status and what went to the two streams.
    int run(const std::string& script, std::string& out, std::string& err)
    {
        auto steps = Driver::parse(script);
        EXPECT_TRUE(steps.ok()) << steps.message();
        std::ostringstream outStream, errStream;
        Driver driver(desktop, *steps, outStream, errStream);
        int status = -1;
        struct Exit {
            int status;
        };
        driver.setExitHandler([](int code) { throw Exit { code }; });
        backend.setInputWaiter(&driver);
        try {
            main.showModal();
            status = driver.finish(0);
        } catch (const Exit& exit) {
            status = exit.status;
        }
        backend.setInputWaiter(nullptr);
        out = outStream.str();
        err = errStream.str();
        return status;
    }
};

}

TEST(Driver, RunsStepsInsideNestedModalLoops)
{
    Program p;
    std::string out, err;
    int status = p.run(R"(
        # comments and blank lines are skipped
        expect test
        advance 2.5
        assert test.lblTicks.Caption == "2"
        set test.chkAnswer[1].Value "1"
        assert test.chkAnswer[1].Value == "1"
        click test.cmdGo
        expect input
        set input.txtName.Text "Ann#e"
        select input.cboColour "green"
        assert input.txtName.Text == "Anne"
        assert input.cboColour.Text ~= "Gre"
        assert input.cboColour.ListIndex != "0"
        echo name=${input.txtName.Text} colour=${input.cboColour.Text}
        key input.txtName Enter
        expect test
        echo ${test.chkAnswer[1].Value}
        click test.cmdQuit
    )",
                       out, err);
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(out, "name=Anne colour=Green\n1\n");
    EXPECT_EQ(p.answer, "Anne/Green");
}

TEST(Driver, EndsWellWhenEveryStepRanAndTheProgramEnded)
{
    Program p;
    std::string out, err;
    int status = p.run("expect test\nclick test.cmdGo\nexpect input\nset input.txtName.Text \"Bo\"\nkey input Enter\n"
                       "echo answer ${test.cmdGo.Caption}\nclick test.cmdQuit\n",
                       out, err);
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(out, "answer &Go\n");
    EXPECT_EQ(p.answer, "Bo/");
}

TEST(Driver, FailuresNameTheLineTheExpectedAndTheFoundText)
{
    struct Case {
        const char* script;
        int status;
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        { "expect test\nassert test.lblTicks.Caption == \"5\"\n", 3,
          { "line 2", "expected \"5\"", "found \"\"", "open windows: test (active) (modal)" } },
        { "expect input\n", 4, { "line 1", "\"input\"", "not shown", "open windows: test" } },
        { "expect test\nclick test.cmdNothing\n", 3, { "line 2", "Control 'cmdNothing' not found" } },
        { "expect test\n", 5, { "ran out", "open windows: test" } },
        { "click test.cmdGo\nclick test.cmdQuit\n", 3, { "line 2", "behind the modal window \"input\"" } },
        { "assert test.cmdGo.Nope == \"x\"\n", 3, { "line 1", "(Err#: 438)" } },
    };
    for (const auto& c : cases) {
        Program p;
        std::string out, err;
        EXPECT_EQ(p.run(c.script, out, err), c.status) << c.script << err;
        for (const auto& text : c.mentions)
            EXPECT_NE(err.find(text), std::string::npos) << c.script << "\nmissing: " << text << "\nin: " << err;
    }
}

TEST(Driver, PrintsTheProgramsTextsAsUtf8)
{
    Program p;
    p.cmdGo.setCaption("Caf\xe9");  // Windows-1252 inside
    std::string out, err;
    EXPECT_EQ(p.run("assert test.cmdGo.Caption == \"Caf\xe9\"\necho ${test.cmdGo.Caption}\n"
                    "assert test.cmdGo.Caption == \"Tea\"\n", out, err), 3);
    EXPECT_EQ(out, "Caf\xc3\xa9\n");
    EXPECT_NE(err.find("found \"Caf\xc3\xa9\""), std::string::npos) << err;
}

TEST(Driver, LeftOverStepsAreAFailure)
{
    Program p;
    std::string out, err;
    EXPECT_EQ(p.run("click test.cmdQuit\necho never\n", out, err), 3);
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
    EXPECT_TRUE(out.empty());
}

TEST(Driver, BadScriptsAreRejectedWithTheirLine)
{
    const char* bad[] = {
        "jump test",
        "assert test.x = \"1\"",
        "key test Hyper",
        "mouse test.x sideways 1 2",
        "set test.x.Text \"open",
        "click",
    };
    for (const char* script : bad) {
        auto steps = Driver::parse(std::string("expect test\n") + script);
        ASSERT_FALSE(steps.ok()) << script;
        EXPECT_NE(steps.message().find("line 2"), std::string::npos) << steps.message();
    }
}
