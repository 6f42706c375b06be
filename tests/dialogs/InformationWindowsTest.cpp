#include "TempFolder.h"

#include "base/File.h"
#include "dialogs/InformationWindows.h"
#include "dialogs/MessageDialogs.h"
#include "dialogs/frmaMsgBox.h"
#include "dialogs/frmExplanation.h"
#include "dialogs/frmFullExhibit.h"
#include "dialogs/frmHelp.h"
#include "dialogs/frmTestMessage.h"
#include "ui/Desktop.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kv;
using namespace kv::dialogs;

namespace {

// Script hooks that record their calls in order.
struct RecordingHooks : DialogHooks {
    std::vector<std::string>* calls { nullptr };
    bool resizeOff { false };

    void applyInterfaceProperties(ui::Form& form, std::initializer_list<std::string_view> keys) override
    {
        std::string call = "properties " + form.scriptName();
        for (auto key : keys)
            call += " " + std::string(key);
        calls->push_back(call);
    }
    bool runWindowHandler(ui::Form&, std::string_view scriptName, WindowHandler which) override
    {
        const char* names[] = { "load", "resize", "eventtimer" };
        calls->push_back(std::string(names[static_cast<int>(which)]) + " " + std::string(scriptName));
        return which == WindowHandler::Resize && resizeOff;
    }
};

struct Client {
    TempFolder folder;
    ui::headless::HeadlessBackend backend;
    ui::Desktop desktop { backend };
    DialogSettings settings;
    std::vector<std::string> calls;
    RecordingHooks hooks;
    MessageDialogs messages { desktop, settings };
    InformationWindows windows { desktop, settings, messages };
    std::function<void(ui::Form&)> user;
    int waits { 0 };

    Client()
    {
        settings.testFolder = folder.folder();
        hooks.calls = &calls;
        settings.hooks = &hooks;
        for (const char* sound : { "cor.wav", "wro.wav", "cli.wav" })
            EXPECT_TRUE(base::writeFileAtomic(folder.folder() + sound, "RIFF").ok());
        backend.setWaitHandler([this] {
            ++waits;
            ui::Form* top = desktop.topModal();
            ASSERT_NE(top, nullptr);
            user(*top);
        });
    }
    std::vector<std::string> sounds()
    {
        std::vector<std::string> names;
        for (const std::string& path : backend.headlessPlatform().playedSounds())
            names.push_back(path.substr(path.find_last_of('/') + 1));
        return names;
    }
};

FeedbackContent feedback(int outcome, std::vector<std::string>& calls, bool replace = false)
{
    FeedbackContent content;
    content.text = outcome == 1 ? "You have answered correctly." : "You have answered incorrectly.";
    content.outcome = outcome;
    content.title = outcome == 1 ? "Correct" : "Incorrect";
    content.scoreCaption = "Score: 25/100";
    content.scoreBarWidth = 333;
    content.showScorePanel = outcome == 1;
    content.runOutcomeHandler = [&calls, outcome, replace] {
        calls.push_back(outcome == 1 ? "oncorrect" : "onincorrect");
        return replace;
    };
    return content;
}

}

TEST(InformationWindows, FeedbackFollowsTheOutcome)
{
    struct Case {
        int outcome;
        const char* handler;
        const char* keys;
        const char* title;
        const char* sound;
        bool panel;
    };
    // A partly correct answer (2) gets the incorrect feedback.
    const Case cases[] = {
        { 1, "oncorrect", "properties feedback correct.", "Correct", "cor.wav", true },
        { 0, "onincorrect", "properties feedback incorrect.", "Incorrect", "wro.wav", false },
        { 2, "onincorrect", "properties feedback incorrect.", "Incorrect", "wro.wav", false },
    };
    for (const Case& test : cases) {
        Client c;
        c.user = [&](ui::Form& form) {
            auto& window = static_cast<frmTestMessage&>(form);
            EXPECT_EQ(form.scriptName(), "feedback");
            EXPECT_EQ(window.title(), test.title);
            EXPECT_EQ(window.shownTextBox().text(), feedback(test.outcome, c.calls).text);
            EXPECT_EQ(window.Picture1.visible(), test.panel);
            EXPECT_EQ(window.Label2.caption(), "Score: 25/100");
            EXPECT_EQ(window.ScoreBarData.width(), 333);
            EXPECT_FALSE(window.cmdCancel.visible());
            EXPECT_FALSE(window.lblClose.visible());
            window.cmdOK.userClick();
        };
        c.windows.ShowFeedback(feedback(test.outcome, c.calls));
        EXPECT_EQ(c.waits, 1);
        // The question's handler runs first, the window's own load handler after the text is in.
        std::vector<std::string> expected { test.handler, test.keys, "load feedback", "resize feedback" };
        EXPECT_EQ(c.calls, expected);
        EXPECT_EQ(c.sounds(), std::vector<std::string> { test.sound });
        const KeptTexts& kept = c.windows.kept();
        EXPECT_EQ(test.outcome == 1 ? kept.lastCorrect : kept.lastIncorrect, feedback(test.outcome, c.calls).text);
        EXPECT_TRUE((test.outcome == 1 ? kept.lastIncorrect : kept.lastCorrect).empty());
    }
}

