// flash: the flashcard program. Takes the runtime's options (--platform,
// --drive, --seed) first; the rest of the command line, as one text, is the
// test folder.

#include "base/Clock.h"
#include "base/ProgramHelp.h"
#include "base/Random.h"
#include "flash/FlashStartup.h"
#include "session/ClientCommandLine.h"
#include "session/Session.h"
#include "ui/headless/Application.h"

#include <iostream>

constexpr const char* kHelp =
    "Usage: flash [OPTION]... [FOLDER/]\n"
    "       flash [OPTION]... FOLDER/test.dat\n"
    "Study the question bank of the test in FOLDER as flash cards.\n"
    "\n"
    "Without a folder the program takes the last test it opened, or asks with the\n"
    "test locator.\n"
    "\n"
    "Runtime options, before the program's own arguments:\n"
    "  --platform headless|qt   the window system (default qt; headless needs no display)\n"
    "  --drive FILE             run the automation script FILE against the program\n"
    "  --seed N                 repeatable randomness (also the variable KV_SEED)\n"
    "  --help                   show this help and exit\n"
    "  --version                show the version and exit\n"
    "\n"
    "Exit status: 0 when the cards ran, 1 when the test was refused, 2 for a usage\n"
    "error.\n";

#ifdef KV_HAVE_QT_BACKEND
constexpr kv::ui::BackendMaker kQtBackend = &kv::ui::qt::createQtBackend;
#else
constexpr kv::ui::BackendMaker kQtBackend = nullptr;
#endif

int main(int argc, char** argv)
{
    kv::base::ProgramHelp help("flash", kHelp, true);
    if (auto status = help.answer({ argv + 1, argv + argc }, std::cout, std::cerr))
        return *status;
    kv::ui::Application app(argc, argv, kQtBackend);
    kv::base::Random random;
    kv::base::Clock clock;
    return app.exec([&] {
        app.configure(random, clock);
        kv::session::Session session(app.desktop(), random, clock);
        kv::flash::FlashStartup startup(session);
        return startup.run(kv::session::ClientCommandLine::join(app.arguments()));
    });
}
