#include "QtTestSupport.h"
#include "TempFolder.h"

#include "base/File.h"
#include "ui/Desktop.h"
#include "ui/Form.h"
#include "ui/WebBrowser.h"
#include "ui/qt/WebBrowserPeer.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

using namespace kv;

// The browser engine starts on the first navigation and reports the loaded page.
TEST(QtWebBrowser, LoadsALocalPageOnFirstNavigation)
{
    ui::Backend& backend = qtBackend();
    ui::Desktop desktop(backend);
    TempFolder folder;
    ASSERT_TRUE(base::writeFileAtomic(folder.folder() + "page.htm",
                    "<html><body><p id=\"greeting\">Hello from the test folder</p></body></html>")
                    .ok());
    ui::Form form(desktop, "frmBrowser", "browser");
    form.move(0, 0, 6000, 4500);
    auto& browser = form.add<ui::WebBrowser>("wb1");
    browser.move(0, 0, 6000, 4500);
    std::string completed;
    browser.onDocumentComplete = [&](const std::string& address) { completed = address; };
    form.show();
    auto* peer = dynamic_cast<ui::qt::WebBrowserPeer*>(browser.peer());
    ASSERT_NE(peer, nullptr);
    EXPECT_FALSE(peer->hasView());

    browser.navigate(folder.folder() + "page.htm");
    EXPECT_TRUE(peer->hasView());
    // Waiting for another process (the engine) to answer, not timing anything.
    QElapsedTimer waited;
    waited.start();
    while (completed.empty() && browser.documentHtml().empty() && waited.elapsed() < 30000)
        QTest::qWait(50);
    EXPECT_NE(browser.documentHtml().find("Hello from the test folder"), std::string::npos) << browser.documentHtml();
    EXPECT_NE(browser.locationUrl().find("page.htm"), std::string::npos) << browser.locationUrl();
    form.unload();
}
