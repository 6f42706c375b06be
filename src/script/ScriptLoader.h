#pragma once

// Loading a test's script: the stored "SCR_" file of the test folder is
// decoded and checked against the test's name, its includes are expanded,
// its for-loops rewritten, continued lines joined, " :: " separated
// statements split and comments dropped. The result is the test script table.
//
// Everything happens in memory; nothing is written to the test folder, so a
// read-only folder loads as any other.

#include "script/ScriptProblem.h"
#include "script/TestScriptTable.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::script {

struct ScriptLoadOutcome {
    TestScriptTable table;                 // empty when loading failed
    // The message to show in the platform's message box with the information
    // icon, titled "Script Problem"; the client then ends at once.
    std::optional<ScriptProblem> failure;
    // Faults of the script that loading worked around (loops without their
    // "next"); the script runs as loaded, so showing them is the caller's choice.
    std::vector<ScriptProblem> notices;

    bool ok() const { return !failure.has_value(); }
};

class ScriptLoader {
public:
    static constexpr const char* kProblemTitle = "Script Problem";
    static constexpr const char* kProblemText = "There was a problem reading the runtime script.";

    // `testFolder` is the folder as the client names it; `testName` is the
    // header's TestName (unscrambled).
    ScriptLoader(std::string testFolder, std::string testName);

    // Reads and decodes "SCR_" of the test folder (a missing file reads as
    // empty, which fails the integrity check) and loads it.
    ScriptLoadOutcome LoadTestScript() const;
    // Loads an already decoded script text.
    ScriptLoadOutcome loadDecoded(std::string_view decoded) const;

private:
    std::string m_folder;
    std::string m_testName;
};

}
