#include "render/HtmlDocument.h"
#include "render/HtmlLayout.h"
#include "render/HtmlMeasuringSurface.h"

#include "ui/DisplayList.h"
#include "ui/RecordingSurface.h"
#include "ui/headless/HeadlessMetrics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kv;
using namespace kv::render;

// With the fixed metrics at Arial 10: a character is 100 twips (6.67 pixels,
// so one character measures 7), "X" is 16 pixels high, so a line is 20
// pixels, and the indent unit (2 x "W") is 14.

namespace {

struct Page {
    ui::headless::HeadlessMetrics metrics;
    ui::DisplayList list;
    ui::RecordingSurface surface { metrics, list };
    HtmlDocument doc;
    int width { 400 };
    int height { 300 };
    HtmlLayout::PictureLoader loader;

    void layOut(std::string_view html)
    {
        doc.parse(html);
        HtmlLayout layout(doc, surface, width, height);
        layout.setPictureLoader(loader);
        layout.layOut();
    }
    void paint(int offset)
    {
        HtmlLayout layout(doc, surface, width, height);
        layout.setPictureLoader(loader);
        layout.paint(offset);
    }

    // Every drawn text as "text@x,y" in pixels.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const ui::DisplayItem& item : list.items())
            if (item.kind == ui::DisplayItem::Kind::Text)
                out.push_back(item.text + "@" + std::to_string(item.rect.left / 15) + "," + std::to_string(item.rect.top / 15));
        return out;
    }
    // What a reader sees: every drawn text joined.
    std::string shown() const
    {
        std::string out;
        for (const ui::DisplayItem& item : list.items())
            if (item.kind == ui::DisplayItem::Kind::Text)
                out += item.text;
        return out;
    }
    const ui::DisplayItem* drawn(std::string_view text) const
    {
        for (const ui::DisplayItem& item : list.items())
            if (item.kind == ui::DisplayItem::Kind::Text && item.text == text)
                return &item;
        return nullptr;
    }
    const HtmlElement& element(std::string_view start) const
    {
        for (const HtmlElement& e : doc.elements())
            if (e.rawText.starts_with(start))
                return e;
        static HtmlElement none;
        ADD_FAILURE() << "no element " << start;
        return none;
    }
};

// The layout puts every text where `texts` says, with links on, and the
// paint pass draws from the boxes where the layout did.
void expectTextsLaidOutAndPainted(const char* html, const std::vector<std::string>& texts)
{
    Page page;
    page.doc.setAnchorsEnabled(true);
    page.layOut(html);
    EXPECT_EQ(page.texts(), texts) << html;
    page.paint(0);
    EXPECT_EQ(page.texts(), texts) << html << " painted";
}

using Texts = std::vector<std::string>;

}

