#pragma once

// Reads a test source (YAML) into the records of a test folder.
//
// Top-level keys: "header" (settings under the header's field names, exact or
// snake_case), "questions" (a list), "script" (KVScript text) or
// "script_file" (a file holding it), "files" (more files to copy) and
// "source_folder" (where the named files are found; default the source's own
// folder). Every problem is reported with the file, the line and the field;
// a source with any problem gives no test.

#include "base/Result.h"
#include "pack/PackedTest.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace kv::base {
class Clock;
}

namespace kv::data {
class Scrambler;
}

namespace kv::pack {

class SourceReader {
public:
    // Takes the question records one by one, in order, as they are read.
    using QuestionSink = std::function<void(const data::QuestionRecord&)>;

    SourceReader(const data::Scrambler& scrambler, const base::Clock& clock);

    // Every problem found is one line of the error's message.
    //
    // With a sink the records go to it instead of into the test, while the
    // source holds no problem so far; a sink's records are of no use when
    // the reading fails in the end.
    base::Result<PackedTest> read(const std::filesystem::path& sourcePath, const QuestionSink& sink = {}) const;
    // The same for a source text; `displayName` names it in messages and
    // `folder` is the folder of the source.
    base::Result<PackedTest> readText(std::string_view yaml, std::string_view displayName,
        const std::filesystem::path& folder, const QuestionSink& sink = {}) const;

private:
    const data::Scrambler& m_scrambler;
    const base::Clock& m_clock;
};

}
