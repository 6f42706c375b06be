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
#include <string>

const std::string kHelp = std::string(
    "Usage: kvc [OPTION]... [FOLDER/ [/source BANK/]]\n"
    "       kvc [OPTION]... FOLDER/test.dat\n"
    "       kvc /version\n"
    "Run the test in FOLDER, from the start-up to the score report.\n"
    "\n"
    "Without a folder the client takes the last test it ran, or asks with the test\n"
    "locator. With \"/source BANK/\" the answered-correctly marks go to the bank in\n"
    "BANK/. \"/version\" shows the version box.\n"
    "\n")
    + kv::base::ProgramHelp::kRuntimeOptions
    + "\n"
      "Exit status: 0 when the test ran, 1 when it was refused (not found, not\n"
      "compiled, damaged), 2 for a usage error.\n";

int main(int argc, char** argv)
{
    kv::base::ProgramHelp help("kvc", kHelp, true);
    if (auto status = help.answer({ argv + 1, argv + argc }, std::cout, std::cerr))
        return *status;
    kv::ui::Application app(argc, argv, kv::ui::kProgramQtBackend);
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
