#include "TempFolder.h"

#include "base/Clock.h"
#include "base/File.h"
#include "base/Random.h"
#include "session/Session.h"
#include "session/frmBackground.h"
#include "ui/Desktop.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

using namespace kv;

// The background window's hidden browser fetches a page for the script: the
// body of a page that loads, nothing for one that does not.
TEST(BackgroundFetch, GivesThePageBodyOrNothing)
{
    TempFolder folder;
    ASSERT_TRUE(base::writeFileAtomic(folder.folder() + "values.htm",
                                      "<html><head><title>t</title></head><body><name>Ann</name></body></html>")
                    .ok());
    ui::headless::HeadlessBackend backend;
    ui::Desktop desktop(backend);
    base::Random random;
    base::Clock clock;
    session::Session session(desktop, random, clock);
    session::frmBackground background(session);
    background.load();

    std::optional<std::string> page = background.fetchPage(folder.folder() + "values.htm");
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(*page, "<body><name>Ann</name></body>");
    EXPECT_EQ(background.mousePointer(), ui::MousePointer::Default);
    EXPECT_FALSE(background.fetchPage(folder.folder() + "missing.htm").has_value());
    EXPECT_FALSE(background.fetchPage("http://example.invalid/page").has_value());
}