TEST(InformationWindows, FeedbackReplacedByTheScriptPlaysItsSoundAndShowsNothing)
{
    Client c;
    c.user = [](ui::Form&) { FAIL() << "no window was to be shown"; };
    c.windows.ShowFeedback(feedback(1, c.calls, true));
    EXPECT_EQ(c.waits, 0);
    EXPECT_EQ(c.sounds(), std::vector<std::string> { "cor.wav" });
    EXPECT_EQ(c.windows.kept().lastCorrect, "You have answered correctly.");
    ASSERT_NE(c.windows.feedback(), nullptr);
    EXPECT_FALSE(c.windows.feedback()->isLoaded());
}

TEST(InformationWindows, FeedbackLaysItselfOutByTheTable)
{
    Client c;
    c.settings.positions.set("incorrect", WindowPosition { 300, 450, 7500, 6000 });
    c.user = [&](ui::Form& form) {
        auto& w = static_cast<frmTestMessage&>(form);
        EXPECT_EQ(form.left(), 300);
        EXPECT_EQ(form.top(), 450);
        EXPECT_EQ(w.lblTitleBar.width(), 7500 - 270);
        EXPECT_EQ(w.lblBG.height(), 6000 - 270);
        EXPECT_EQ(w.lblBG.width(), 7500 - 270);
        for (ui::TextBox* box : w.Text1) {
            EXPECT_EQ(box->width(), 7500 - 270 - 240);
            EXPECT_EQ(box->height(), 6000 - 270 - 1170);
        }
        int separator = w.Text1[0]->top() + w.Text1[0]->height() + 90;
        EXPECT_EQ(w.Line1.y1(), separator);
        EXPECT_EQ(w.cmdOK.top(), separator + 120);
        EXPECT_EQ(w.cmdOK.left() + w.cmdOK.width(), w.lblBG.left() + w.lblBG.width() - 90);
        EXPECT_EQ(w.Picture1.top(), separator + 30);
        w.userKey(ui::keys::Return, 0, '\r');  // OK is the default button
    };
    c.windows.ShowFeedback(feedback(0, c.calls));
    EXPECT_EQ(c.waits, 1);
}

TEST(InformationWindows, LongTextsScrollAndTheHiddenCloseMarksCloseWithTheirSound)
{
    std::string longText;
    for (int i = 0; i < 40; ++i)
        longText += "Line " + std::to_string(i) + "\r\n";
    Client c;
    c.user = [&](ui::Form& form) {
        auto& w = static_cast<frmExplanation&>(form);
        EXPECT_TRUE(w.Text1[1]->visible());
        EXPECT_EQ(&w.shownTextBox(), w.Text1[1]);
        // A script shows the close mark; pointing at it turns it yellow, elsewhere white.
        w.lblClose.setVisible(true);
        w.Shape1.setVisible(true);
        w.lblClose.userMouse(ui::MouseAction::Move, {});
        EXPECT_EQ(w.lblClose.foreColor(), ui::Color::rgb(255, 255, 0));
        EXPECT_EQ(w.Shape1.borderColor(), ui::Color::rgb(255, 255, 0));
        w.userMouse(ui::MouseAction::Move, {});
        EXPECT_EQ(w.lblClose.foreColor(), ui::colors::White);
        w.lblClose.userClick();
    };
    std::string title;
    c.windows.ShowExplanation(longText, title, "Demo Test");
    EXPECT_EQ(c.waits, 1);
    EXPECT_EQ(c.sounds(), std::vector<std::string> { "cli.wav" });

    // A short text stays in the plain box; the feedback's hidden Cancel also closes with the sound.
    c.user = [&](ui::Form& form) {
        auto& w = static_cast<frmTestMessage&>(form);
        EXPECT_FALSE(w.Text1[1]->visible());
        w.cmdCancel.setVisible(true);
        w.cmdCancel.userClick();
    };
    c.windows.ShowFeedback(feedback(0, c.calls));
    EXPECT_EQ(c.sounds(), (std::vector<std::string> { "cli.wav", "wro.wav", "cli.wav" }));
}

