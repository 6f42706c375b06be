// flash: the flashcard program. Takes the runtime's options (--platform,
// --drive, --seed) first; the rest of the command line, as one text, is the
// test folder.

#include "base/Clock.h"
#include "base/Random.h"
#include "flash/FlashStartup.h"
#include "session/ClientCommandLine.h"
#include "session/Session.h"
#include "ui/headless/Application.h"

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
        kv::session::Session session(app.desktop(), random, clock);
        kv::flash::FlashStartup startup(session);
        return startup.run(kv::session::ClientCommandLine::join(app.arguments()));
    });
}
