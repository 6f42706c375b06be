#pragma once

// An exclusive advisory lock on a file (flock). The kernel drops it when the
// process ends in any way, so a lock that is held always belongs to a live
// process, on this machine or, through the file server, on another one.

#include <string>
#include <string_view>

namespace kv::base {

class FileLock {
public:
    enum class Outcome {
        Held,         // this object holds the lock now
        Busy,         // another live process holds it
        Unavailable,  // the file could not be made or opened (a read-only folder): no lock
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
    bool held() const { return m_fd >= 0; }
    void release();

private:
    int m_fd { -1 };
};

}
