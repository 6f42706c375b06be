// The feedback and explanation windows show a text that holds links through
// their HTML label: web links go to the desktop's shell, "VB:" links call the
// window's own methods.

#include "TempFolder.h"

#include "dialogs/InformationWindows.h"
#include "dialogs/MessageDialogs.h"
#include "dialogs/frmExplanation.h"
#include "dialogs/frmTestMessage.h"
#include "render/HtmlLabel.h"
#include "ui/Desktop.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kv;
using namespace kv::dialogs;

namespace {

struct Client {
    TempFolder folder;
    ui::headless::HeadlessBackend backend;
    ui::Desktop desktop { backend };
    DialogSettings settings;
    MessageDialogs messages { desktop, settings };
    InformationWindows windows { desktop, settings, messages };
    std::function<void(InformationWindow&)> user;

    Client()
    {
        settings.testFolder = folder.folder();
        backend.setWaitHandler([this] {
            auto* top = dynamic_cast<InformationWindow*>(desktop.topModal());
            ASSERT_NE(top, nullptr);
            user(*top);
            if (top->isLoaded() && top->isShown())
                top->cmdOK.userClick();
        });
    }

    // Releases the mouse over the `n`th link of the window's label and lets the click delay pass.
    void clickLink(InformationWindow& window, int n)
    {
        render::HtmlLabel& label = *window.htmlLabel();
        const auto& link = label.document().elements()[static_cast<std::size_t>(label.document().anchors().at(n))];
        ui::MouseEvent at { ui::MouseButton::Left, 0, 15 + 15 * (link.left + link.right) / 2,
                            15 + 15 * (link.top + link.bottom) / 2 };
        label.userMouse(ui::MouseAction::Down, at);
        label.userMouse(ui::MouseAction::Up, at);
        backend.advance(0.1);
    }
};

FeedbackContent feedbackWith(std::string text)
{
    FeedbackContent content;
    content.text = std::move(text);
    content.outcome = 0;
    content.title = "Incorrect";
    return content;
}

}

TEST(InformationHtml, FeedbackWithAWebAddressShowsItAsALinkTheShellOpens)
{
    Client c;
    bool seen = false;
    c.user = [&](InformationWindow& window) {
        seen = true;
        render::HtmlLabel* label = window.htmlLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->visible());
        EXPECT_TRUE(label->enableScroll());
        EXPECT_EQ(label->defaultFontName(), "Tahoma");
        EXPECT_EQ(label->geometry(), window.Text1[0]->geometry());
        ASSERT_EQ(label->document().anchors().size(), 1u);
        c.clickLink(window, 0);
        EXPECT_TRUE(window.isShown());  // a web link leaves the window open
    };
    c.windows.ShowFeedback(feedbackWith("Read http://example.com/unit-3 again.\r\nThen retry."));
    ASSERT_TRUE(seen);
    EXPECT_EQ(c.backend.headlessPlatform().shellOpened(),
              std::vector<std::string> { "http://example.com/unit-3" });
    EXPECT_NE(c.windows.feedback()->htmlDocument().find("<br>"), std::string::npos);
}

TEST(InformationHtml, PlainTextsStayInTheTextBoxes)
{
    Client c;
    c.user = [&](InformationWindow& window) {
        ASSERT_NE(window.htmlLabel(), nullptr);
        EXPECT_FALSE(window.htmlLabel()->visible());
        EXPECT_EQ(window.shownTextBox().text(), "No links here: www.example.com");
        EXPECT_EQ(window.htmlDocument(), "");
    };
    c.windows.ShowFeedback(feedbackWith("No links here: www.example.com"));
}

TEST(InformationHtml, ExplanationLinksCallTheWindowsMethods)
{
    Client c;
    std::string title;
    bool hiddenByLink = false;
    c.user = [&](InformationWindow& window) {
        render::HtmlLabel& label = *window.htmlLabel();
        ASSERT_TRUE(label.visible());
        // Tags written in the text take effect.
        bool bold = false;
        for (const render::HtmlElement& e : label.document().elements())
            bold = bold || e.kind == render::kHtmlBold;
        EXPECT_TRUE(bold);
        ASSERT_EQ(label.document().anchors().size(), 1u);
        c.clickLink(window, 0);  // VB:Hide closes the window through its own method
        hiddenByLink = !window.isShown();
    };
    c.windows.ShowExplanation("[link] <b>Why</b>: see <a href='VB:Hide'>close</a>.", title, "Demo Test");
    EXPECT_TRUE(hiddenByLink);
    EXPECT_TRUE(c.backend.headlessPlatform().shellOpened().empty());
}
