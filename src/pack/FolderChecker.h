#pragma once

// Looks through a test folder for every problem that would keep it from
// being delivered as written: files that are not whole records, fields that
// do not decode, values outside what the programs accept, a script without
// this test's tag, and files that the test names but the folder lacks.

#include "pack/FolderImage.h"

#include <string>
#include <vector>

namespace kv::data {
class Scrambler;
}

namespace kv::pack {

class FolderChecker {
public:
    // One line per problem, each naming the file, the record and the field; empty when clean.
    static std::vector<std::string> check(const FolderImage& image, const data::Scrambler& scrambler);

    // Why the client would refuse to load the script of the test folder `folder`
    // (more lines than its script table holds, includes that never end, ...),
    // as the client words it; empty when it loads. A wrong integrity tag or a missing
    // include file is not judged here (the checker names those by file).
    static std::string scriptLoadProblem(const std::string& folder, std::string_view decoded, std::string_view testName);

    // Why a stored scrambled value does not decode; empty when it does (or is empty).
    static std::string scrambledValueProblem(std::string_view stored);
};

}
