#include "base/FileLock.h"

#include "base/File.h"
#include "base/Path.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace kv::base {

namespace {

// How often a file replaced between the open and the lock is opened again
// before the lock counts as busy: each round means another process changed it.
constexpr int kReplacedRounds = 100;

// Whether `fd` is still the file `path` names.
bool namesLockedFile(int fd, const std::filesystem::path& path)
{
    struct stat held;
    struct stat named;
    if (::fstat(fd, &held) != 0 || ::stat(path.c_str(), &named) != 0)
        return false;
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}

FileLock::~FileLock()
{
    release();
}

FileLock::FileLock(FileLock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
{
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

FileLock::Outcome FileLock::acquire(std::string_view path)
{
    release();
    std::filesystem::path local = localPath(path);
    for (int round = 0; round < kReplacedRounds; ++round) {
        // Creating the file is the only change; the lock itself writes nothing,
        // so a lock file that exists can be locked on a read-only medium too.
        // Where it may be written it is opened for writing, which file servers
        // that keep flock as a lock on the whole file need for an exclusive one.
        (void)createIfMissing(path);
        int fd = ::open(local.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            fd = ::open(local.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return Outcome::Unavailable;
        int result;
        while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (result != 0) {
            int error = errno;
            ::close(fd);
            return error == EWOULDBLOCK ? Outcome::Busy : Outcome::Unavailable;
        }
        // Replaced or deleted between the open and the lock: the lock is on a
        // file that no longer has the name; the name's file is locked afresh.
        if (namesLockedFile(fd, local)) {
            m_fd = fd;
            return Outcome::Held;
        }
        ::flock(fd, LOCK_UN);
        ::close(fd);
    }
    return Outcome::Busy;
}

FileLock::Outcome FileLock::acquire(std::string_view path, std::chrono::milliseconds patience)
{
    // A poll rather than a blocking flock: a blocking one cannot be given a
    // limit, and a file that is replaced while waiting must be opened anew.
    constexpr std::chrono::milliseconds kPause { 20 };
    const auto until = std::chrono::steady_clock::now() + patience;
    while (true) {
        Outcome outcome = acquire(path);
        if (outcome != Outcome::Busy || std::chrono::steady_clock::now() >= until)
            return outcome;
        std::this_thread::sleep_for(kPause);
    }
}

void FileLock::release()
{
    if (m_fd < 0)
        return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

}
