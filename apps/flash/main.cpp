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
#include <string>

const std::string kHelp = std::string(
    "Usage: flash [OPTION]... [FOLDER/]\n"
    "       flash [OPTION]... FOLDER/test.dat\n"
    "Study the question bank of the test in FOLDER as flash cards.\n"
    "\n"
    "Without a folder the program takes the last test it opened, or asks with the\n"
    "test locator.\n"
    "\n")
    + kv::base::ProgramHelp::kRuntimeOptions
    + "\n"
      "Exit status: 0 when the cards ran, 1 when the test was refused, 2 for a usage\n"
      "error.\n";

int main(int argc, char** argv)
{
    kv::base::ProgramHelp help("flash", kHelp, true);
    if (auto status = help.answer({ argv + 1, argv + argc }, std::cout, std::cerr))
        return *status;
    kv::ui::Application app(argc, argv, kv::ui::kProgramQtBackend);
    kv::base::Random random;
    kv::base::Clock clock;
    return app.exec([&] {
        app.configure(random, clock);
        kv::session::Session session(app.desktop(), random, clock);
        kv::flash::FlashStartup startup(session);
        return startup.run(kv::session::ClientCommandLine::join(app.arguments()));
    });
}
