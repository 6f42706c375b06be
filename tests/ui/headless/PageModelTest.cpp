#include "ui/headless/PageModel.h"

#include <gtest/gtest.h>

using kv::ui::PageDocument;
using kv::ui::headless::PageModel;

TEST(PageModel, ReadsTheTitleBodyAndTheFirstFormOnly)
{
    const PageDocument page = PageModel::parse(
        "<HTML><head><TITLE> Fish &amp; Chips </TITLE></head><Body class=x>"
        "<FORM Action='send.htm' METHOD=POST>"
        "<input name=who value=\"A &quot;B&quot;\"><input type=CHECKBOX name=c1 checked>"
        "<select name=size><option>small<option value=m selected>Medium</select>"
        "<textarea name=note>two\nlines</textarea><button>Go</button>"
        "</form><form><input name=other></form></body></html>");
    EXPECT_EQ(page.title, "Fish & Chips");
    EXPECT_EQ(page.bodyHtml.rfind("<Body class=x>", 0), 0u);
    EXPECT_TRUE(page.bodyHtml.ends_with("</body>"));
    ASSERT_TRUE(page.hasForm);
    EXPECT_EQ(page.formAction, "send.htm");
    EXPECT_EQ(page.formMethod, "post");
    struct Expected {
        const char* name;
        const char* type;
        const char* value;
        bool checked;
    };
    const Expected expected[] = {
        { "who", "text", "A \"B\"", false }, { "c1", "checkbox", "on", true }, { "size", "select-one", "m", false },
        { "note", "textarea", "two\nlines", false }, { "", "submit", "", false },
    };
    ASSERT_EQ(page.fields.size(), std::size(expected));
    for (std::size_t i = 0; i < page.fields.size(); ++i) {
        EXPECT_EQ(page.fields[i].name, expected[i].name) << i;
        EXPECT_EQ(page.fields[i].type, expected[i].type) << i;
        EXPECT_EQ(page.fields[i].value, expected[i].value) << i;
        EXPECT_EQ(page.fields[i].checked, expected[i].checked) << i;
    }
}

TEST(PageModel, ASubmissionGoesBesideThePageWithItsQuery)
{
    PageDocument page = PageModel::parse("<body><form action=\"done.htm\"><input name=\"a b\" value=\"x&amp;y\">"
                                         "<input type=radio name=r value=1><input type=radio name=r value=2 checked>"
                                         "<input type=submit name=go value=Send></form></body>");
    EXPECT_EQ(PageModel::submissionAddress(page, "/t/page.htm?old=1"), "/t/done.htm?a+b=x%26y&r=2");
    page.formAction.clear();
    page.formMethod = "post";
    EXPECT_EQ(PageModel::submissionAddress(page, "/t/page.htm"), "/t/page.htm");
    EXPECT_FALSE(PageModel::parse("<p>no form</p>").hasForm);
}
