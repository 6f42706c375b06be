#include "base/FileReader.h"

#include "base/Path.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <algorithm>
#include <climits>
#include <fmt/format.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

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
    return read(offset, std::span<char>(into.data(), into.size()));
}

Status FileReader::read(std::uint64_t offset, std::span<char> into) const
{
    const std::span<char> pieces[] = { into };
    return read(offset, pieces);
}

Status FileReader::read(std::uint64_t offset, std::span<const std::span<char>> pieces) const
{
    if (m_fd < 0)
        return Status::failure(fmt::format("Cannot read {}: the file is not open", m_path));
    std::uint64_t total = 0;
    for (const std::span<char>& piece : pieces)
        total += piece.size();
    // The pieces not yet filled, the first of them from `skip` on; a short
    // read goes on where it stopped.
    std::vector<iovec> vectors;
    std::size_t first = 0;
    std::size_t skip = 0;
    std::uint64_t done = 0;
    while (done < total) {
        while (first < pieces.size() && skip == pieces[first].size()) {
            ++first;
            skip = 0;
        }
        vectors.clear();
        for (std::size_t i = first; i < pieces.size() && vectors.size() < IOV_MAX; ++i) {
            const std::size_t from = i == first ? skip : 0;
            vectors.push_back({ pieces[i].data() + from, pieces[i].size() - from });
        }
        ssize_t n = ::preadv(m_fd, vectors.data(), static_cast<int>(vectors.size()), static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Status::failure(fmt::format("Cannot read {}: {}", m_path, std::strerror(errno)));
        }
        if (n == 0)
            return Status::failure(fmt::format("Cannot read {}: the file ends before byte {}", m_path, offset + total));
        done += static_cast<std::uint64_t>(n);
        for (std::size_t left = static_cast<std::size_t>(n); left > 0;) {
            const std::size_t step = std::min(left, pieces[first].size() - skip);
            skip += step;
            left -= step;
            if (skip == pieces[first].size() && left > 0) {
                ++first;
                skip = 0;
            }
        }
    }
    return {};
}

}
