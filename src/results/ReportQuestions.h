#pragma once

// Reads the working question file of a test folder into the plain questions
// the report builders take: every record decoded, its question text and
// explanation resolved.

#include "results/ReportBuilders.h"

#include <vector>

namespace kv::data {
class Scrambler;
class TestFolder;
}

namespace kv::results {

class ReportQuestions {
public:
    // Question n at n - 1; a record that cannot be read counts as an empty one.
    static std::vector<ReportedQuestion> read(const data::TestFolder& folder, const data::Scrambler& scrambler);
};

}
