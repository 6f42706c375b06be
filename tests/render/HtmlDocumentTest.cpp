#include "render/HtmlDocument.h"
#include "render/HtmlTags.h"
#include "render/HtmlText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kv;
using namespace kv::render;

namespace {

std::vector<std::string> rawTexts(const HtmlDocument& doc)
{
    std::vector<std::string> out;
    for (const HtmlElement& e : doc.elements())
        out.push_back(e.rawText);
    return out;
}

std::vector<int> kinds(const HtmlDocument& doc)
{
    std::vector<int> out;
    for (const HtmlElement& e : doc.elements())
        out.push_back(e.kind);
    return out;
}

HtmlDocument parsed(std::string_view text, bool anchors = false)
{
    HtmlDocument doc;
    doc.setAnchorsEnabled(anchors);
    doc.parse(text);
    return doc;
}

// The first element whose raw text begins with `start`.
const HtmlElement& find(const HtmlDocument& doc, std::string_view start)
{
    for (const HtmlElement& e : doc.elements())
        if (e.rawText.starts_with(start))
            return e;
    static HtmlElement none;
    ADD_FAILURE() << "no element " << start;
    return none;
}

}

TEST(HtmlDocument, EveryTagNameHasItsKind)
{
    struct Case { const char* tag; int kind; };
    const Case cases[] = {
        { "<head>", 2 }, { "</head>", 3 }, { "<title>", 4 }, { "</title>", 5 }, { "<body bgcolor=red>", 6 },
        { "<noframes>", 6 }, { "</body>", 7 }, { "</noframes>", 7 }, { "<!-- note -->", 8 }, { "<-- x>", 9 },
        { "<strong>", 10 }, { "<b>", 10 }, { "</strong>", 11 }, { "</B>", 11 }, { "<em>", 12 }, { "<i>", 12 },
        { "</em>", 13 }, { "</i>", 13 }, { "<u>", 14 }, { "</u>", 15 }, { "<p>", 16 }, { "</p>", 17 },
        { "<br>", 18 }, { "<BR >", 18 }, { "<hr>", 19 }, { "<ul>", 20 }, { "</ul>", 21 }, { "<ol>", 22 },
        { "</ol>", 23 }, { "<li>", 24 }, { "<table border=1>", 25 }, { "</table>", 26 }, { "<thead>", 27 },
        { "</thead>", 28 }, { "<tbody>", 29 }, { "</tbody>", 30 }, { "<tfoot>", 31 }, { "</tfoot>", 32 },
        { "<tr>", 33 }, { "</tr>", 34 }, { "<td>", 35 }, { "<th>", 35 }, { "</td>", 36 }, { "</th>", 36 },
        { "<font size=2>", 37 }, { "</font>", 38 }, { "<a href=x>", 39 }, { "<a\thref=x>", 39 }, { "</a>", 40 }, { "<img src=x>", 41 },
        { "<blockquote>", 42 }, { "</blockquote>", 43 }, { "<h1>", 44 }, { "<h2>", 44 }, { "<h3>", 44 },
        { "<h4>", 44 }, { "<h5>", 44 }, { "<h6>", 44 }, { "</h1>", 45 }, { "</h6>", 45 }, { "<big>", 46 },
        { "</big>", 47 }, { "<small>", 48 }, { "</small>", 49 }, { "<center>", 50 }, { "</center>", 51 },
        { "<sub>", 52 }, { "</sub>", 53 }, { "<sup>", 54 }, { "</sup>", 55 }, { "<form>", 56 },
        { "</form>", 57 }, { "<script>", 58 }, { "</script>", 59 }, { "<style>", 60 }, { "</style>", 61 },
        // Tabs are spaces by the time names are read. Unknown names, and names the tag name rule makes unknown.
        { "<html>", 1 }, { "<BR/>", 1 }, { "<h7>", 1 }, { "<!--note-->", 1 }, { "< b>", 1 },
    };
    for (const Case& c : cases) {
        const HtmlDocument doc = parsed(std::string(c.tag) + "<x>");
        ASSERT_GE(doc.count(), 1) << c.tag;
        EXPECT_EQ(doc.elements()[0].kind, c.kind) << c.tag;
        EXPECT_TRUE(doc.elements()[0].isTag) << c.tag;
    }
    // Every row of the table is reachable by its name.
    for (const HtmlTagRow& row : HtmlTagTable())
        EXPECT_EQ(HtmlKindOfTag(row.name), row.kind) << row.name;
}

