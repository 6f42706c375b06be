#pragma once

// The running score history "scorelog.htm" in the launcher's base folder:
// an opening line, then one HTML table per test-mode run with the points
// the session log of the run's folder gives, against the test's passing
// score. The file is never closed with an end tag, so entries simply append.
//
// Launchers on one shared folder add to the same history. An entry is added
// by reading the whole file and replacing it atomically, under an exclusive
// lock on the history itself (see base/FileLock.h), so that two launchers
// finishing at once each add theirs rather than one replacing the other's.

#include "base/Result.h"

#include <chrono>
#include <string>
#include <string_view>

namespace kv::base {
class Clock;
}

namespace kv::data {
class Scrambler;
}

namespace kv::launcher {

inline constexpr const char* kScoreHistoryFileName = "scorelog.htm";
inline constexpr const char* kScoreHistoryOpening = "<html><head><title>Score Record</title></head>";
// How long an append or a deletion waits for another launcher's append: far
// longer than one takes, even of a long history on a slow share.
inline constexpr std::chrono::milliseconds kScoreHistoryPatience { 10000 };

struct RunScore {
    std::string scoreText { "0" };
    std::string passingText { "0" };
    int scorePercent { 0 };
    int passingPercent { 0 };
    bool operator==(const RunScore&) const = default;
};

class ScoreHistory {
public:
    // `baseFolder` ends with a separator; `reader` decodes the test headers.
    ScoreHistory(std::string baseFolder, const data::Scrambler& reader, const base::Clock& clock,
                 std::chrono::milliseconds patience = kScoreHistoryPatience);

    std::string path() const;

    // The score of the run in `folder` (a path): its "student.log", or ".log"
    // when that holds no record; no record at all gives score 0.
    RunScore scoreOf(std::string_view folder) const;

    // Appends the entry of a run in `folder` (relative to the base folder,
    // "\play\" or "\3\"), with the details text (HTML) and the test's name.
    // Fails, changing nothing, when the history cannot be read or written,
    // or when another launcher keeps it locked beyond the patience.
    base::Status AppendScoreHistory(std::string_view folder, std::string_view details, std::string_view testName) const;

    // Deletes the history (after an append in progress); a missing one is no error.
    void remove() const;

    // Removes the temporary files that an append stopped half way left
    // beside the history (only stale ones: another launcher on the same
    // folder may be appending now; see base/StaleTemporaries.h).
    void removeStaleTemporaries() const;

    // The entry for one run (the fixed template with its fields filled in).
    static std::string entry(std::string_view testName, std::string_view date, std::string_view details,
                             const RunScore& score);

private:
    std::string m_base;
    const data::Scrambler* m_reader;
    const base::Clock* m_clock;
    std::chrono::milliseconds m_patience;
};

}
