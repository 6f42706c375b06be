#pragma once

// Files known to be absent while their folder stays as it was: a file
// looked for again and again that is not there (a sound the test folder
// does not hold, asked for at every Next) is then ruled out with one look at
// its folder instead of a walk of its path and a look at the file.
//
// A name is added to or removed from a folder only with a change of the
// folder's modification time, so an absence seen while the folder had one
// settled time (see FolderNames::settled) holds while it keeps that time.
// Only the absence of any entry is remembered: a name that is there but is
// not a file (a link whose target may come and go) is looked at each time.

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>

namespace kv::base {

class AbsentFiles {
public:
    // The files ruled out by every lookup of the process.
    static AbsentFiles& shared();

    // For `path` (as test content writes it) noted absent by `note` and its
    // folder unchanged since: the text `note` was given with it. Nullopt
    // when it may be there (not noted, or its folder changed).
    std::optional<std::string> find(std::string_view path);
    // `path` resolved to `local` (localPath); when no entry of that name is
    // there and its folder has settled, `path` is remembered as absent,
    // with `text`.
    void note(std::string_view path, const std::filesystem::path& local, std::string text);

private:
    struct Absence {
        std::string folder;  // the local folder looked at
        dev_t device {};
        ino_t inode {};
        timespec modified {};
        std::string text;
    };

    std::mutex m_mutex;
    std::unordered_map<std::string, Absence> m_absent;
};

}
