#include "base/HtmlEscape.h"

#include <gtest/gtest.h>

using namespace kv::base;

TEST(HtmlEscape, MarkupCharactersBecomeEntitiesAndTheRestStays)
{
    struct Case { const char* text; const char* escaped; };
    const Case cases[] = {
        { "Net <Basics> & more", "Net &lt;Basics&gt; &amp; more" },
        { "&amp; already", "&amp;amp; already" },  // text, not markup: escaped again
        { "\"quoted\" 'text'", "\"quoted\" 'text'" },
        { "caf\xE9 \x80", "caf\xE9 \x80" },         // Windows-1252 bytes as they are
        { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(htmlEscape(c.text), c.escaped) << c.text;
}
