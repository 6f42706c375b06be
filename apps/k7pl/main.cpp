// k7pl: the launcher. Takes the runtime's options (--platform, --drive,
// --seed) first; the rest of the command line names the package, whose
// files lie in the current directory.

#include "base/Clock.h"
#include "base/ProgramHelp.h"
#include "base/Random.h"
#include "launcher/Launcher.h"
#include "ui/headless/Application.h"

#include <filesystem>
#include <iostream>
#include <string>

const std::string kHelp = std::string(
    "Usage: k7pl [OPTION]... [PACKAGE]\n"
    "Open the launcher of a package of tests: its catalogue and branding, in\n"
    "certification, learning or flash-card mode.\n"
    "\n"
    "The package's files lie in the current folder; PACKAGE is its identifier\n"
    "(default k7pl), which names its branding files in dep/.\n"
    "\n")
    + kv::base::ProgramHelp::kRuntimeOptions
    + "\n"
      "Exit status: 0 when the launcher ran, 1 when it was refused, 2 for a usage\n"
      "error.\n";

int main(int argc, char** argv)
{
    kv::base::ProgramHelp help("k7pl", kHelp, true);
    if (auto status = help.answer({ argv + 1, argv + argc }, std::cout, std::cerr))
        return *status;
    kv::ui::Application app(argc, argv, kv::ui::kProgramQtBackend);
    kv::base::Random random;
    kv::base::Clock clock;
    return app.exec([&] {
        app.configure(random, clock);
        random.randomize(clock);
        std::string joined;
        for (const std::string& argument : app.arguments())
            joined += (joined.empty() ? "" : " ") + argument;
        std::error_code ec;
        std::string base = std::filesystem::current_path(ec).string() + "/";
        kv::launcher::Launcher launcher(app.desktop(), random, clock, base, joined,
                                        kv::launcher::ProgramLocator(app.programPath()));
        return launcher.run();
    });
}