TEST(HtmlLayout, FlowsTextIntoLines)
{
    struct Case { const char* html; int width; Texts texts; };
    const Case cases[] = {
        { "<html><body>one<br>two</body></html>", 400, { "one@4,4", "two@4,24" } },
        // A space before a following run, none before a full stop or comma.
        { "<body>a<b>b</b>.</body>", 400, { "a@4,4", " b@11,4", ".@24,4" } },
        { "<body>a<b>b</b>,c</body>", 400, { "a@4,4", " b@11,4", ",c@24,4" } },
        // A word that does not fit moves to the next line.
        { "<body>aaaa bbbb cccc</body>", 100, { "aaaa@4,4", " bbbb@31,4", "cccc@4,24" } },
        // A word wider than the line stands on its own line and runs past the edge...
        { "<body>x abcdefghijklmnopqrstuvwxyz</body>", 100, { "x@4,4", "abcdefghijklmnopqrstuvwxyz@4,24" } },
        // ...without an empty line above it when the line holds nothing yet.
        { "<body>abcdefghijklmnopqrstuvwxyz y</body>", 100, { "abcdefghijklmnopqrstuvwxyz@4,4", "y@4,24" } },
        // Nothing is drawn before the first BODY; a document may start with it.
        { "<b>a</b>", 400, {} },
        { "<body>Hello</body>", 400, { "Hello@4,4" } },
        // Text inside SCRIPT, STYLE or FORM is not drawn.
        { "<body>a<script>var x</script><style>p {}</style><form>f</form>b</body>", 400, { "a@4,4", " b@11,4" } },
        // Paragraphs: one line break for P, one for /P unless just broken.
        { "<body>a<p>b</p><p>c</p></body>", 400, { "a@4,4", "b@4,24", "c@4,64" } },
        // Headings: a line before unless nothing is drawn yet, bold and larger; the line ends after.
        { "<body>a<h1>T</h1>b</body>", 400, { "a@4,4", "T@4,36", "b@4,68" } },
        { "<body><h1>T</h1>b</body>", 400, { "T@4,4", "b@4,36" } },
        // Centred text stands in the middle of the line and ends it.
        { "<body><center>ab</center>c</body>", 400, { "ab@195,4", "c@4,24" } },
        // The rule is drawn at the top of the line; the text goes on 5 pixels lower.
        { "<body>a<br><hr>b</body>", 400, { "a@4,4", "b@4,29" } },
        // After text on the same line (also in a cell) the rule takes the next line.
        { "<body>text<hr>more</body>", 400, { "text@4,4", "more@4,29" } },
        { "<body><table><tr><td>a<hr>b</td></tr></table></body>", 400, { "a@7,7", "b@7,32" } },
        // A quotation indents by one unit and starts after a blank line.
        { "<body>a<blockquote>q</blockquote>b</body>", 400, { "a@4,4", "q@18,44", "b@4,64" } },
        // Entities: a non-breaking space is a word break; the bullet code is the ANSI one.
        { "<body>a&nbsp;b &#149;</body>", 400, { "a@4,4", " b@11,4", " \x95@24,4" } },
    };
    for (const Case& c : cases) {
        Page page;
        page.width = c.width;
        page.layOut(c.html);
        EXPECT_EQ(page.texts(), c.texts) << c.html;
    }
}

TEST(HtmlLayout, CentredBlocksStartTheirOwnLine)
{
    // Centred text after what a line already holds goes on a line of its own
    // below it, and what follows the centred block starts on the next line;
    // where a break or a block's own line already parts them, nothing moves.
    struct Case { const char* html; Texts texts; };
    const Case cases[] = {
        { "<body><a href=x>link</a><center>centred</center></body>", { "link@4,4", "centred@178,24" } },
        { "<body>some text <a href=x>link</a><center>centred</center>after</body>",
          { "some@4,4", " text@31,4", " @64,4", "link@71,4", "centred@178,24", "after@4,44" } },
        { "<body>a long line of text that runs far along<center>centred</center></body>",
          { "a@4,4", " long@11,4", " line@44,4", " of@77,4", " text@97,4", " that@130,4", " runs@163,4", " far@196,4",
            " along@223,4", "centred@178,24" } },
        { "<body>x<center><a href=y>c</a></center>z</body>", { "x@4,4", "c@198,24", "z@4,44" } },
        // A picture's ALT text is drawn at the line start: it too takes its own
        // line, and so does what follows the centred block.
        { "<body>x<center><img src=p.gif alt=Pic></center>y</body>", { "x@4,4", "[Pic]@4,24", "y@4,44" } },
        { "<body><center><img src=p.gif alt=Pic></center><a href=x>l</a></body>", { "[Pic]@4,4", "l@4,24" } },
        // Already parted: by a break, by a heading's or a paragraph's own line.
        { "<body><a href=x>link</a><br><center>centred</center></body>", { "link@4,4", "centred@178,24" } },
        { "<body><a href=x>link</a><center><h2>Head</h2></center></body>", { "link@4,4", "Head@180,34" } },
        { "<body>x<center><p>c</p></center></body>", { "x@4,4", "c@198,24" } },
        { "<body><center>a</center><center>b</center>c</body>", { "a@198,4", "b@198,24", "c@4,44" } },
    };
    for (const Case& c : cases)
        expectTextsLaidOutAndPainted(c.html, c.texts);
    // A link whose text moved to the new line has its box there.
    Page page;
    page.doc.setAnchorsEnabled(true);
    page.layOut("<body><center><img src=p.gif alt=Pic></center><a href=x>l</a></body>");
    EXPECT_EQ(page.element("<a ").top, 24);
    EXPECT_EQ(page.element("<a ").left, 4);
}

