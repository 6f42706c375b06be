// kvc: the test client. Takes the runtime's options (--platform, --drive,
// --seed) first; the rest of the command line, as one text, names the test.

#include "base/Clock.h"
#include "base/ProgramHelp.h"
#include "base/Random.h"
#include "results/SmtpDelivery.h"
#include "session/ClientCommandLine.h"
#include "session/ClientStartup.h"
#include "session/Session.h"
#include "session/frmMain.h"
#include "ui/headless/Application.h"

#include <iostream>

constexpr const char* kHelp =
    "Usage: kvc [OPTION]... [FOLDER/ [/source BANK/]]\n"
    "       kvc [OPTION]... FOLDER/test.dat\n"
    "       kvc /version\n"
    "Run the test in FOLDER, from the start-up to the score report.\n"
    "\n"
    "Without a folder the client takes the last test it ran, or asks with the test\n"
    "locator. With \"/source BANK/\" the answered-correctly marks go to the bank in\n"
    "BANK/. \"/version\" shows the version box.\n"
    "\n"
    "Runtime options, before the program's own arguments:\n"
    "  --platform headless|qt   the window system (default qt; headless needs no display)\n"
    "  --drive FILE             run the automation script FILE against the program\n"
    "  --seed N                 repeatable randomness (also the variable KV_SEED)\n"
    "  --help                   show this help and exit\n"
    "  --version                show the version and exit\n"
    "\n"
    "Exit status: 0 when the test ran, 1 when it was refused (not found, not\n"
    "compiled, damaged), 2 for a usage error.\n";

#ifdef KV_HAVE_QT_BACKEND
constexpr kv::ui::BackendMaker kQtBackend = &kv::ui::qt::createQtBackend;
#else
constexpr kv::ui::BackendMaker kQtBackend = nullptr;
#endif

int main(int argc, char** argv)
{
    kv::base::ProgramHelp help("kvc", kHelp, true);
    if (auto status = help.answer({ argv + 1, argv + argc }, std::cout, std::cerr))
        return *status;
    kv::ui::Application app(argc, argv, kQtBackend);
    kv::base::Random random;
    kv::base::Clock clock;
    return app.exec([&] {
        app.configure(random, clock);
        kv::session::Session session(app.desktop(), random, clock);
        session.mailTransport = [] { return std::make_unique<kv::results::SmtpDelivery>(); };
        kv::session::ClientStartup startup(session, [](kv::session::Session& s) {
            kv::session::frmMain window(s);
            window.showModal();
        });
        return startup.run(kv::session::ClientCommandLine::join(app.arguments()));
    });
}
