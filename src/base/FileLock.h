#pragma once

// An exclusive advisory lock on a file (flock). The kernel drops it when the
// process ends in any way, so a lock that is held always belongs to a live
// process, on this machine or, through the file server, on another one.
//
// The lock is on the file the path names when it is taken. A file that is
// replaced by a rename (an atomic write) is a new file under the old name:
// a lock on the old one no longer guards the name. So a lock is only counted
// as held when the path still names the locked file, and a file that is
// replaced whole under its own lock can serve as its own lock: the holder
// renames the new content over it and then releases; whoever was waiting on
// the old file finds it replaced and locks the new one.

#include <chrono>
#include <string>
#include <string_view>

namespace kv::base {

class FileLock {
public:
    enum class Outcome {
        Held,         // this object holds the lock now
        Busy,         // another live process holds it
        Unavailable,  // the file could not be made or opened (a read-only folder), or
                      // its file system keeps no locks: no lock
    };

    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock on `path` without waiting, creating the (empty) file when
    // it is missing. A lock this object already holds is released first.
    Outcome acquire(std::string_view path);
    // The same, trying again while another process holds the lock, for up
    // to `patience`: Busy when it is still held then.
    Outcome acquire(std::string_view path, std::chrono::milliseconds patience);
    bool held() const { return m_fd >= 0; }
    void release();

private:
    int m_fd { -1 };
};

}
