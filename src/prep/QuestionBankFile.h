#pragma once

// The question-file reads and writes of the preparation, and the text
// resolution its question filter needs, through the data layer's test folder.

#include "base/Result.h"
#include "data/QuestionRecord.h"

#include <string>
#include <string_view>
#include <vector>

namespace kv::data {
class Scrambler;
}

namespace kv::prep {

class QuestionBankFile {
public:
    // Every whole record of the file; trailing bytes of a cut record are left out.
    // A missing file is an error here: a test without its bank cannot be prepared.
    static base::Result<std::vector<data::QuestionRecord>> readAll(std::string_view path);
    // Replaces the file with `records`, atomically.
    static base::Status writeAll(std::string_view path, const std::vector<data::QuestionRecord>& records);

    // A stored question text as the student sees it ("\\file:", "\\blank:").
    static std::string resolveText(std::string_view folder, const data::Scrambler& scrambler, std::string_view storedText);
};

}
