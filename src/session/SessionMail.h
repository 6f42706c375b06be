#pragma once

// The script's mail statements ("mailfile", "mailtext" and their "email."
// forms) run for the client's session: the settings the script stored, the
// test folder, the script's expansion and the program's message boxes.

#include <string>

namespace kv::script {
class ScriptHost;
}

namespace kv::session {

class Session;

void runMailStatement(Session& session, script::ScriptHost& host, const std::string& line);

}
