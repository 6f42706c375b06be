#pragma once

// Prints a test folder as a test source that builds the same folder again:
// every header setting that differs from what kvpack writes by default, the
// stamps, every question with all its fields, reserved bytes that are not
// blank (as hex), the script without its integrity tag, and the other files.

#include "base/Result.h"
#include "pack/FolderImage.h"

#include <ostream>
#include <string>

namespace kv::base {
class Clock;
}

namespace kv::data {
class Scrambler;
}

namespace kv::pack {

class FolderDumper {
public:
    // Fails when the folder has no whole header or its question file is not whole records.
    static base::Result<std::string> dump(const FolderImage& image, const data::Scrambler& scrambler, const base::Clock& clock);
    // The same printed to `out` as it is made, one question after the other;
    // the records of an image that left them on disk are read as they are
    // printed. A folder that cannot be printed fails before anything is
    // printed; a question file that cannot be read to its end fails after
    // the questions before.
    static base::Status dump(const FolderImage& image, const data::Scrambler& scrambler, const base::Clock& clock, std::ostream& out);
};

}
