#include "base/InPlaceFile.h"

#include "base/File.h"
#include "base/Path.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <utility>

namespace kv::base {

namespace {

Status writeError(std::string_view path, int error)
{
    return Status::failure(fmt::format("Cannot write {}: {}", path, std::strerror(error)));
}

}

InPlaceFile::InPlaceFile(std::string_view path)
    : m_path(path)
    , m_local(localPath(path).string())
{
}

InPlaceFile::~InPlaceFile()
{
    close();
}

InPlaceFile::InPlaceFile(InPlaceFile&& other) noexcept
{
    *this = std::move(other);
}

InPlaceFile& InPlaceFile::operator=(InPlaceFile&& other) noexcept
{
    if (this != &other) {
        close();
        m_path = std::move(other.m_path);
        m_local = std::move(other.m_local);
        m_fd = std::exchange(other.m_fd, -1);
        m_size = other.m_size;
    }
    return *this;
}

void InPlaceFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

Status InPlaceFile::open()
{
    close();
    m_fd = ::open(m_local.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0)
        return writeError(m_path, errno);
    struct stat info;
    if (::fstat(m_fd, &info) != 0) {
        int error = errno;
        close();
        return writeError(m_path, error);
    }
    m_size = static_cast<std::uint64_t>(info.st_size);
    return {};
}

// Whether the open file still has a name: one deleted meanwhile (a journal
// removed) must not take the writes meant for its name. Asked of the open
// file, so no path is walked again, and for the link count alone: a full
// stat also asks for the file's times, and a file whose times were asked for
// gets a fresh modification time stamped (its inode written) at every
// write after, which costs a step about as much as the write itself.
bool InPlaceFile::stillNamed() const
{
    struct statx info {};
    if (::statx(m_fd, "", AT_EMPTY_PATH, STATX_NLINK, &info) == 0 && (info.stx_mask & STATX_NLINK) != 0)
        return info.stx_nlink > 0;
    struct stat whole;
    return ::fstat(m_fd, &whole) == 0 && whole.st_nlink > 0;
}

Status InPlaceFile::overwrite(std::string_view bytes)
{
    if (Status change = beginFileChange(m_path); !change)
        return change;
    if (m_fd < 0 || !stillNamed()) {
        if (Status opened = open(); !opened)
            return opened;
    }
    if (Status written = writeAll(0, bytes); !written)
        return written;
    if (bytes.size() < m_size && ::ftruncate(m_fd, static_cast<off_t>(bytes.size())) != 0) {
        int error = errno;
        close();
        return writeError(m_path, error);
    }
    m_size = bytes.size();
    return {};
}

Status InPlaceFile::writeAt(std::uint64_t offset, std::string_view bytes)
{
    if (Status change = beginFileChange(m_path); !change)
        return change;
    if (m_fd < 0 || !stillNamed())
        return Status::failure(fmt::format("Cannot write {}: the file is not open", m_path));
    if (Status written = writeAll(offset, bytes); !written)
        return written;
    m_size = std::max<std::uint64_t>(m_size, offset + bytes.size());
    return {};
}

Status InPlaceFile::writeAll(std::uint64_t offset, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::pwrite(m_fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int error = errno;
            close();  // the length is not known any more: the next write opens afresh
            return writeError(m_path, error);
        }
        done += static_cast<std::size_t>(n);
    }
    return {};
}

}