TEST(InformationWindows, ExplanationTitleComesFromTheScriptTheDialogTitleOrTheTestName)
{
    struct Case {
        const char* oneShot;
        const char* dialogTitle;
        const char* shown;       // when the window opens
        const char* afterTimer;  // after the 500 ms check
    };
    const Case cases[] = {
        { "Why", "Dialog", "Why", "Why" },
        { "DOCUMENT", "Dialog", "Dialog", "Dialog" },  // "document" takes the dialog title
        { "", "Dialog", "Dialog", "Dialog" },
        { "", "", "Demo Test", "Demo Test" },
    };
    for (const Case& test : cases) {
        Client c;
        c.settings.dialogTitle = test.dialogTitle;
        c.user = [&](ui::Form& form) {
            auto& w = static_cast<frmExplanation&>(form);
            EXPECT_EQ(w.title(), test.shown) << test.oneShot;
            c.backend.advance(0.6);
            EXPECT_EQ(w.title(), test.afterTimer) << test.oneShot;
            // A title a script empties later is filled again by the timer.
            w.setTitle("");
            c.backend.advance(0.6);
            EXPECT_EQ(w.title(), "Demo Test");
            w.cmdOK.userClick();
        };
        std::string oneShot = test.oneShot;
        c.windows.ShowExplanation("Because.", oneShot, "Demo Test");
        EXPECT_TRUE(oneShot.empty());  // used once
        EXPECT_EQ(c.calls.front(), "properties explanation explanation.");
    }
}

TEST(InformationWindows, HelpShowsTheInstructionsAndKeepsThem)
{
    Client c;
    c.settings.positions.set("instructions", WindowPosition { 0, 15, 9000, 6000 });
    c.user = [&](ui::Form& form) {
        auto& w = static_cast<frmHelp&>(form);
        EXPECT_EQ(form.scriptName(), "help");
        EXPECT_EQ(w.title(), "How to take this test");
        EXPECT_EQ(w.Text1[0]->text(), "Answer every question.");
        EXPECT_EQ(w.lblTitleBar.width(), 9000 - 270);
        EXPECT_EQ(w.lblBG.height(), form.scaleHeight() - 240);
        EXPECT_EQ(w.Text1[0]->height(), w.lblBG.height() - 1170);
        EXPECT_EQ(w.Text1[0]->width(), w.lblBG.width() - 225);
        EXPECT_EQ(w.cmdOK.left() + w.cmdOK.width(), w.Text1[0]->left() + w.Text1[0]->width());
        EXPECT_EQ(w.cmdOK.top(), w.Text1[0]->top() + w.Text1[0]->height() + 180);
        // Focus on the text goes on to OK.
        (void)w.Text1[0]->setFocus();
        EXPECT_EQ(form.focusedControl(), &w.cmdOK);
        w.cmdOK.userClick();
    };
    c.windows.ShowHelp("Answer every question.", "How to take this test");
    EXPECT_EQ(c.windows.kept().instructions, "Answer every question.");
    std::vector<std::string> expected { "properties help instructions.", "load help", "resize help" };
    EXPECT_EQ(c.calls, expected);
}

