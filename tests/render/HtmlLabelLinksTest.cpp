// The HTML label towards the user: the scroll bar's range, the scrolling
// keys, the pointer and tooltip over links, and following a link (in-page
// anchors, "VB:" calls on the host form, other addresses after the click
// delay on the virtual clock).

#include "render/HtmlLabel.h"

#include "ui/Desktop.h"
#include "ui/Form.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kv;
using render::HtmlLabel;

namespace {

// A document of `lines` lines, with the links given written on the first line.
std::string linesDocument(int lines, const std::string& firstLine = "top")
{
    std::string html = "<html><body>" + firstLine;
    for (int i = 1; i < lines; ++i)
        html += "<br>line " + std::to_string(i);
    return html + "</body></html>";
}

class HtmlLabelLinks : public ::testing::Test {
protected:
    ui::headless::HeadlessBackend backend;
    ui::Desktop desktop { backend };
    ui::Form form { desktop, "frmTest", "test" };
    HtmlLabel& label { form.add<HtmlLabel>("HTMLLabel1") };
    std::vector<std::string> followed;
    std::vector<std::vector<std::string>> calls;

    void SetUp() override
    {
        form.move(0, 0, 9000, 7000);
        // The view is 300 pixels tall: 4575 twips less the frame and bar margins (15 + 60).
        label.move(0, 0, 6000, 4575);
        label.setEnableAnchors(true);
        label.setEnableScroll(true);
        label.onHyperlinkClick = [this](const std::string& address) { followed.push_back(address); };
        form.methods().add("ShowPage", 0, 8, [this](const ui::MethodArgs& args) -> base::Result<std::string> {
            calls.push_back(args);
            return std::string();
        });
        form.show();
    }

    // The box of the link `n` (in document order), document pixels.
    const render::HtmlElement& link(int n) const
    {
        return label.document().elements()[static_cast<std::size_t>(label.document().anchors().at(n))];
    }
    // A mouse event at view pixel (x, y): the view stands one pixel inside the frame.
    static ui::MouseEvent at(int x, int y) { return { ui::MouseButton::Left, 0, 15 + 15 * x, 15 + 15 * y }; }
    void moveTo(int x, int y) { label.userMouse(ui::MouseAction::Move, at(x, y)); }
    void clickAt(int x, int y)
    {
        label.userMouse(ui::MouseAction::Down, at(x, y));
        label.userMouse(ui::MouseAction::Up, at(x, y));
    }
    void clickLink(int n) { clickAt((link(n).left + link(n).right) / 2, (link(n).top + link(n).bottom) / 2 - label.scrollOffset()); }
};

}

TEST_F(HtmlLabelLinks, ScrollBarRangeFollowsTheDocument)
{
    ui::ScrollBar& bar = label.scrollBar();
    EXPECT_EQ(label.areaHeight(), 300);
    EXPECT_EQ(bar.left(), 6000 - 255 - 60);
    EXPECT_EQ(label.areaWidth(), (bar.left() - 15) / 15);

    struct Case {
        int lines;
        bool enabled;
    };
    for (Case c : { Case { 60, true }, Case { 3, false }, Case { 0, false } }) {
        SCOPED_TRACE(c.lines);
        label.setDocumentHtml(c.lines > 0 ? linesDocument(c.lines) : std::string());
        int expected = 0;
        if (label.document().count() > 0)
            expected = std::max(0, (label.document().elements().back().bottom + 20 - 300) / 10);
        EXPECT_EQ(bar.max(), expected);
        EXPECT_EQ(bar.enabled(), c.enabled);
        EXPECT_TRUE(bar.visible());  // shown even when there is nothing to scroll
        EXPECT_EQ(bar.largeChange(), 30);
        EXPECT_EQ(bar.value(), 0);
    }

    // 60 lines of 20 pixels make a document far taller than the view.
    label.setDocumentHtml(linesDocument(60));
    EXPECT_GT(bar.max(), 80);

    // Dragging the bar scrolls the view; every Refresh and resize returns it to the top.
    (void)bar.setValue(12);
    EXPECT_EQ(label.scrollOffset(), 120);
    label.refresh(true);
    EXPECT_EQ(bar.value(), 0);
    (void)bar.setValue(12);
    label.setHeight(6000);
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(label.scrollOffset(), 0);

    label.setEnableScroll(false);
    label.refresh(false);
    EXPECT_FALSE(bar.visible());
    EXPECT_EQ(label.areaWidth(), (6000 - 30) / 15);
}

