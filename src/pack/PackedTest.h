#pragma once

// A test as kvpack writes it into a test folder: the header, the question
// records in order, the script and the other files, all checked and ready.

#include "data/QuestionRecord.h"
#include "data/TestHeader.h"

#include <string>
#include <vector>

namespace kv::pack {

struct PackedFile {
    std::string name;   // relative path inside the test folder, "/" separators, UTF-8
    std::string bytes;  // the content as it is written
};

struct PackedTest {
    data::TestHeader header;
    std::vector<data::QuestionRecord> questions;
    std::string script;  // Windows-1252, CR LF line ends, without the integrity tag
    std::vector<PackedFile> files;
};

}
