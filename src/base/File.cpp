#include "base/File.h"

#include "base/Path.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <random>
#include <climits>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace kv::base {

namespace fs = std::filesystem;

namespace {

int g_changesLeft = -1;

// Counts one change of the file system; false when fault injection says the process is gone.
bool mayChange()
{
    if (g_changesLeft < 0)
        return true;
    if (g_changesLeft == 0)
        return false;
    --g_changesLeft;
    return true;
}

Status crashed(std::string_view path)
{
    return Status::failure(fmt::format("{}: interrupted (simulated failure)", path));
}

Status systemError(std::string_view action, std::string_view path, int error)
{
    return Status::failure(fmt::format("Cannot {} {}: {}", action, path, std::strerror(error)));
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) { }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    int release()
    {
        int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd { -1 };
};

bool writeAll(int fd, std::string_view bytes, std::uint64_t offset)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void syncFolder(const fs::path& file)
{
    fs::path folder = file.parent_path();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Renames the finished temporary file over `target` and makes the rename
// last; when the rename fails the temporary file goes.
Status moveIntoPlace(const fs::path& temporary, const fs::path& target, std::string_view path)
{
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        return systemError("write", path, error);
    }
    syncFolder(target);
    return {};
}

std::string temporaryName(const fs::path& target)
{
    static std::mt19937_64 generator { std::random_device {}() };
    return fmt::format("{}.tmp-{:x}", target.filename().string(), generator());
}

}

bool fileExists(std::string_view path)
{
    std::error_code ec;
    return fs::is_regular_file(localPath(path), ec);
}

bool folderExists(std::string_view path)
{
    std::error_code ec;
    return fs::is_directory(localPath(path), ec);
}

Result<std::uint64_t> fileSize(std::string_view path)
{
    struct stat info;
    fs::path local = localPath(path);
    if (::stat(local.c_str(), &info) != 0)
        return Error { systemError("read", path, errno).message() };
    if (!S_ISREG(info.st_mode))
        return Error { fmt::format("Cannot read {}: not a file", path) };
    return static_cast<std::uint64_t>(info.st_size);
}

Result<std::string> readFile(std::string_view path)
{
    fs::path local = localPath(path);
    FileDescriptor fd(::open(local.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return Error { systemError("open", path, errno).message() };
    struct stat info;
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return Error { fmt::format("Cannot read {}: not a file", path) };
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (true) {
        char extra[4096];
        bool full = done == bytes.size();
        // Once the expected length is read, look for more in a small buffer:
        // the file may have grown since fstat, and growing the big one would copy it.
        ssize_t n = full ? ::read(fd.get(), extra, sizeof extra) : ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Error { systemError("read", path, errno).message() };
        }
        if (n == 0)
            break;
        if (full)
            bytes.append(extra, static_cast<std::size_t>(n));
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

Result<std::string> readFileRange(std::string_view path, std::uint64_t offset, std::size_t size)
{
    fs::path local = localPath(path);
    FileDescriptor fd(::open(local.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return Error { systemError("open", path, errno).message() };
    std::string bytes(size, '\0');
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(fd.get(), bytes.data() + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Error { systemError("read", path, errno).message() };
        }
        if (n == 0)
            return Error { fmt::format("Cannot read {}: the file ends before byte {}", path, offset + size) };
        done += static_cast<std::size_t>(n);
    }
    return bytes;
}

Status readFilePieces(std::string_view path, std::uint64_t offset, std::uint64_t size, std::size_t piece,
                      const std::function<Status(std::string_view)>& take)
{
    fs::path local = localPath(path);
    FileDescriptor fd(::open(local.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return systemError("open", path, errno);
    std::string buffer(static_cast<std::size_t>(std::min<std::uint64_t>(piece, size)), '\0');
    std::uint64_t done = 0;
    while (done < size) {
        std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), size - done));
        std::size_t filled = 0;
        while (filled < want) {
            ssize_t n = ::pread(fd.get(), buffer.data() + filled, want - filled, static_cast<off_t>(offset + done + filled));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return systemError("read", path, errno);
            }
            if (n == 0)
                return Status::failure(fmt::format("Cannot read {}: the file ends before byte {}", path, offset + size));
            filled += static_cast<std::size_t>(n);
        }
        if (Status taken = take(std::string_view(buffer.data(), want)); !taken)
            return taken;
        done += want;
    }
    return {};
}

bool isTemporaryName(std::string_view name)
{
    static constexpr std::string_view kMark = ".tmp-";
    std::size_t mark = name.rfind(kMark);
    if (mark == std::string_view::npos || mark == 0)
        return false;
    std::string_view digits = name.substr(mark + kMark.size());
    if (digits.empty() || digits.size() > 16)
        return false;
    for (char c : digits)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

Status writeFileAtomic(std::string_view path, std::string_view bytes)
{
    return writeFileAtomic(path, std::span<const std::string_view>(&bytes, 1));
}

Status writeFileAtomic(std::string_view path, std::span<const std::string_view> pieces)
{
    AtomicFileWriter writer(path);
    if (Status begun = writer.begin(); !begun)
        return begun;
    for (std::string_view piece : pieces) {
        if (Status appended = writer.append(piece); !appended)
            return appended;
    }
    return writer.commit();
}

AtomicFileWriter::AtomicFileWriter(std::string_view path)
    : m_path(path)
{
    fs::path target = localPath(path);
    m_target = target.string();
    m_temporary = (target.parent_path() / temporaryName(target)).string();
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_temporary.c_str());
    }
}

Status AtomicFileWriter::failed(int error)
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        ::unlink(m_temporary.c_str());
    }
    return systemError("write", m_path, error);
}

