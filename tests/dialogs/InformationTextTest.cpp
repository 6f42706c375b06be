#include "dialogs/InformationText.h"
#include "ui/Font.h"
#include "ui/headless/HeadlessMetrics.h"

#include <gtest/gtest.h>

using kv::dialogs::InformationText;

TEST(InformationText, ChoosesHtmlForLinksInAnyCase)
{
    struct Case {
        const char* text;
        bool html;
    };
    const Case cases[] = {
        { "See HTTP://example.com for more.", true },
        { "Read this [LINK] text", true },
        { "https://example.com", false },  // only "http://" counts
        { "file:///c:/notes.txt alone", false },
        { "Plain feedback.", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(InformationText::showsAsHtml(c.text), c.html) << c.text;
}

TEST(InformationText, LinksEveryAddressWhole)
{
    struct Case {
        const char* text;
        const char* body;
    };
    const Case cases[] = {
        { "See http://a.com/x?y=1 for more.", "See <a href=\"http://a.com/x?y=1\">http://a.com/x?y=1</a> for more." },
        { "http://a.com first", "<a href=\"http://a.com\">http://a.com</a> first" },
        { "last is http://a.com/end", "last is <a href=\"http://a.com/end\">http://a.com/end</a>" },
        // Each occurrence once, also when one address begins another.
        { "http://a.com and http://a.com/b", "<a href=\"http://a.com\">http://a.com</a> and "
                                             "<a href=\"http://a.com/b\">http://a.com/b</a>" },
        { "Open FILE:///c:/x.txt\r\nnext", "Open <a href=\"FILE:///c:/x.txt\">FILE:///c:/x.txt</a><br>next" },
        // Tags take effect; quotes inside them become double quotes, apostrophes in the text stay.
        { "[link] <b class='k'>don't</b>\r\nline two", "[link] <b class=\"k\">don't</b><br>line two" },
        // An address the author already put in a tag is left alone.
        { "<a href='http://a.com'>site</a>", "<a href=\"http://a.com\">site</a>" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InformationText::htmlDocument(c.text), std::string("<html><body>") + c.body + "</body></html>")
            << c.text;
    }
}

TEST(InformationText, CountsWrappedLinesAsTheBoxShowsThem)
{
    kv::ui::headless::HeadlessMetrics metrics;
    kv::ui::Font font;
    font.size = 10;  // 100 twips a character, 240 a line
    struct Case {
        const char* text;
        int width;
        int lines;
    };
    const Case cases[] = {
        { "", 1000, 1 },
        { "aaaa bbbb", 1000, 1 },
        { "aaaa bbbb cccc", 1000, 2 },
        { "aaaa\r\nbbbb\r\n", 1000, 3 },
        { "abcdefghijklmnopqrstuvwxy", 1000, 3 },  // a word wider than the box breaks at the edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(InformationText::wrappedLineCount(c.text, font, metrics, c.width), c.lines) << c.text;
    EXPECT_FALSE(InformationText::needsScrolling("a\r\nb\r\nc", font, metrics, 1000, 720));
    EXPECT_TRUE(InformationText::needsScrolling("a\r\nb\r\nc\r\nd", font, metrics, 1000, 720));
}
