// kvc: the test client. Takes the runtime's options (--platform, --drive,
// --seed) first; the rest of the command line, as one text, names the test.

#include "base/Clock.h"
#include "base/Random.h"
#include "results/SmtpDelivery.h"
#include "session/ClientCommandLine.h"
#include "session/ClientStartup.h"
#include "session/Session.h"
#include "session/frmMain.h"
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
        session.mailTransport = [] { return std::make_unique<kv::results::SmtpDelivery>(); };
        kv::session::ClientStartup startup(session, [](kv::session::Session& s) {
            kv::session::frmMain window(s);
            window.showModal();
        });
        return startup.run(kv::session::ClientCommandLine::join(app.arguments()));
    });
}