TEST(HtmlLayout, IndentsAndNumbersLists)
{
    struct Case { const char* html; Texts texts; };
    const Case cases[] = {
        // Each level indents by one unit (14); the inner list starts without a blank line;
        // the item's text starts behind the bullet and two spaces.
        { "<body><ul><li>a<ul><li>b</ul></ul></body>",
          { "\x95  @18,44", "a@38,44", "\x95  @32,64", "b@52,64" } },
        { "<body><ol><li>a<li>b<li>c<ol><li>d</ol></ol>e</body>",
          { "1. @18,44", "a@38,44", "2. @18,64", "b@38,64", "3. @18,84", "c@38,84", "1. @32,104", "d@52,104",
            "e@4,124" } },
        // An item outside any list is a bulleted item at the left.
        { "<body><li>x</body>", { "\x95  @4,24", "x@24,24" } },
    };
    for (const Case& c : cases) {
        Page page;
        page.layOut(c.html);
        EXPECT_EQ(page.texts(), c.texts) << c.html;
    }
    Page page;
    page.layOut("<body><ol><li>a<li>b</ol></body>");
    EXPECT_TRUE(page.element("<li>").orderedItem);
    EXPECT_EQ(page.doc.elements()[4].itemNumber, 2);
}

TEST(HtmlLayout, WrapsAnItemUnderItsFirstWord)
{
    Page page;
    page.width = 100;
    page.layOut("<body><ul><li>aaaa bbbb cccc</ul></body>");
    EXPECT_EQ(page.texts(), (Texts { "\x95  @18,44", "aaaa@38,44", "bbbb@38,64", "cccc@38,84" }));
}

TEST(HtmlLayout, SizesTableColumns)
{
    struct Case { const char* html; int tableWidth; std::vector<int> cellWidths; };
    const Case cases[] = {
        // Room 400 - 4 - 0 - 2 - 8 = 386.
        { "<body><table width=50%><tr><td>a</td></tr></table></body>", 193, { 191 } },
        { "<body><table><tr><td>a</td><td>b</td></tr></table></body>", 386, { 191, 191 } },
        // 30 % of the columns' room (386 - 2 x 2 = 382), the rest to the other, scaled to fill it.
        { "<body><table width=100%><tr><td width=30%>a</td><td>b</td></tr></table></body>", 386, { 115, 267 } },
        // Pixel widths wider than a pixel table make it grow.
        { "<body><table width=100><tr><td width=80>a</td><td width=90px>b</td></tr></table></body>", 170, { 80, 90 } },
        // A spanning cell covers its columns and the spacing between them; the model row is the first without spans.
        { "<body><table border=1><tr><td colspan=2>a</td></tr><tr><td width=100>b</td><td>c</td></tr></table></body>",
          384, { 378, 100, 274 } },
        // A table without rows or cells keeps no widths.
        { "<body><table><td>a</td></table></body>", 386, { 0 } },
        { "<body><table><tr></tr><tr><td>a</td></tr></table></body>", 386, { 0 } },
    };
    for (const Case& c : cases) {
        Page page;
        page.layOut(c.html);
        EXPECT_EQ(page.element("<table").computedWidth, c.tableWidth) << c.html;
        std::vector<int> widths;
        for (const HtmlElement& e : page.doc.elements())
            if (e.isTag && e.kind == kHtmlCell)
                widths.push_back(e.cellSpanWidth);
        EXPECT_EQ(widths, c.cellWidths) << c.html;
    }
}

TEST(HtmlLayout, PlacesTableCells)
{
    Page page;
    page.layOut("<body><table width=100%><tr><td width=30%>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr>"
                "</table><br>e</body>");
    // Cells start at the table's left + half the spacing + padding; rows below the tallest cell.
    EXPECT_EQ(page.texts(), (Texts { "a@7,7", "b@124,7", "c@7,28", "d@124,28", "e@4,66" }));

    Page framed;
    framed.layOut("<body><table border=1><tr><td>a</td></tr></table>b</body>");
    // What follows the table starts at the left of the line below it, with no blank.
    EXPECT_EQ(framed.texts(), (Texts { "a@9,9", "b@4,29" }));
    EXPECT_EQ(framed.element("<table").bottom, 52);
    // A raised frame around the table: its top edge in the light colour.
    bool frameTop = false;
    for (const ui::DisplayItem& item : framed.list.items())
        if (item.kind == ui::DisplayItem::Kind::Line && item.rect == ui::Rect { 60, 60, 384 * 15, 0 })
            frameTop = item.color == ui::colors::White;
    EXPECT_TRUE(frameTop);
}

