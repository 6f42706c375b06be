#include "session/SessionMail.h"

#include "base/Path.h"
#include "results/MailStatements.h"
#include "script/ScriptInterpreter.h"
#include "session/Session.h"

namespace kv::session {

void runMailStatement(Session& session, script::ScriptHost& host, const std::string& line)
{
    results::MailStatementContext context;
    context.desktop = &session.desktop();
    context.dialogSettings = &session.dialogSettings;
    context.testFolder = base::withTrailingSeparator(session.testFolderPath());
    context.settings = [&session] {
        script::ScriptInterpreter* engine = session.scriptEngine();
        if (!engine)
            return results::MailSettings {};
        const script::EmailSettings& email = engine->state().email;
        return results::MailSettings { email.smtpServer, email.mailTo, email.mailFrom };
    };
    context.expand = [&session](std::string_view text) { return session.expandText(text); };
    context.readText = [&host](const std::string& path) { return host.loadTextFile(path, false); };
    context.showMessage = [&session](const std::string& message, const std::string& title) {
        if (!session.ending())
            session.ShowMessageBox(message, title);
    };
    context.askYesNo = [&session](const std::string& question, const std::string& title) {
        return !session.ending() && session.AskYesNo(question, title) == "YES";
    };
    context.ending = [&session] { return session.ending(); };
    context.transport = session.mailTransport;
    results::MailStatements(std::move(context)).run(line);
}

}
