#include "base/FileLock.h"

#include "base/File.h"
#include "base/Path.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace kv::base {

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
    // Creating the file is the only change; the lock itself writes nothing,
    // so a lock file that exists can be locked on a read-only medium too.
    (void)createIfMissing(path);
    std::filesystem::path local = localPath(path);
    int fd = ::open(local.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Outcome::Unavailable;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        if (error == EINTR)
            continue;
        ::close(fd);
        return error == EWOULDBLOCK ? Outcome::Busy : Outcome::Unavailable;
    }
    m_fd = fd;
    return Outcome::Held;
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
