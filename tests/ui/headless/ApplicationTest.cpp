#include "ui/headless/Application.h"

#include <gtest/gtest.h>

using kv::ui::Application;

TEST(Application, TakesItsOwnOptionsBeforeTheProgramsArguments)
{
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string platform;
        std::string drive;
        long long seed;  // -1: none
        std::vector<std::string> rest;
    };
    const Case cases[] = {
        { {}, true, "qt", "", -1, {} },
        { { "--platform", "headless", "--drive", "a.drive", "--seed", "42", "/version" }, true, "headless", "a.drive", 42, { "/version" } },
        { { "--platform=HEADLESS", "c:\\tests\\one\\" }, true, "headless", "", -1, { "c:\\tests\\one\\" } },
        { { "--seed=7", "--", "--platform", "x" }, true, "qt", "", 7, { "--platform", "x" } },
        { { "folder", "--platform", "headless" }, true, "qt", "", -1, { "folder", "--platform", "headless" } },
        { { "--unknown", "x" }, true, "qt", "", -1, { "--unknown", "x" } },
        { { "--platform", "windows" }, false, "", "", -1, {} },
        { { "--platform" }, false, "", "", -1, {} },
        { { "--seed", "-3" }, false, "", "", -1, {} },
        { { "--seed", "1.5" }, false, "", "", -1, {} },
        { { "--drive" }, false, "", "", -1, {} },
    };
    for (const auto& c : cases) {
        auto options = Application::parseOptions(c.args);
        std::string label = c.args.empty() ? "(none)" : c.args[0];
        ASSERT_EQ(options.ok(), c.ok) << label;
        if (!c.ok)
            continue;
        EXPECT_EQ(options->platform, c.platform) << label;
        EXPECT_EQ(options->driveFile, c.drive) << label;
        EXPECT_EQ(options->seed.has_value() ? static_cast<long long>(*options->seed) : -1, c.seed) << label;
        EXPECT_EQ(options->arguments, c.rest) << label;
    }
}

TEST(Application, ABadOptionEndsWithStatusTwo)
{
    std::vector<std::string> words { "kvc", "--platform", "mars" };
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    int argc = static_cast<int>(argv.size());
    Application app(argc, argv.data());
    EXPECT_FALSE(app.ok());
    bool ran = false;
    EXPECT_EQ(app.exec([&] {
        ran = true;
        return 0;
    }),
              2);
    EXPECT_FALSE(ran);
}
