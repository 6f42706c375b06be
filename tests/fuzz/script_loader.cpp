// The script loader: includes, for-loops, continuations and separators on
// any text. The input is the script, then (after a NUL) the text of the
// include file "inc.kvs" of the test folder, then of "sub\more.kvs".

#include "data/ScriptFile.h"
#include "script/ScriptLoader.h"

#include "FuzzInput.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace kv;

namespace {

// A plain write: the loader only reads, so the atomic replacement (and its flush to disk) buys nothing here.
void putFile(const std::string& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto parts = fuzz::splitParts(fuzz::asText(data, size), 3);
    const std::string& folder = fuzz::scratchFolder();
    std::filesystem::create_directories(folder + "sub");
    putFile(folder + "inc.kvs", parts[1]);
    putFile(folder + "sub/more.kvs", parts[2]);

    script::ScriptLoader loader(folder, "Fuzz");
    std::string decoded = data::ScriptFile::integrityTag("Fuzz") + "\r\n" + std::string(parts[0]);
    script::ScriptLoadOutcome outcome = loader.loadDecoded(decoded);
    if (outcome.ok()) {
        for (const std::string& line : outcome.table.lines())
            if (line.empty() || line.find('\t') != std::string::npos)
                std::abort();  // stored lines are never empty and hold no tabs
    }
    return 0;
}
