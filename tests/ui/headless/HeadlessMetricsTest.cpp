#include "ui/PictureBox.h"
#include "ui/Desktop.h"
#include "ui/Form.h"
#include "ui/headless/HeadlessBackend.h"
#include "ui/headless/HeadlessMetrics.h"

#include <gtest/gtest.h>

using namespace kv::ui;

TEST(HeadlessMetrics, WidthsAndHeightsFollowTheDocumentedRule)
{
    headless::HeadlessMetrics metrics;
    Font tahoma { "Tahoma", 8.25, false, false, false, false };
    Font bold = tahoma;
    bold.bold = true;
    Font twelve { "Arial", 12, false, false, false, false };
    struct Case {
        Font font;
        const char* text;
        int width;
        int height;
    };
    const Case cases[] = {
        { tahoma, "", 0, 198 },
        { tahoma, "Wg", 2 * 83, 198 },  // 8.25 x 10 = 82.5, rounded to 83
        { bold, "Wg", 2 * 84, 198 },
        { twelve, "abc", 360, 288 },
        { twelve, "abc\r\nlonger", 720, 576 },
        { twelve, "a\nb\rc", 120, 864 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(metrics.textWidth(c.font, c.text), c.width) << c.text;
        EXPECT_EQ(metrics.textHeight(c.font, c.text), c.height) << c.text;
    }
}

TEST(HeadlessMetrics, WrappedTextBreaksAtBlanksWithinTheWidth)
{
    // Size 12: every character 120 twips wide, every line 288 high.
    headless::HeadlessMetrics metrics;
    Font twelve { "Arial", 12, false, false, false, false };
    struct Case {
        const char* text;
        int width;
        int lines;
    };
    const Case cases[] = {
        { "", 1200, 1 },
        { "abc def", 840, 1 },          // exactly as wide as the line
        { "abc def", 839, 2 },
        { "abc def ghi", 840, 2 },
        { "abcdefghij k", 600, 2 },     // a word wider than the line stands alone
        { "a b c d", 120, 4 },
        { "abc\r\ndef ghi", 480, 3 },    // a line end always breaks
        { "abc\n\ndef", 1200, 3 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(metrics.wrappedHeight(twelve, c.text, c.width), c.lines * 288) << c.text << " in " << c.width;
}

TEST(HeadlessMetrics, PrintMovesThePenAsBasicPrintDoes)
{
    headless::HeadlessBackend backend;
    Desktop desktop(backend);
    Form form(desktop, "frmTest", "test");
    auto& pic = form.add<PictureBox>("pic");
    pic.setFont(Font { "Arial", 10, false, false, false, false });  // 100 twips a character, 240 a line
    Surface& s = pic.surface();
    s.setCurrentX(50);
    s.setCurrentY(10);
    s.print("abc", false);
    EXPECT_EQ(s.currentX(), 350);
    EXPECT_EQ(s.currentY(), 10);
    s.print("de");
    EXPECT_EQ(s.currentX(), 0);
    EXPECT_EQ(s.currentY(), 250);
    s.print("one\r\ntwo", false);
    EXPECT_EQ(s.currentX(), 300);
    EXPECT_EQ(s.currentY(), 490);
    s.line(0, 0, 100, 200, colors::Black);
    EXPECT_EQ(s.currentX(), 100);
    EXPECT_EQ(s.currentY(), 200);

    const auto& items = pic.displayList().items();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].text, "abc");
    EXPECT_EQ(items[0].rect, (Rect { 50, 10, 300, 240 }));
    EXPECT_EQ(items[1].text, "de");
    EXPECT_EQ(items[1].rect.left, 350);
    EXPECT_EQ(items[2].rect, (Rect { 0, 250, 300, 240 }));
    EXPECT_EQ(items[3].rect, (Rect { 0, 490, 300, 240 }));
    EXPECT_EQ(items[4].kind, DisplayItem::Kind::Line);
    EXPECT_EQ(pic.displayList().allText(), "abc\nde\none\ntwo");

    s.box({ 10, 20, 300, 400 }, colors::White, true);
    EXPECT_EQ((Point { s.currentX(), s.currentY() }), (Point { 310, 420 }));
    s.image(Picture("logo.gif", 40, 30), { 5, 6, 0, 0 });  // its own size
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[5].kind, DisplayItem::Kind::FillRect);
    EXPECT_EQ(items[6].rect, (Rect { 5, 6, 600, 450 }));

    ASSERT_TRUE(pic.callMethod("Cls").ok());
    EXPECT_TRUE(pic.displayList().empty());
    EXPECT_EQ(*pic.getProperty("CurrentX"), "0");
}
