#pragma once

// A problem found while loading a script: the message box the caller shows.

#include <string>

namespace kv::script {

enum class ScriptProblemKind {
    Integrity,        // no SCR_, or a script without this test's integrity tag
    MissingInclude,   // an included file that cannot be read
    OutsideInclude,   // a relative include name that climbs out of the test folder with ".."
    SelfInclude,      // a file that includes itself, directly or through others
    TooLarge,         // more lines than the test script table holds, or runaway includes
    LoopWithoutNext,  // a "for" line without its "next" line (the body runs once)
    MalformedLoop,    // a "for" line too short to be a loop (left as it is)
};

struct ScriptProblem {
    ScriptProblemKind kind { ScriptProblemKind::Integrity };
    std::string title;
    std::string message;
};

}
