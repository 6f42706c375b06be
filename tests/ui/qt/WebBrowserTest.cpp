#include "QtTestSupport.h"
#include "TempFolder.h"

#include "base/File.h"
#include "ui/CommandButton.h"
#include "ui/Desktop.h"
#include "ui/Form.h"
#include "ui/WebBrowser.h"
#include "ui/qt/WebBrowserPeer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

using namespace kv;

namespace {

// Waits for the engine (another process) to answer, up to 30 seconds; not a timing.
void waitFor(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 30000)
        QTest::qWait(50);
}

}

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

    // The page prints through the engine; with a PDF printer set, into that file.
    const std::string pdf = folder.folder() + "page.pdf";
    ::setenv("KV_PRINTER", ("pdf:" + pdf).c_str(), 1);
    browser.printPage();
    ::unsetenv("KV_PRINTER");
    // The engine writes the file in pieces: wait until it is whole (it ends with
    // the end-of-file mark) rather than for a while after it appears.
    const auto whole = [&] {
        auto bytes = base::readFile(pdf);
        return bytes.ok() && bytes->find("%%EOF", bytes->size() > 64 ? bytes->size() - 64 : 0) != std::string::npos;
    };
    waited.restart();
    while (!whole() && waited.elapsed() < 60000)
        QTest::qWait(50);
    auto printed = base::readFile(pdf);
    ASSERT_TRUE(printed.ok());
    EXPECT_EQ(printed->rfind("%PDF", 0), 0u);
    EXPECT_TRUE(whole());
    form.unload();
}

// The engine plugin reads the page's first form, sets an element of it and
// submits it; the submission is put to the model before the page is left.
TEST(QtWebBrowser, ReadsFillsAndSubmitsTheFirstForm)
{
    ui::Backend& backend = qtBackend();
    ui::Desktop desktop(backend);
    TempFolder folder;
    ASSERT_TRUE(base::writeFileAtomic(folder.folder() + "form.htm",
                    "<html><head><title>Form page</title></head><body><form action=\"next.htm\">"
                    "<input name=\"answer\" value=\"\"><input type=\"checkbox\" name=\"sure\">"
                    "<input type=\"radio\" name=\"pick\" value=\"a\" checked><input type=\"radio\" name=\"pick\" value=\"b\">"
                    "</form></body></html>")
                    .ok());
    ASSERT_TRUE(base::writeFileAtomic(folder.folder() + "next.htm", "<html><body>next</body></html>").ok());
    ui::Form form(desktop, "frmBrowser", "browser");
    form.move(0, 0, 6000, 4500);
    auto& browser = form.add<ui::WebBrowser>("wb1");
    browser.move(0, 0, 6000, 4500);
    int loads = 0;
    std::vector<std::pair<std::string, std::string>> submitted;
    std::string leftFor;
    browser.onDocumentComplete = [&](const std::string&) { ++loads; };
    browser.onBeforeNavigate = [&](const std::string& address, bool&) {
        if (!browser.document().hasForm)
            return;
        submitted = browser.formEntries();
        leftFor = address;
    };
    form.show();
    browser.navigate(folder.folder() + "form.htm");
    waitFor([&] { return loads == 1; });
    ASSERT_EQ(loads, 1);
    EXPECT_EQ(browser.document().title, "Form page");
    ASSERT_TRUE(browser.document().hasForm);
    ASSERT_EQ(browser.document().fields.size(), 4u);
    EXPECT_EQ(browser.document().fields[0].name, "answer");

    EXPECT_TRUE(browser.setFormElement("answer", "42"));
    EXPECT_TRUE(browser.setFormElement("sure", "true"));
    EXPECT_TRUE(browser.setFormElement("pick", "b"));
    browser.submitForm();
    waitFor([&] { return loads == 2; });
    EXPECT_EQ(loads, 2);
    EXPECT_NE(leftFor.find("next.htm"), std::string::npos) << leftFor;
    const std::vector<std::pair<std::string, std::string>> expected {
        { "answer", "42" }, { "sure", "True" }, { "pick", "b" } };
    EXPECT_EQ(submitted, expected);
    form.unload();
}

// The keyboard reaches the page: the browser is a tab stop whose focus is the
// page's, and Tab and Enter inside it move through and submit the page's form
// instead of moving to the window's next control or pressing its default button.
TEST(QtWebBrowser, TabAndEnterInsideThePageFillAndSubmitItsForm)
{
    ui::Backend& backend = qtBackend();
    ui::Desktop desktop(backend);
    TempFolder folder;
    ASSERT_TRUE(base::writeFileAtomic(folder.folder() + "form.htm",
                    "<html><body><form action=\"next.htm\"><input name=\"answer\" value=\"\"></form></body></html>")
                    .ok());
    ASSERT_TRUE(base::writeFileAtomic(folder.folder() + "next.htm", "<html><body>next</body></html>").ok());
    ui::Form form(desktop, "frmBrowser", "browser");
    form.move(0, 0, 6000, 5000);
    auto& browser = form.add<ui::WebBrowser>("wb1");
    browser.move(0, 0, 6000, 4000);
    auto& close = form.add<ui::CommandButton>("cmdClose");
    close.move(0, 4200, 1200, 375);
    close.setDefault(true);
    int clicks = 0;
    close.onClick = [&] { ++clicks; };
    int loads = 0;
    std::vector<std::pair<std::string, std::string>> submitted;
    browser.onDocumentComplete = [&](const std::string&) { ++loads; };
    browser.onBeforeNavigate = [&](const std::string&, bool&) {
        if (browser.document().hasForm)
            submitted = browser.formEntries();
    };
    form.show();
    browser.navigate(folder.folder() + "form.htm");
    waitFor([&] { return loads == 1; });
    ASSERT_EQ(loads, 1);

    ASSERT_TRUE(browser.canFocus());
    ASSERT_TRUE(browser.setFocus().ok());
    waitFor([&] { return QApplication::focusWidget() != nullptr; });
    QWidget* page = QApplication::focusWidget();
    ASSERT_NE(page, nullptr);
    QTest::keyClick(page, Qt::Key_Tab);
    EXPECT_EQ(form.focusedControl(), &browser);
    QTest::keyClicks(QApplication::focusWidget(), "abc");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    waitFor([&] { return loads == 2; });
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(clicks, 0);
    const std::vector<std::pair<std::string, std::string>> expected { { "answer", "abc" } };
    EXPECT_EQ(submitted, expected);
    form.unload();
}