Status AtomicFileWriter::begin()
{
    if (!mayChange())
        return crashed(m_path);
    m_fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (m_fd < 0)
        return systemError("write", m_path, errno);
    return {};
}

Status AtomicFileWriter::flush()
{
    if (m_gathered.empty())
        return {};
    if (!writeAll(m_fd, m_gathered, m_written))
        return failed(errno);
    m_written += m_gathered.size();
    m_gathered.clear();
    return {};
}

Status AtomicFileWriter::append(std::string_view bytes)
{
    constexpr std::size_t kGather = 1 << 20;
    if (m_fd < 0)
        return Status::failure(fmt::format("Cannot write {}: the file is not open", m_path));
    if (m_gathered.size() + bytes.size() > kGather) {
        if (Status flushed = flush(); !flushed)
            return flushed;
    }
    if (bytes.size() >= kGather) {
        if (!writeAll(m_fd, bytes, m_written))
            return failed(errno);
        m_written += bytes.size();
        return {};
    }
    if (m_gathered.capacity() < kGather)
        m_gathered.reserve(kGather);
    m_gathered.append(bytes);
    return {};
}

Status AtomicFileWriter::appendBatch(std::span<const std::string_view> pieces)
{
    if (m_fd < 0)
        return Status::failure(fmt::format("Cannot write {}: the file is not open", m_path));
    if (Status flushed = flush(); !flushed)
        return flushed;
    const std::uint64_t start = m_written;
    std::vector<iovec> vectors;
    std::size_t first = 0;
    std::size_t skip = 0;  // bytes of pieces[first] already written
    while (first < pieces.size()) {
        if (skip == pieces[first].size()) {
            ++first;
            skip = 0;
            continue;
        }
        vectors.clear();
        for (std::size_t i = first; i < pieces.size() && vectors.size() < IOV_MAX; ++i) {
            const std::size_t from = i == first ? skip : 0;
            vectors.push_back({ const_cast<char*>(pieces[i].data() + from), pieces[i].size() - from });
        }
        ssize_t n = ::pwritev(m_fd, vectors.data(), static_cast<int>(vectors.size()), static_cast<off_t>(m_written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return failed(errno);
        }
        m_written += static_cast<std::uint64_t>(n);
        for (std::size_t left = static_cast<std::size_t>(n); left > 0;) {
            const std::size_t step = std::min(left, pieces[first].size() - skip);
            skip += step;
            left -= step;
            if (skip == pieces[first].size()) {
                ++first;
                skip = 0;
            }
        }
    }
    // Only starts the writing: the flush in commit() is what makes it durable.
    if (m_written > start)
        (void)::sync_file_range(m_fd, static_cast<off_t>(start), static_cast<off_t>(m_written - start),
                                SYNC_FILE_RANGE_WRITE);
    return {};
}

Status AtomicFileWriter::commit()
{
    if (m_fd < 0)
        return Status::failure(fmt::format("Cannot write {}: the file is not open", m_path));
    if (Status flushed = flush(); !flushed)
        return flushed;
    if (::fsync(m_fd) != 0)
        return failed(errno);
    // Keep the permissions of the file being replaced.
    struct stat old;
    if (::stat(m_target.c_str(), &old) == 0)
        ::fchmod(m_fd, old.st_mode & 07777);
    ::close(m_fd);
    m_fd = -1;
    // A process that dies here leaves its temporary file: so does the simulated death.
    if (!mayChange())
        return crashed(m_path);
    return moveIntoPlace(m_temporary, m_target, m_path);
}

namespace {

// Writes `bytes` at `offset` of the file (created when missing) as one counted
// change, then lets `finish` settle the open file (flush it, cut it to length).
template<typename Finish>
Status writeInPlace(std::string_view path, std::uint64_t offset, std::string_view bytes, Finish finish)
{
    if (!mayChange())
        return crashed(path);
    fs::path local = localPath(path);
    FileDescriptor fd(::open(local.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    if (fd.get() < 0)
        return systemError("write", path, errno);
    if (!writeAll(fd.get(), bytes, offset) || !finish(fd.get()))
        return systemError("write", path, errno);
    return {};
}

}

Status writeFileRange(std::string_view path, std::uint64_t offset, std::string_view bytes)
{
    return writeInPlace(path, offset, bytes, [](int fd) { return ::fsync(fd) == 0; });
}

Status overwriteFile(std::string_view path, std::string_view bytes)
{
    return writeInPlace(path, 0, bytes,
                        [&](int fd) { return ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0; });
}

Status copyFile(std::string_view from, std::string_view to)
{
    Result<std::string> bytes = readFile(from);
    if (!bytes)
        return bytes.status();
    return writeFileAtomic(to, *bytes);
}

Status keepFileAs(std::string_view from, std::string_view to)
{
    fs::path source = localPath(from);
    fs::path target = localPath(to);
    fs::path temporary = target.parent_path() / temporaryName(target);
    if (::link(source.c_str(), temporary.c_str()) != 0) {
        int error = errno;
        // File systems without links, and links across mounts, get a copy.
        if (error == EPERM || error == EXDEV || error == ENOTSUP || error == EOPNOTSUPP || error == EMLINK
            || error == ENOSYS)
            return copyFile(from, to);
        return systemError("write", to, error);
    }
    // Two changes, the second name and the rename, as a copy counts them.
    if (!mayChange() || !mayChange()) {
        ::unlink(temporary.c_str());
        return crashed(to);
    }
    return moveIntoPlace(temporary, target, to);
}

Status renameFile(std::string_view from, std::string_view to)
{
    fs::path source = localPath(from);
    fs::path target = localPath(to);
    if (!mayChange())
        return crashed(to);
    if (::rename(source.c_str(), target.c_str()) != 0)
        return systemError("rename", from, errno);
    // Two names of one file (see keepFileAs): rename leaves both; the move
    // is complete once the old name is gone.
    struct stat moved, left;
    if (source != target && ::stat(target.c_str(), &moved) == 0 && ::lstat(source.c_str(), &left) == 0
        && moved.st_dev == left.st_dev && moved.st_ino == left.st_ino && left.st_nlink > 1
        && ::unlink(source.c_str()) != 0)
        return systemError("rename", from, errno);
    syncFolder(target);
    return {};
}

Status removeFile(std::string_view path)
{
    fs::path local = localPath(path);
    if (!mayChange())
        return crashed(path);
    if (::unlink(local.c_str()) != 0)
        return systemError("delete", path, errno);
    syncFolder(local);
    return {};
}

Status createIfMissing(std::string_view path)
{
    fs::path local = localPath(path);
    std::error_code ec;
    if (fs::exists(local, ec))
        return {};
    if (!mayChange())
        return crashed(path);
    FileDescriptor fd(::open(local.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    if (fd.get() < 0)
        return systemError("create", path, errno);
    return {};
}

Status createFolder(std::string_view path)
{
    std::error_code ec;
    fs::path local = localPath(path);
    if (fs::is_directory(local, ec))
        return {};
    if (!mayChange())
        return crashed(path);
    fs::create_directories(local, ec);
    if (ec)
        return Status::failure(fmt::format("Cannot create the folder {}: {}", path, ec.message()));
    return {};
}

Status beginFileChange(std::string_view path)
{
    return mayChange() ? Status() : crashed(path);
}

void failFileChangesAfter(int count)
{
    g_changesLeft = count;
}

}
