#include "base/FileReader.h"

#include "base/Path.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

namespace kv::base {

FileReader::~FileReader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

Status FileReader::open(std::string_view path)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_path = path;
    m_fd = ::open(localPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return Status::failure(fmt::format("Cannot open {}: {}", path, std::strerror(errno)));
    return {};
}

Status FileReader::read(std::uint64_t offset, std::string& into) const
{
    if (m_fd < 0)
        return Status::failure(fmt::format("Cannot read {}: the file is not open", m_path));
    std::size_t done = 0;
    while (done < into.size()) {
        ssize_t n = ::pread(m_fd, into.data() + done, into.size() - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Status::failure(fmt::format("Cannot read {}: {}", m_path, std::strerror(errno)));
        }
        if (n == 0)
            return Status::failure(fmt::format("Cannot read {}: the file ends before byte {}", m_path, offset + into.size()));
        done += static_cast<std::size_t>(n);
    }
    return {};
}

}
