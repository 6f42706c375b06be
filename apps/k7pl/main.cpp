// k7pl: the launcher. Takes the runtime's options (--platform, --drive,
// --seed) first; the rest of the command line names the package, whose
// files lie in the current directory.

#include "base/Clock.h"
#include "base/Random.h"
#include "launcher/Launcher.h"
#include "ui/headless/Application.h"

#include <filesystem>

#ifdef KV_HAVE_QT_BACKEND
constexpr kv::ui::BackendMaker kQtBackend = &kv::ui::qt::createQtBackend;
#else
constexpr kv::ui::BackendMaker kQtBackend = nullptr;
#endif

int main(int argc, char** argv)
{
    kv::ui::Application app(argc, argv, kQtBackend);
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