TEST(HtmlLayout, TablesStartBelowTheTextBeforeThem)
{
    // A table after text on the same line starts on the next line, also on the
    // first line and inside a cell; one that already starts a line stays.
    struct Case { const char* html; int tableTop; Texts texts; };
    const Case cases[] = {
        { "<body>text <table border=1><tr><td>r</td></tr></table></body>", 24, { "text@4,4", "r@9,29" } },
        { "<body>x<center><table align=center width=50%><tr><td>c</td></tr></table></center></body>", 24,
          { "x@4,4", "c@108,27" } },
        // With a table inside a cell, the top checked is the inner one's.
        { "<body><table><tr><td>a<table><tr><td>i</td></tr></table>after</td><td>b</td></tr></table></body>", 27,
          { "a@7,7", "i@12,30", " after@12,48", "b@200,7" } },
        { "<body><table><tr><td><table><tr><td>i</td></tr></table>after</td></tr></table></body>", 7,
          { "i@12,10", " after@12,28" } },
        { "<body>text<br><table><tr><td>r</td></tr></table></body>", 44, { "text@4,4", "r@7,47" } },
    };
    for (const Case& c : cases) {
        Page page;
        page.layOut(c.html);
        EXPECT_EQ(page.texts(), c.texts) << c.html;
        int top = -1;
        for (const HtmlElement& e : page.doc.elements())
            if (e.isTag && e.kind == kHtmlTable)
                top = e.top;
        EXPECT_EQ(top, c.tableTop) << c.html;
        page.paint(0);
        EXPECT_EQ(page.texts(), c.texts) << c.html << " painted";
    }
}

TEST(HtmlLayout, LinesLeftByACentredRunOrATableStartAtTheLineStart)
{
    // A centred or right-aligned run ends its line with the pen where its last
    // line started, and a table with the pen under its last cell: the ALT text
    // of a picture, or the text, that comes next starts at the line start
    // (text where its wrapped lines do, as in a list item) with no blank.
    struct Case { const char* html; Texts texts; };
    const Case cases[] = {
        { "<body><center>Title<img src=p.gif alt=Pic></center>x</body>", { "Title@185,4", "[Pic]@4,24", "x@4,44" } },
        { "<body><center>a<img src=p.gif alt=P><img src=q.gif alt=Q></center></body>", { "a@198,4", "[P]@4,24", "[Q]@31,24" } },
        { "<body><table width=100%><tr><td align=right>r<img src=p.gif alt=Pic></td></tr></table></body>",
          { "r@380,7", "[Pic]@7,27" } },
        { "<body><table><tr><td>a</td><td>c</td></tr></table>b</body>", { "a@7,7", "c@200,7", "b@4,25" } },
        { "<body><table><tr><td>a</td></tr>\n</table>\nAfter it</body>", { "a@7,7", "After@4,25", " it@37,25" } },
        { "<body><table><tr><td>a</td></tr></table>, b</body>", { "a@7,7", ",@4,25", " b@11,25" } },
        { "<body><ul><li>item<table><tr><td>a</td></tr></table>b</ul></body>", { "\x95  @18,44", "item@38,44", " a@7,67", "b@38,85" } },
    };
    for (const Case& c : cases)
        expectTextsLaidOutAndPainted(c.html, c.texts);
}