TEST(InformationWindows, ExhibitIsSizedToItsPictureAndTakesTheScriptCaptionOnce)
{
    Client c;
    // A GIF header of 200 x 100 pixels.
    std::string gif = std::string("GIF89a") + char(200) + char(0) + char(100) + char(0) + std::string(8, '\0');
    ASSERT_TRUE(base::writeFileAtomic(c.folder.folder() + "chart.gif", gif).ok());
    std::string caption = "Back to the question";
    c.user = [&](ui::Form& form) {
        auto& w = static_cast<frmFullExhibit&>(form);
        EXPECT_EQ(w.Image1.width(), 3000);
        EXPECT_EQ(form.width(), 3000);
        EXPECT_EQ(form.height(), frmFullExhibit::kPictureTop + 1500);
        EXPECT_EQ(w.cmdClose.caption(), "Back to the question");
        w.cmdClose.userClick();
    };
    c.windows.ShowExhibit(c.folder.folder() + "chart.gif", caption);
    EXPECT_TRUE(caption.empty());
    EXPECT_EQ(c.waits, 1);

    // Stretched: the window takes the stretched size.
    c.user = [&](ui::Form& form) {
        auto& w = static_cast<frmFullExhibit&>(form);
        EXPECT_EQ(w.cmdClose.caption(), "Close");
        EXPECT_EQ(form.width(), 1500);
        EXPECT_EQ(form.height(), frmFullExhibit::kPictureTop + 1500);
        w.userKey(ui::keys::Escape, 0);
    };
    c.windows.ShowExhibit(c.folder.folder() + "chart.gif", caption, 1500, 0);
    EXPECT_EQ(c.waits, 2);

    // A missing or unreadable picture opens no empty window: the message box names the file.
    ASSERT_TRUE(base::writeFileAtomic(c.folder.folder() + "broken.gif", "not a picture").ok());
    for (const std::string name : { "missing.gif", "broken.gif" }) {
        std::string shown;
        c.user = [&](ui::Form& form) {
            EXPECT_EQ(form.scriptName(), "msgbox") << name;
            shown = static_cast<frmaMsgBox&>(form).lblMessage.text();
            form.userKey(ui::keys::Return, 0);
        };
        c.windows.ShowExhibit(c.folder.folder() + name, caption);
        EXPECT_NE(shown.find(name), std::string::npos) << shown;
    }
    EXPECT_EQ(c.waits, 4);
}

TEST(InformationWindows, ResizeHandlerCanKeepTheScriptsOwnLayout)
{
    Client c;
    c.hooks.resizeOff = true;
    c.settings.positions.set("correct", WindowPosition { {}, {}, 9000, 7000 });
    c.user = [&](ui::Form& form) {
        auto& w = static_cast<frmTestMessage&>(form);
        // Resized to the stored size, but laid out as designed for the first size.
        EXPECT_EQ(form.width(), 9000);
        EXPECT_EQ(w.lblTitleBar.width(), frmTestMessage::kWidth - 270);
        EXPECT_EQ(w.Text1[0]->width(), frmTestMessage::kWidth - 270 - 240);
        // A stored size without a position is centred.
        EXPECT_EQ(form.left(), (15360 - 9000) / 2);
        w.cmdOK.userClick();
    };
    c.windows.ShowFeedback(feedback(1, c.calls));
    EXPECT_EQ(c.waits, 1);
}

TEST(InformationWindows, EscapeClosesEveryWindowAsItsOnlyButtonDoes)
{
    Client c;
    std::vector<std::string> closed;
    c.user = [&](ui::Form& form) {
        closed.push_back(form.scriptName());
        if (closed.size() > 10) {
            form.unload();  // Escape did nothing: end the test instead of waiting for ever
            return;
        }
        form.userKey(ui::keys::Escape, 0, 27);
    };
    std::string title;
    std::string caption;
    c.windows.ShowFeedback(feedback(1, c.calls));
    c.windows.ShowFeedback(feedback(0, c.calls));
    c.windows.ShowExplanation("Because.", title, "Test");
    c.windows.ShowHelp("Read the question.", "Instructions");
    c.messages.ShowMessageBox("Saved.");
    // Each window came up once and Escape closed it: nothing was left to serve.
    EXPECT_EQ(closed, (std::vector<std::string> { "feedback", "feedback", "explanation", "help", "msgbox" }));
    EXPECT_EQ(c.desktop.topModal(), nullptr);
}
