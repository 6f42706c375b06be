#include "ui/CommandButton.h"
#include "ui/Desktop.h"
#include "ui/Form.h"
#include "ui/Timer.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace kv::ui;

namespace {

// A window with an OK button that closes it, and an optional action on Load.
struct Window {
    Form form;
    CommandButton& ok;
    explicit Window(Desktop& desktop, const std::string& name)
        : form(desktop, "frm" + name, name), ok(form.add<CommandButton>("cmdOK"))
    {
        ok.setCaption("&OK");
        ok.onClick = [this] { form.unload(); };
    }
};

}

TEST(ModalLoops, NestAndReturnInnermostFirst)
{
    headless::HeadlessBackend backend;
    Desktop desktop(backend);
    Window main(desktop, "main"), dialog(desktop, "dialog"), message(desktop, "message");
    std::vector<std::string> log;

    // The owner becomes active again only once the window above it is gone.
    main.form.onActivate = [&] { log.push_back(dialog.form.isLoaded() ? "main active under the dialog" : "main active"); };
    main.form.onLoad = [&] {
        log.push_back("main load");
    };
    main.ok.onClick = [&] {
        dialog.form.showModal();
        log.push_back("dialog returned");
        main.form.unload();
    };
    dialog.ok.onClick = [&] {
        message.form.showModal();
        log.push_back("message returned");
        dialog.form.unload();
    };

    // The test plays the user: it clicks OK on whichever window is on top.
    std::vector<std::string> tops;
    backend.setWaitHandler([&] {
        Form* top = desktop.topModal();
        ASSERT_NE(top, nullptr);
        tops.push_back(top->scriptName());
        EXPECT_EQ(desktop.activeForm(), top);
        static_cast<CommandButton*>(top->find("cmdOK"))->userClick();
    });
    main.form.showModal();
    log.push_back("main returned");

    EXPECT_EQ(tops, (std::vector<std::string> { "main", "dialog", "message" }));
    EXPECT_EQ(log, (std::vector<std::string> { "main load", "main active", "message returned", "main active",
                                               "dialog returned", "main returned" }));
    EXPECT_EQ(desktop.topModal(), nullptr);
    EXPECT_TRUE(desktop.shownForms().empty());
}

TEST(ModalLoops, TimersKeepRunningWhileAModalWindowWaits)
{
    headless::HeadlessBackend backend;
    Desktop desktop(backend);
    Window main(desktop, "main"), dialog(desktop, "dialog");
    auto& timer = main.form.add<Timer>("EventTimer");
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    (void)timer.setInterval(100);
    main.form.load();
    int waits = 0;
    backend.setWaitHandler([&] {
        ++waits;
        if (waits < 3)
            backend.advance(0.25);  // the user waits a while
        else
            dialog.ok.userClick();
    });
    dialog.form.showModal();
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(waits, 3);
}

TEST(ModalLoops, AWindowClosedByItsLoadHandlerIsNotWaitedFor)
{
    headless::HeadlessBackend backend;
    Desktop desktop(backend);
    Window feedback(desktop, "feedback");
    feedback.form.onLoad = [&] { feedback.form.unload(); };
    backend.setWaitHandler([&] { FAIL() << "nothing should wait"; });
    feedback.form.showModal();
    EXPECT_FALSE(feedback.form.isLoaded());
}

TEST(ModalLoops, AnUnservedWaitIsReported)
{
    headless::HeadlessBackend backend;
    Desktop desktop(backend);
    Window lonely(desktop, "lonely");
    std::string reported;
    backend.setUnservedHandler([&](const std::string& message) {
        reported = message;
        lonely.form.hide();  // let the loop end
    });
    lonely.form.showModal();
    EXPECT_NE(reported.find("'lonely'"), std::string::npos) << reported;
}
