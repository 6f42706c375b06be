#pragma once

// Names of folders' entries matched without regard to case, from a listing of
// each folder that is kept while the folder stays as it was.
//
// A folder's modification time changes whenever an entry is added, removed or
// renamed in it, so a listing taken while the folder has one modification
// time holds for as long as it keeps that time. A file rewritten in place
// keeps its name and its folder's time, and its name is all a listing holds.
// File systems stamp times from a clock that moves in steps (the kernel's
// tick, or whole seconds or two-second steps on some volumes), so a change
// made just after a listing may carry the very time the listing saw; a
// listing is therefore trusted only when the folder's time was already
// older than that step when the listing began, and a folder changed just now
// is listed again on every lookup.

#include <filesystem>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unordered_map>

namespace kv::base {

class FolderNames {
public:
    // The names seen by every lookup of the process.
    static FolderNames& shared();

    // The entry of `folder` whose name, as system text, equals `name` without
    // regard to case (the first in listing order); nullopt when there is none
    // or the folder cannot be read. `status` is the folder's stat when the
    // caller has just taken it. An empty `folder` is the current folder.
    std::optional<std::filesystem::path> find(const std::filesystem::path& folder, std::string_view name,
                                              const struct stat* status = nullptr);

    // Whether what is seen of a folder whose stat is `status` at the time
    // `now` (CLOCK_REALTIME) holds for as long as the folder keeps that
    // modification time: the time was already older than its clock's step.
    static bool settled(const struct stat& status, const timespec& now);

private:
    struct Listing {
        dev_t device {};
        ino_t inode {};
        timespec modified {};
        // Lower-cased system text -> the first entry's file name on disk.
        std::unordered_map<std::string, std::filesystem::path> names;
    };

    // The folder's listing read now, `whole` telling whether it was read to
    // its end; nullopt when the folder cannot be opened.
    static std::optional<Listing> read(const std::filesystem::path& folder, const struct stat& status, bool& whole);

    std::mutex m_mutex;
    // The most recently used listings first; a few folders are kept.
    std::list<std::pair<std::string, Listing>> m_listings;
};

}
