#pragma once

// Writes a packed test as a test folder: Test.dat, kvqd.dat, SCR_ (the script
// with this test's integrity tag, encoded) and the other files.
//
// The folder is written beside its final place under a temporary name and
// renamed into place only when every file is written, so a failure leaves
// whatever was there before; what an interrupted write leaves beside the
// folder is cleared (or put back) by the next write. An existing folder is replaced only when it is
// empty or is a test folder (holds Test.dat), never any other folder.

#include "base/Result.h"
#include "pack/PackedTest.h"

#include <filesystem>

namespace kv::data {
class Scrambler;
}

namespace kv::pack {

class FolderWriter {
public:
    static base::Status write(const PackedTest& test, const std::filesystem::path& folder, const data::Scrambler& scrambler);
};

}