TEST_F(HtmlLabelLinks, KeysMoveTheBarWithinItsRange)
{
    label.setDocumentHtml(linesDocument(60));
    ui::ScrollBar& bar = label.scrollBar();
    const int maximum = bar.max();
    ASSERT_GT(maximum, 60);

    struct Step {
        int key;
        int shift;
        bool used;
        int value;
    };
    const Step steps[] = {
        { ui::keys::Up, 0, true, 0 },  // already at the top
        { ui::keys::PageDown, 0, true, 30 },
        { ui::keys::Down, 0, true, 31 },
        { ui::keys::PageUp, 0, true, 1 },
        { ui::keys::PageUp, 0, true, 0 },  // not below the minimum
        { ui::keys::End, ui::kCtrlMask, true, maximum },
        { ui::keys::Down, 0, true, maximum },
        { ui::keys::PageDown, 0, true, maximum },
        { ui::keys::Up, 0, true, maximum - 1 },
        { ui::keys::Home, 0, false, maximum - 1 },  // Home alone is not a scrolling key
        { ui::keys::Home, ui::kCtrlMask, true, 0 },
        { ui::keys::Left, 0, false, 0 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        EXPECT_EQ(label.userNavigationKey(step.key, step.shift), step.used);
        EXPECT_EQ(bar.value(), step.value);
        EXPECT_EQ(label.scrollOffset(), 10 * step.value);
    }

    // Through the form, as a user's keys come, once the view has the focus.
    clickAt(200, 200);
    ASSERT_TRUE(label.hasFocus());
    form.userKey(ui::keys::PageDown, 0, 0);
    EXPECT_EQ(bar.value(), 30);

    // Without scrolling the keys do nothing.
    label.setEnableScroll(false);
    EXPECT_FALSE(label.userNavigationKey(ui::keys::PageDown, 0));
}

TEST_F(HtmlLabelLinks, PointerAndTooltipOverLinks)
{
    label.setDocumentHtml("<body><a href='http://a.example/' title='Site A'>first</a> "
                          "<a href='http://b.example/'>second</a> <a href=''>none</a></body>");
    const render::HtmlElement& first = link(0);
    ASSERT_LT(first.left, first.right);
    const int middle = (first.top + first.bottom) / 2;

    moveTo(first.left + 2, middle);
    EXPECT_EQ(label.mousePointer(), ui::MousePointer::Hand);
    EXPECT_EQ(label.toolTipText(), "Site A");  // the title when the link has one

    moveTo((link(1).left + link(1).right) / 2, middle);
    EXPECT_EQ(label.toolTipText(), "http://b.example/");  // else its address

    moveTo((link(2).left + link(2).right) / 2, middle);  // an empty address is no link
    EXPECT_EQ(label.mousePointer(), ui::MousePointer::Arrow);
    EXPECT_EQ(label.toolTipText(), "");

    // The pointer needs to be inside the box; a click counts its edges.
    moveTo(first.left, middle);
    EXPECT_EQ(label.mousePointer(), ui::MousePointer::Arrow);
    clickAt(first.left, middle);
    EXPECT_EQ(label.pendingLink(), "http://a.example/");

    label.setEnableTooltips(false);
    moveTo(first.left + 2, middle);
    EXPECT_EQ(label.mousePointer(), ui::MousePointer::Hand);
    EXPECT_EQ(label.toolTipText(), "");

    // Without anchors the links are plain text.
    label.setEnableAnchors(false);
    label.refresh(false);
    moveTo(first.left + 2, middle);
    EXPECT_NE(label.mousePointer(), ui::MousePointer::Hand);
}

TEST_F(HtmlLabelLinks, WebLinksFollowAfterTheClickDelay)
{
    label.setDocumentHtml("<body><a href='http://a.example/'>a</a> <a href='http://b.example/'>b</a> "
                          "<a href=''>none</a></body>");
    clickLink(2);  // empty address: nothing waits
    EXPECT_EQ(label.pendingLink(), "");

    clickLink(0);
    EXPECT_TRUE(followed.empty());  // the click event ends before the host hears of it
    backend.advance(0.05);
    clickLink(1);  // a second click within the delay replaces the first
    backend.advance(0.09);
    EXPECT_TRUE(followed.empty());
    backend.advance(0.02);
    EXPECT_EQ(followed, std::vector<std::string> { "http://b.example/" });
    EXPECT_EQ(label.pendingLink(), "");
    EXPECT_FALSE(label.clickTimer().enabled());
    backend.advance(1);
    EXPECT_EQ(followed.size(), 1u);
}

TEST_F(HtmlLabelLinks, InPageAnchorsScrollTheView)
{
    // Links on the first line; the anchors "middle" and, twice, "twice" further down.
    std::string html = "<html><body><a href='#middle'>m</a> <a href='#twice'>t</a> <a href='#top'>x</a> "
                       "<a href='#'>all</a>";
    for (int i = 1; i < 60; ++i) {
        html += "<br>line " + std::to_string(i);
        if (i == 20)
            html += " <a name=middle>here</a>";
        if (i == 5 || i == 25)
            html += " <a name=twice>again</a>";
    }
    label.setDocumentHtml(html + "</body></html>");
    ui::ScrollBar& bar = label.scrollBar();
    auto topOfAnchor = [this](const std::string& name) {
        int top = -1;
        for (const render::HtmlElement& e : label.document().elements())
            if (e.anchorName == name)
                top = e.top;
        return top;
    };

    clickLink(0);
    EXPECT_EQ(bar.value(), topOfAnchor("middle") / 10);
    (void)bar.setValue(0);
    clickLink(1);  // the last element of that name wins
    EXPECT_EQ(bar.value(), topOfAnchor("twice") / 10);
    (void)bar.setValue(0);
    clickLink(2);  // no element named "top": nothing happens
    EXPECT_EQ(bar.value(), 0);
    clickLink(3);  // "#" alone: the last element (no anchor name) goes as far as the bar goes
    EXPECT_EQ(bar.value(), bar.max());
    backend.advance(1);
    EXPECT_TRUE(followed.empty());

    // Without scrolling an in-page address goes to the host like any other.
    label.setEnableScroll(false);
    label.refresh(false);
    clickLink(2);
    backend.advance(0.2);
    EXPECT_EQ(followed, std::vector<std::string> { "#top" });
}

TEST(HtmlLabelVbCall, ReadsNameAndArguments)
{
    struct Case {
        const char* text;
        const char* name;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        { "ShowPage(2, 'next one')", "ShowPage", { "2", "next one" } },
        { "Help", "Help", {} },
        { " Help ", "Help", {} },
        { "Say(\"one, two\", three)", "Say", { "one, two", "three" } },
        { "Say('it''s, here')", "Say", { "it''s, here" } },
        { "F( , '', \"\")", "F", {} },
        { "F a, b", "F", { "a", "b" } },
        { "F(a) tail", "F", { "a", "tail" } },
        { "", "", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        HtmlLabel::VbCall call = HtmlLabel::readVbCall(c.text);
        EXPECT_EQ(call.name, c.name);
        EXPECT_EQ(call.arguments, c.arguments);
    }
}

TEST_F(HtmlLabelLinks, VbLinksCallTheHostFormsMethods)
{
    label.setDocumentHtml("<body><a href='VB:ShowPage(2, \"next, one\")'>a</a> <a href='vb:showpage'>b</a> "
                          "<a href='VB:ShowPage(1,2,3,4,5,6,7,8,9)'>c</a> <a href='VB:NoSuchMethod(1)'>d</a></body>");
    clickLink(0);
    backend.advance(0.1);
    clickLink(1);  // any case, both in the scheme and the method's name
    backend.advance(0.1);
    clickLink(2);  // more than eight arguments: called with none
    backend.advance(0.1);
    clickLink(3);  // unknown: nothing visible
    backend.advance(0.1);
    const std::vector<std::vector<std::string>> expected = { { "2", "next, one" }, {}, {} };
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(followed.empty());
}
