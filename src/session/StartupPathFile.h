#pragma once

// KVC.DAT in the program folder (in the configuration folder for an
// installed program or an unwritable folder; see base/ProgramFiles.h): one record of 300 characters holding the
// scrambled full path of the header file of the test used last. A file of
// length 0 means no stored path. The client and the flashcard program share it.
//
// The record is stored by replacing the file (a temporary file beside it,
// flushed, renamed over it), so a crash or a power cut in the middle leaves
// the old path or the new one, and programs starting at the same moment each
// read a whole record. Nothing locks the file; the last store wins.

#include "base/Result.h"

#include <optional>
#include <string>
#include <string_view>

namespace kv::data {
class Scrambler;
}

namespace kv::session {

inline constexpr const char* kStartupPathFileName = "KVC.DAT";
inline constexpr std::size_t kStartupPathRecordLength = 300;

class StartupPathFile {
public:
    StartupPathFile(std::string_view programFolder, const data::Scrambler& scrambler);

    const std::string& path() const { return m_path; }

    // The stored header path when it names a file that can be read; creates
    // an empty file when none exists (as the open does).
    std::optional<std::string> storedHeaderPath() const;
    // Stores `headerPath` as record 1, scrambled and padded to the record length.
    base::Status store(std::string_view headerPath) const;
    // Removes the temporary files of stores whose program died before the
    // rename (only stale ones: another program may be storing now).
    void removeStaleTemporaries() const;

private:
    std::string m_path;
    const data::Scrambler& m_scrambler;
};

}
