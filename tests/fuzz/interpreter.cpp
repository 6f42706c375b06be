// The script interpreter on a host without windows: any loaded script runs
// its handlers to the end. The host counts the interpreter's checks whether
// the program is ending and ends it after a fixed amount of work, so that
// scripts that loop (subs calling each other without end) stay bounded.
// The input is the script, then (after a NUL) the current question's script.

#include "script/ScriptInterpreter.h"
#include "script/ScriptLoader.h"
#include "data/ScriptFile.h"

#include "FuzzInput.h"

using namespace kv;

namespace {

class BoundedHost : public script::ScriptHost {
public:
    static constexpr int kWorkBound = 20000;

    std::string questionText;
    int work { 0 };

    std::string testFolder() override { return fuzz::scratchFolder(); }
    std::string questionScript() override { return questionText; }
    int randomNumber(int top) override { return top < 1 ? 0 : 1 + work % top; }
    std::string AskYesNo(const std::string&) override { return work % 2 ? "YES" : "NO"; }
    std::string AskInput(script::InputKind, const std::string&) override { return "42"; }
    std::string keyedText(bool, std::string_view text, std::string_view) override { return std::string(text); }
    bool ending() override { return ++work > kWorkBound; }
};

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 16384)
        return 0;  // a script's work, not its length, is what this target explores
    auto parts = fuzz::splitParts(fuzz::asText(data, size), 2);
    script::ScriptLoader loader(fuzz::scratchFolder(), "Fuzz");
    std::string decoded = data::ScriptFile::integrityTag("Fuzz") + "\r\n" + std::string(parts[0]);
    script::ScriptLoadOutcome loaded = loader.loadDecoded(decoded);
    if (!loaded.ok())
        return 0;

    BoundedHost host;
    host.questionText = std::string(parts[1]);
    script::ScriptInterpreter interpreter(loaded.table, host);
    interpreter.readInitialValues();
    for (const char* handler : { "onstart", "bg_load", "onview", "ondisplay", "onbuttonpress", "oncorrect", "onshowreport" }) {
        (void)interpreter.RunEventBlocks(handler);
        (void)interpreter.RunQuestionEventBlocks(handler);
    }
    interpreter.RunScoreBlocks(80);
    return 0;
}