TEST(HtmlDocument, TagNamesFollowTheFirstSpace)
{
    struct Case { const char* raw; const char* name; };
    const Case cases[] = {
        { "<br>", "BR" }, { "<BR >", "BR" }, { "<BR/>", "BR/" }, { "<!-- note -->", "!--" },
        { "<a href=x>", "A" }, { "< >", "" }, { "<>", "" }, { "</Td>", "/TD" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(HtmlTagName(c.raw), c.name) << c.raw;
}

TEST(HtmlDocument, ContainersAndLevelClosers)
{
    const int containers[] = { 2, 4, 6, 10, 12, 14, 16, 20, 22, 25, 33, 35, 37, 39, 42, 44, 46, 48, 50 };
    const int closers[] = { 3, 5, 7, 11, 13, 15, 17, 21, 23, 26, 34, 36, 38, 40, 43, 45, 47, 49, 51 };
    for (int kind = 0; kind <= 61; ++kind) {
        EXPECT_EQ(IsHtmlContainer(kind), std::find(std::begin(containers), std::end(containers), kind) != std::end(containers)) << kind;
        EXPECT_EQ(HtmlKindClosesLevel(kind), std::find(std::begin(closers), std::end(closers), kind) != std::end(closers)) << kind;
    }
}

TEST(HtmlDocument, TokenisesTagsAndTheTextBetweenThem)
{
    using Raw = std::vector<std::string>;
    struct Case { const char* text; Raw raw; };
    const Case cases[] = {
        { "<html><body>Hello</body></html>", { "<html>", "<body>", "Hello", "</body>", "</html>" } },
        // Text before the first and after the last tag is not kept.
        { "text <b>bold</b> tail", { "<b>", "bold", "</b>" } },
        { "no tags at all", {} },
        { "a < b", {} },
        { "", {} },
        // Blank text between tags is dropped; other text keeps its spaces.
        { "<b> </b><i> x </i>", { "<b>", "</b>", "<i>", " x ", "</i>" } },
        // A comment runs to its "-->", whatever it holds.
        { "<!-- a > b --><br>", { "<!-- a > b -->", "<br>" } },
        // A tag without its end ends the document.
        { "<b>one</b><i two", { "<b>", "one", "</b>" } },
        { "<b>x</b><!-- open", { "<b>", "x", "</b>" } },
        { "<b>x<", { "<b>", "x" } },
        // Line breaks and tabs are spaces by now; runs of spaces shrink.
        { "<p>a\r\nb\tc    d</p>", { "<p>", "a b c d", "</p>" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(rawTexts(parsed(c.text)), c.raw) << c.text;
}

TEST(HtmlDocument, NormalisesEntitiesAndSpaces)
{
    struct Case { const char* text; const char* normalised; };
    const Case cases[] = {
        { "&lt;&gt;&quot;&nbsp;&copy;&deg;&amp;&middot;", "&#060;&#062;&#034;&#032;&#169;&#176;&#038;&#183;" },
        // "&amp;" is replaced after "&lt;", so "&amp;lt;" stays a reference to "&" followed by "lt;".
        { "&amp;lt;", "&#038;lt;" },
        { "&AMP; &hellip;", "&AMP; &hellip;" },
        { "a\r\nb", "a b" },
        { "a\n\n\nb", "a b" },
        { "a        b", "a b" },          // eight spaces
        { "a         b", "a  b" },        // nine are more than three passes shrink
        { "a\t\t b", "a b" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormaliseHtml(c.text), c.normalised) << c.text;
}

TEST(HtmlDocument, CleansNumericReferences)
{
    struct Case { const char* text; std::string cleaned; };
    const Case cases[] = {
        { "My &#038; test", "My & test" },
        { "&#149;", "\x95" },
        { "&#8226;x", "x" },       // four digits: dropped
        { "&#65x;", "A;" },        // the character after the digits is skipped, whatever it is
        { "&#65", "&#65" },        // no ";" after it: copied
        { "&#300;", "" },          // no character of that code
        { "&#;x", "x" },
        { "tab\there", "tab here" },
        { "&#013;&#010;", " " },
        { "plain", "plain" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CleanHtmlText(c.text), c.cleaned) << c.text;
}

TEST(HtmlDocument, SplitsTextRunsIntoWords)
{
    using Words = std::vector<std::string>;
    struct Case { const char* text; Words words; };
    const Case cases[] = {
        { "<b>one two</b>", { "one", "two" } },
        { "<b>one</b>", { "one" } },
        { "<b>a&nbsp;&nbsp;b</b>", { "a", "", "b" } },
        { "<b> x </b>", { "", "x", "" } },
    };
    for (const Case& c : cases) {
        const HtmlDocument doc = parsed(c.text);
        ASSERT_EQ(doc.count(), 3) << c.text;
        EXPECT_EQ(doc.elements()[1].kind, kHtmlText);
        EXPECT_EQ(doc.elements()[1].words, c.words) << c.text;
    }
}

TEST(HtmlDocument, ExtractsAttributes)
{
    using List = std::vector<std::string>;
    struct Case { const char* tag; List names; List values; };
    const Case cases[] = {
        { "<a href=\"x y\" title=z>", { "HREF", "TITLE" }, { "x y", "z" } },
        { "<a href='one' id = two>", { "HREF", "ID" }, { "one", "two" } },
        { "<td nowrap width=50>", { "NOWRAP WIDTH" }, { "50" } },
        { "<td width=\"50%>", { "WIDTH" }, { "50%" } },
        { "<br>", {}, {} },
        { "<td width=>", { "WIDTH" }, { "" } },
        { "<img\tsrc=x alt=y>", { "ALT" }, { "y" } },
        { "<font face=\"Arial, Helvetica\" size=+1>", { "FACE", "SIZE" }, { "Arial, Helvetica", "+1" } },
    };
    for (const Case& c : cases) {
        const HtmlAttributes attributes = ExtractHtmlAttributes(c.tag);
        EXPECT_EQ(attributes.names, c.names) << c.tag;
        EXPECT_EQ(attributes.values, c.values) << c.tag;
    }
}

TEST(HtmlDocument, ReadsColourValues)
{
    struct Case { const char* value; ui::Color colour; };
    const Case cases[] = {
        { "#ff0000", ui::Color::rgb(255, 0, 0) }, { "red", ui::Color::rgb(255, 0, 0) },
        { "RED", ui::Color::rgb(255, 0, 0) }, { "orange", ui::Color::rgb(0, 0, 0) },
        { "#00FF80", ui::Color::rgb(0, 255, 128) }, { "teal", ui::Color::rgb(0, 128, 128) },
        { "fuchsia", ui::Color::rgb(255, 0, 255) }, { "", ui::Color::rgb(0, 0, 0) },
        { "#", ui::Color::rgb(0, 0, 0) }, { "1234567890", ui::Color::rgb(0, 0, 0) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseHtmlColour(c.value), c.colour) << c.value;
}

TEST(HtmlDocument, ReadsTheAttributesOfEachTag)
{
    HtmlDocument doc;
    doc.setBaseFont("Tahoma", 10);
    doc.setAnchorsEnabled(true);
    doc.parse("<body bgcolor=#FFFFFF text=navy link=red background=\"back.gif\">"
              "<font size=+2>a</font><font size=1>b</font><font size=big face=\"Verdana, Arial\" color=green>c</font>"
              "<font face=\",x\">d</font>"
              "<h1>e</h1><h6>f</h6><big>g</big><small>h</small>"
              "<a href=\"page&#046;htm\" name=one id=two title=\"Go there\">i</a>"
              "<img src=\"logo.gif\" alt=\"Logo\" width=20 height=30 hspace=5 vspace=6 border=1>"
              "<img src=x width=wide height=9>"
              "<table width=50% border=1 cellpadding=3 cellspacing=4 align=center><tr>"
              "<td width=30% colspan=2 align=right>j</td><td width=120px align=CENTER>k</td><td nowrap width=50>l</td>"
              "</tr></table><table width=400><tr><td>m</td></tr></table>");
    EXPECT_EQ(doc.backColour(), ui::Color::rgb(255, 255, 255));
    EXPECT_EQ(doc.textColour(), ui::Color::rgb(0, 0, 128));
    EXPECT_EQ(doc.linkColour(), ui::Color::rgb(255, 0, 0));
    EXPECT_EQ(doc.backgroundPicture(), "back.gif");

    EXPECT_DOUBLE_EQ(find(doc, "<font size=+2").fontSize, 12.4);
    EXPECT_DOUBLE_EQ(find(doc, "<font size=1").fontSize, 7.6);
    const HtmlElement& c = find(doc, "<font size=big");
    EXPECT_DOUBLE_EQ(c.fontSize, 10);
    EXPECT_EQ(c.fontFace, "Verdana");
    EXPECT_EQ(c.colour, ui::Color::rgb(0, 128, 0));
    EXPECT_EQ(find(doc, "<font face=\",x").fontFace, ",x");
    EXPECT_EQ(find(doc, "<font size=+2").colour, ui::Color::rgb(0, 0, 128));  // the document's text colour
    EXPECT_EQ(find(doc, "<font size=+2").fontFace, "Tahoma");

    EXPECT_DOUBLE_EQ(find(doc, "<h1>").fontSize, 17.2);
    EXPECT_DOUBLE_EQ(find(doc, "<h6>").fontSize, 11.2);
    EXPECT_DOUBLE_EQ(find(doc, "<big>").fontSize, 11);
    EXPECT_DOUBLE_EQ(find(doc, "<small>").fontSize, 9);

    const HtmlElement& a = find(doc, "<a ");
    EXPECT_EQ(a.linkAddress, "page.htm");
    EXPECT_EQ(a.anchorName, "two");
    EXPECT_EQ(a.linkTitle, "Go there");
    EXPECT_EQ(a.top, -1);
    EXPECT_EQ(a.left, -1);
    EXPECT_EQ(a.bottom, -1);
    EXPECT_EQ(a.right, -1);
    EXPECT_EQ(doc.anchors(), std::vector<int> { a.ownIndex });

    const HtmlElement& img = find(doc, "<img src=\"logo");
    EXPECT_EQ(img.pictureSource, "logo.gif");
    EXPECT_EQ(img.pictureAlternative, "Logo");
    EXPECT_EQ(img.pictureWidth, 20);
    EXPECT_EQ(img.pictureHeight, 30);
    EXPECT_EQ(img.horizontalSpace, 5);
    EXPECT_EQ(img.verticalSpace, 6);
    EXPECT_EQ(img.border, 1);
    // A value that does not convert ends the reading of that tag.
    const HtmlElement& bad = find(doc, "<img src=x");
    EXPECT_EQ(bad.pictureSource, "x");
    EXPECT_EQ(bad.pictureWidth, 0);
    EXPECT_EQ(bad.pictureHeight, 0);
    EXPECT_EQ(bad.horizontalSpace, 2);

    const HtmlElement& table = find(doc, "<table width=50%");
    EXPECT_DOUBLE_EQ(table.tableWidth, 0.5);
    EXPECT_EQ(table.border, 1);
    EXPECT_EQ(table.cellPadding, 3);
    EXPECT_EQ(table.cellSpacing, 4);
    EXPECT_TRUE(table.centred);
    EXPECT_DOUBLE_EQ(find(doc, "<table width=400").tableWidth, 400);
    EXPECT_EQ(find(doc, "<table width=400").cellPadding, 2);
    EXPECT_EQ(find(doc, "<table width=400").cellSpacing, 2);

    const HtmlElement& j = find(doc, "<td width=30%");
    EXPECT_DOUBLE_EQ(j.cellWidth, 0.3);
    EXPECT_EQ(j.columnSpan, 2);
    EXPECT_TRUE(j.rightAligned);
    EXPECT_FALSE(j.centred);
    const HtmlElement& k = find(doc, "<td width=120px");
    EXPECT_DOUBLE_EQ(k.cellWidth, 120);
    EXPECT_TRUE(k.centred);
    // A valueless NOWRAP joins the next name, so the width is lost.
    EXPECT_DOUBLE_EQ(find(doc, "<td nowrap").cellWidth, 1);
    EXPECT_EQ(find(doc, "<td>").columnSpan, 1);
}

TEST(HtmlDocument, AnchorsAreCollectedOnlyWhenEnabled)
{
    const char* text = "<body><a href=x>x</a><a name=y>y</a></body>";
    EXPECT_TRUE(parsed(text, false).anchors().empty());
    EXPECT_EQ(parsed(text, true).anchors(), (std::vector<int> { 1, 4 }));
}

TEST(HtmlDocument, EachDocumentStartsFromTheDefaultColours)
{
    HtmlDocument doc;
    doc.parse("<body text=red link=green background=x.gif bgcolor=yellow>a</body>");
    doc.parse("<body>b</body>");
    EXPECT_EQ(doc.textColour(), ui::Color::rgb(0, 0, 0));
    EXPECT_EQ(doc.linkColour(), ui::Color::rgb(0, 0, 255));
    EXPECT_EQ(doc.backgroundPicture(), "");
    EXPECT_EQ(doc.backColour(), ui::Color::rgb(255, 255, 0));  // the control's own property stays
}

TEST(HtmlDocument, BuildsTheTree)
{
    // html(0) body(1) "Hello"(2) /body(3) /html(4)
    const HtmlDocument simple = parsed("<html><body>Hello</body></html>");
    EXPECT_EQ(kinds(simple), (std::vector<int> { 1, 6, 0, 7, 1 }));
    EXPECT_EQ(simple.elements()[0].childCount, 2);  // body and /html
    EXPECT_EQ(simple.elements()[1].childCount, 1);
    EXPECT_EQ(simple.elements()[1].children, (std::vector<int> { 2, 3 }));  // the closing tag is stored, not counted
    EXPECT_EQ(simple.parentOf(2), 1);
    EXPECT_EQ(simple.parentOf(1), -1);
    EXPECT_EQ(simple.firstChildOf(1), 2);
    EXPECT_EQ(simple.firstChildOf(2), -1);
    EXPECT_EQ(simple.nextSiblingOf(2), -1);
    EXPECT_EQ(simple.nextSiblingOf(1), 4);
    EXPECT_EQ(simple.elements()[3].positionInParent, 1);

    // A closing tag ends the innermost level, whatever its kind: the tree stays balanced.
    const HtmlDocument crossed = parsed("<body><b><i>x</b></i>y</body>");
    EXPECT_EQ(crossed.parentOf(3), 2);   // x in i
    EXPECT_EQ(crossed.parentOf(4), 2);   // /b closes i
    EXPECT_EQ(crossed.parentOf(5), 1);   // /i closes b
    EXPECT_EQ(crossed.parentOf(6), -1);  // y: a child of the root, the body (element 0)
    EXPECT_EQ(crossed.elements()[6].parent, 0);

    // Closing tags that end nothing, and tags that collect nothing.
    const HtmlDocument table = parsed("<body><table><tbody><tr><td>a<br></td></tr></tbody></table>b</body>");
    const HtmlElement& tbody = find(table, "<tbody>");
    EXPECT_EQ(tbody.parent, 1);
    EXPECT_EQ(find(table, "<tr>").parent, 1);
    EXPECT_EQ(find(table, "<br>").parent, find(table, "<td>").ownIndex);
    EXPECT_EQ(find(table, "</tbody>").parent, 1);
    EXPECT_EQ(find(table, "b").parent, 0);

    // A stray closing tag at the top ends nothing: what follows stays in the tree.
    const HtmlDocument stray = parsed("<html></b><table><tr><td>x</td></tr></table></html>");
    EXPECT_EQ(find(stray, "<tr>").parent, 2);
    EXPECT_EQ(stray.firstChildOf(2), 3);
}

TEST(HtmlDocument, DeepNestingDoesNotExhaustTheStack)
{
    std::string text = "<body>";
    for (int i = 0; i < 40000; ++i)
        text += "<b>";
    HtmlDocument doc;
    doc.parse(text);
    EXPECT_EQ(doc.count(), HtmlDocument::kMaxElements);
    EXPECT_EQ(doc.elements().back().parent, HtmlDocument::kMaxElements - 2);
}

TEST(HtmlDocument, Title)
{
    struct Case { const char* text; const char* title; };
    const Case cases[] = {
        { "<html><head><title>My &amp; test</title></head></html>", "My & test" },
        { "<title>One</title><title>Two</title>", "One" },
        { "<html><body>x</body></html>", "Unknown" },
        { "", "Unknown" },
        { "<title></title><b>x</b>", "Unknown" },
        { "<b>x</b><title>", "Unknown" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(parsed(c.text).title(), c.title) << c.text;
}

TEST(HtmlDocument, GarbageNeverBreaksTheParser)
{
    const char* cases[] = {
        "<", ">", "<>", "<<<<", ">>>>", "< >< >", "<!--", "<!-->", "<!---->", "-->", "&#", "&#;", "&#99999999999;",
        "<a href=>", "<a href=\">", "<a href='>x</a>", "<td colspan=99999>", "<td colspan=-5 width=-3>",
        "<table width=1e400 border=1e9>", "<img width=-1 height=1e12>", "<font size=1e308>", "<font size=+>",
        "<font color=#>", "</></></>", "<body bgcolor=>", "<h1", "</h1></h1></h1>", "<td =x =y>", "<a = = =>",
        "<\t>", "<\x01\x02\xff>", "<body>&#149;&#0;&#255;</body>", "<a\x00b>",
    };
    for (const char* text : cases) {
        HtmlDocument doc;
        doc.setAnchorsEnabled(true);
        doc.parse(text);
        for (const HtmlElement& e : doc.elements()) {
            EXPECT_GE(e.parent, 0) << text;
            EXPECT_LT(e.parent, doc.count()) << text;
        }
        (void)doc.title();
    }
}
