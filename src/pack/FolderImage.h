#pragma once

// A test folder as read from disk, for dumping and checking: the header, the
// whole question records, and what did not fit.

#include "data/QuestionRecord.h"
#include "data/TestHeader.h"
#include "data/TestOptions.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kv::pack {

struct FolderImage {
    std::filesystem::path folder;

    bool hasHeaderFile { false };
    std::uint64_t headerFileSize { 0 };
    std::optional<data::TestHeader> header;  // when Test.dat holds at least one whole header

    bool hasQuestionFile { false };
    std::uint64_t questionFileSize { 0 };
    std::vector<data::QuestionRecord> questions;  // the whole records, unless left on disk
    bool questionsLeftOnDisk { false };            // loaded without reading the records of kvqd.dat

    std::optional<std::string> storedScript;  // SCR_ as stored, when present
    std::uint64_t bankRecordsInSession { 0 };  // records of OrigQ.dat: the folder is in session when not 0
    std::uint64_t bankLeftoverBytes { 0 };     // bytes of OrigQ.dat after its last whole record
    std::vector<std::string> workingNamesNotFiles;
    data::TestOptions options;  // TestOptions.ini beside Test.dat  // working-file names that are taken by a folder or other entry
    std::vector<std::string> otherFiles;        // every other file, relative, "/" separators, UTF-8

    // `readQuestions` false leaves the records in kvqd.dat, for a reader that
    // goes through them one at a time (questionFileSize still tells their number).
    static FolderImage load(const std::filesystem::path& folder, bool readQuestions = true);
    // Files that are no part of a test as authored: the records kvpack writes
    // itself, the working files of a session and the network mode's student file.
    static bool isWorkingFile(const std::string& name);
};

}