TEST(HtmlLayout, AlignOnParagraphsAndDivisionsIsNotRead)
{
    // Only tables and cells read ALIGN: a P breaks the line as ever and a DIV
    // is a tag the layout ignores, whatever their ALIGN says.
    struct Case { const char* html; Texts texts; };
    const Case cases[] = {
        { "<body>a<p align=center>b</p>c</body>", { "a@4,4", "b@4,24", "c@4,44" } },
        { "<body>a<p align=\"right\">b</p></body>", { "a@4,4", "b@4,24" } },
        { "<body><div align=center>c</div>d<div align=right>e</div></body>", { "c@4,4", " d@11,4", " e@24,4" } },
    };
    for (const Case& c : cases)
        expectTextsLaidOutAndPainted(c.html, c.texts);
}

TEST(HtmlLayout, HeadingsInACellStartBelowTheTextBeforeThem)
{
    // Inside a table a heading makes no blank line above it, but it does not
    // land on the text before it either.
    struct Case { const char* html; Texts texts; };
    const Case cases[] = {
        { "<body><table><tr><td>text<h1>Head</h1>after</td></tr></table></body>", { "text@7,7", "Head@7,27", "after@7,59" } },
        { "<body><table width=100%><tr><td><a href=x>link</a><center><h2>Head</h2></center>after</td></tr></table></body>",
          { "link@7,7", "Head@175,27", "after@7,87" } },
        // Nothing before it, or a right-aligned run that ended its line: it stays.
        { "<body><table><tr><td><h1>Head</h1>after</td></tr></table></body>", { "Head@7,7", "after@7,39" } },
        { "<body><table><tr><td align=right>r<h3>Head</h3></td></tr></table></body>", { "r@380,7", "Head@347,27" } },
    };
    for (const Case& c : cases)
        expectTextsLaidOutAndPainted(c.html, c.texts);
}

