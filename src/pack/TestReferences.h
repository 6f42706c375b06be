#pragma once

// The files that a test's records and script name, and how such names are
// found inside a folder.

#include "data/QuestionRecord.h"
#include "data/TestHeader.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::data {
class Scrambler;
}

namespace kv::pack {

struct FileReference {
    std::string name;   // as the test names it (Windows-1252, "\" or "/")
    std::string where;  // who names it: "question 3 (id Q3), field Exhibit", "header, field LogoImage", ...
};

class TestReferences {
public:
    // The file named by a "\\file:" text, or nothing when the text is no such reference.
    static std::optional<std::string> textFileOf(std::string_view text);
    // The names of the "#INCLUDE " directives of a script text, in order.
    static std::vector<std::string> includesOf(std::string_view script);

    // Every file that the header and the questions name.
    static std::vector<FileReference> ofRecords(const data::TestHeader& header,
        const std::vector<data::QuestionRecord>& questions, const data::Scrambler& scrambler);

    // A name of the test (relative, "\" or "/") found below `folder`, each part
    // matched without regard to case; the exact name when nothing matches.
    static std::filesystem::path resolve(const std::filesystem::path& folder, std::string_view name);
    // True when `name` is relative and stays inside its folder (no "..", no drive).
    static bool staysInside(std::string_view name);
    // The name as a relative path inside a test folder ("\" becomes "/"), in UTF-8.
    static std::string folderName(std::string_view name);

    static std::string describeQuestion(int number, const data::QuestionRecord& question, const data::Scrambler& scrambler);
};

}