TEST(HtmlLayout, NestedTablesReturnToTheirCell)
{
    Page page;
    page.layOut("<body><table><tr><td>a<table><tr><td>i</td></tr></table>after</td><td>b</td></tr></table></body>");
    const ui::DisplayItem* a = page.drawn("a");
    const ui::DisplayItem* after = page.drawn(" after");
    ASSERT_TRUE(a && after);
    EXPECT_GE(after->rect.left, a->rect.left);  // inside the outer cell, not at the table's edge
    const ui::DisplayItem* b = page.drawn("b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->rect.top, a->rect.top);
}

TEST(HtmlLayout, RecordsLinkBoxes)
{
    Page page;
    page.width = 100;
    page.doc.setAnchorsEnabled(true);
    page.layOut("<body>xx <a href=u title=t>aaaa bbbb cccc</a> z</body>");
    const HtmlElement& link = page.element("<a ");
    // From the first word to the right limit - 4, down to the bottom of the last line.
    EXPECT_EQ(link.top, 4);
    EXPECT_EQ(link.left, 17);
    EXPECT_EQ(link.right, 96);
    EXPECT_EQ(link.bottom, 40);
    // Coloured and underlined from its first letter, not its leading space.
    const ui::DisplayItem* space = page.drawn(" ");
    const ui::DisplayItem* first = page.drawn("aaaa");
    ASSERT_TRUE(space && first);
    EXPECT_FALSE(space->font.underline);
    EXPECT_TRUE(first->font.underline);
    EXPECT_EQ(first->color, ui::Color::rgb(0, 0, 255));
    const ui::DisplayItem* after = page.drawn(" z");
    ASSERT_TRUE(after);
    EXPECT_FALSE(after->font.underline);
    EXPECT_EQ(after->color, ui::Color::rgb(0, 0, 0));

    // A link that starts on a new line takes its top and left from there.
    Page wrapped;
    wrapped.width = 100;
    wrapped.doc.setAnchorsEnabled(true);
    wrapped.layOut("<body>aaaa bbbb <a href=u>cccc</a></body>");
    EXPECT_EQ(wrapped.element("<a ").top, 24);
    EXPECT_EQ(wrapped.element("<a ").left, 4);
    EXPECT_EQ(wrapped.element("<a ").right, 31);

    // Without anchors a link is plain text and keeps no box.
    Page plain;
    plain.layOut("<body><a href=u>x</a></body>");
    EXPECT_EQ(plain.drawn("x")->color, ui::Color::rgb(0, 0, 0));
    EXPECT_FALSE(plain.drawn("x")->font.underline);
}

TEST(HtmlLayout, RecordsTheBoxesOfCentredLinks)
{
    // A centred link's box holds its lines, from the first to the last, and
    // no more: not the room left of the text, nor the line below.
    struct Case { const char* html; int width; std::vector<int> box; };  // top, left, bottom, right
    const Case cases[] = {
        { "<body><center><a href=y>centred link</a></center>z</body>", 400, { 4, 162, 20, 242 } },
        { "<body><center>a <a href=y>link</a> b</center>z</body>", 150, { 24, 63, 40, 90 } },
        // Two centred lines: the box spans both and the wider of them.
        { "<body><center><a href=y>one two three four five six seven</a></center>z</body>", 150, { 4, 17, 40, 137 } },
        // Inline text, a centred line and inline text again, all of one link.
        { "<body>x <a href=y>in<center>c</center>out</a></body>", 400, { 4, 11, 60, 205 } },
    };
    for (const Case& c : cases) {
        Page page;
        page.width = c.width;
        page.doc.setAnchorsEnabled(true);
        page.layOut(c.html);
        const HtmlElement& link = page.element("<a ");
        EXPECT_EQ(std::vector<int>({ link.top, link.left, link.bottom, link.right }), c.box) << c.html;
    }
}

TEST(HtmlLayout, DrawsPictures)
{
    Page page;
    page.layOut("<body><img src=logo.gif alt=Logo>x<img src=none.gif></body>");
    EXPECT_EQ(page.texts(), (Texts { "[Logo]@4,4", " x@51,4" }));

    Page shown;
    std::vector<std::string> asked;
    shown.loader = [&asked](std::string_view source) {
        asked.emplace_back(source);
        return source == "p.gif" ? ui::Picture("p.gif", 30, 20) : ui::Picture();
    };
    shown.layOut("<body background=back.gif><img src=p.gif><br>t</body>");
    EXPECT_EQ(asked, (std::vector<std::string> { "back.gif", "p.gif" }));
    const ui::DisplayItem* image = nullptr;
    for (const ui::DisplayItem& item : shown.list.items())
        if (item.kind == ui::DisplayItem::Kind::Image)
            image = &item;
    ASSERT_TRUE(image);
    EXPECT_EQ(image->rect, (ui::Rect { 6 * 15, 6 * 15, 30 * 15, 20 * 15 }));
    // The picture made its line taller: 20 + 2 x 2.
    EXPECT_EQ(shown.texts(), (Texts { "t@4,28" }));
    EXPECT_EQ(shown.element("<img").pictureWidth, 30);
}

TEST(HtmlLayout, ThePaintPassRedrawsFromTheStoredBoxes)
{
    std::string html = "<body>";
    for (int i = 0; i < 40; ++i)
        html += "l" + std::to_string(i) + "<br>";
    html += "</body>";
    Page page;
    page.layOut(html);
    const Texts all = page.texts();
    EXPECT_EQ(all.size(), 40u);
    EXPECT_EQ(all[39], "l39@4,784");

    page.paint(100);
    // It starts at the first line that reaches into the view, stops below it,
    // and draws each line where the layout put it, less the offset.
    const Texts painted = page.texts();
    ASSERT_FALSE(painted.empty());
    EXPECT_EQ(painted.front(), "l4@4,-16");
    EXPECT_EQ(painted.back(), "l19@4,284");
}

TEST(HtmlLayout, MalformedDocumentsNeverBreakTheLayout)
{
    std::string deepLists = "<body>";
    std::string deepTables = "<body>";
    for (int i = 0; i < 30; ++i) {
        deepLists += "<ul><ol><li>x";
        deepTables += "<table border=1><tr><td>x";
    }
    const std::string cases[] = {
        deepLists, deepTables, deepLists + std::string(100, '>'),
        "<body></ul></ol></ul></blockquote></blockquote>x",
        "<body></td></tr></table></td><td>x</td></tr>",
        "<body><tr><td>x",
        "<body><table><tr>" + std::string(40 * 9, ' ') + [] { std::string s; for (int i = 0; i < 40; ++i) s += "<td>x</td>"; return s; }() + "</tr></table>",
        "<body><table cellpadding=-50 cellspacing=-9 border=-3 width=-5><tr><td colspan=-2 width=-1>x</td></tr></table>",
        "<body><table width=0><tr><td colspan=30000>x</td></tr></table>",
        "<body><img src=a width=99999999 height=99999999 border=1>",
        "<body><a href=x><a href=y>z</a></a></a>",
        "<body><font size=-99>x</font><font size=99>y",
        "<body><h1><h2><h3>x</h1></h1></h1></h1>",
        "<body><center><table align=center><tr><td align=center>x y z</td></tr></table></center>",
        "<body>" + std::string(2000, 'w'),
        "<body><p><p><p></p></p></p><br><br><hr><hr>",
    };
    for (const std::string& html : cases) {
        for (bool anchors : { false, true }) {
            Page page;
            page.width = 120;
            page.doc.setAnchorsEnabled(anchors);
            page.loader = [](std::string_view) { return ui::Picture("p", 5, 5); };
            page.layOut(html);
            page.paint(50);
            page.paint(100000);
        }
    }
}

TEST(HtmlLayout, ThePaintPassDrawsWhereTheLayoutDid)
{
    // Painting from the top draws every text and picture where the layout
    // pass put it: list markers stay on their item's first line.
    const char* const documents[] = {
        "<body><ul><li>a<ul><li>b</ul></ul>after</body>",
        "<body><ol><li>a<li>b<li>c<ol><li>d</ol></ol>e</body>",
        "<body>x<li>y</body>",
        "<body>before<img src=\"p.bmp\">after<br><img src=\"p.bmp\"></body>",
        "<body><table border=1><tr><td>a<td><ul><li>b</ul></tr></table>c</body>",
    };
    for (const char* html : documents) {
        Page page;
        page.loader = [](std::string_view) { return ui::Picture("p", 30, 20); };
        page.layOut(html);
        const auto laidOut = page.list.items();
        page.paint(0);
        const auto painted = page.list.items();
        ASSERT_EQ(painted.size(), laidOut.size()) << html;
        for (std::size_t i = 0; i < painted.size(); ++i) {
            EXPECT_EQ(painted[i].text, laidOut[i].text) << html << " item " << i;
            EXPECT_EQ(painted[i].rect, laidOut[i].rect) << html << " item " << i << " " << painted[i].text;
        }
    }
}

TEST(HtmlLayout, TheMeasuringSurfaceGivesTheBoxesOfTheDrawingOne)
{
    // The label lays out on a surface that keeps nothing: every element's box
    // is the one a layout drawing onto a recording surface stores.
    const char* const documents[] = {
        "<body>one <b>two</b>, three<p>para <a href=\"x\">link text</a>. <i>it</i></p><h2>Head</h2>tail</body>",
        "<body><center>a centred line that wraps around</center><ul><li>a<li>b<ol><li>c</ol></ul>d</body>",
        "<body><table border=1 width=\"50%\"><tr><td>a b c<td align=right>d</tr><tr><td>e<td>f</tr></table>g</body>",
        "<body><blockquote>q</blockquote><img src=\"p.bmp\" alt=\"pic\"><font face=\"Times\" size=5>big</font></body>",
    };
    for (const char* html : documents) {
        Page drawn;
        drawn.width = 120;
        drawn.layOut(html);
        ui::headless::HeadlessMetrics metrics;
        HtmlMeasuringSurface surface(metrics);
        HtmlDocument doc;
        doc.parse(html);
        HtmlLayout(doc, surface, drawn.width, drawn.height).layOut();
        ASSERT_EQ(doc.count(), drawn.doc.count()) << html;
        for (int i = 0; i < doc.count(); ++i) {
            const HtmlElement& a = doc.elements()[static_cast<std::size_t>(i)];
            const HtmlElement& b = drawn.doc.elements()[static_cast<std::size_t>(i)];
            EXPECT_EQ(std::vector<int>({ a.top, a.left, a.bottom, a.right, a.lineIndent, a.centred, a.computedWidth, a.cellSpanWidth }),
                std::vector<int>({ b.top, b.left, b.bottom, b.right, b.lineIndent, b.centred, b.computedWidth, b.cellSpanWidth }))
                << html << " element " << i << " " << a.rawText;
        }
    }
}
