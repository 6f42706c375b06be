#include "pack/FolderWriter.h"

#include "base/File.h"
#include "base/FileLock.h"
#include "base/Vb.h"
#include "data/ScriptFile.h"
#include "data/Scrambler.h"
#include "data/TestFolder.h"
#include "pack/FolderChecker.h"
#include "pack/TestReferences.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace kv::pack {

namespace fs = std::filesystem;

namespace {

// Whether a client runs a session in `folder` now: it holds the session lock
// there (the kernel drops it when the client ends in any way).
bool sessionRunsIn(const fs::path& folder)
{
    const fs::path lock = folder / data::kLockFileName;
    std::error_code ec;
    if (!fs::is_regular_file(lock, ec))
        return false;
    base::FileLock probe;
    return probe.acquire(lock.string()) == base::FileLock::Outcome::Busy;
}

base::Status sessionRunning(const fs::path& folder)
{
    return base::Status::failure(fmt::format(
        "{} is in use: a client is running a session in it, which replacing it would lose; build again when the "
        "session has ended", folder.string()));
}

// The size of each write of kvqd.dat.
constexpr std::size_t kBankChunk = 256 * 1024;

// "cannot write PATH" with the system's reason for the write that failed
// (a full disk, a file too large), when a stream's last call left one.
base::Status cannotWrite(const fs::path& path, int error)
{
    if (error == 0)
        return base::Status::failure(fmt::format("cannot write {}", path.string()));
    return base::Status::failure(fmt::format("cannot write {}: {}", path.string(), std::strerror(error)));
}

// Writes the file from its pieces, one after the other (a bank is written
// record after record, never put together in memory first).
base::Status writeWhole(const fs::path& path, const std::vector<std::string_view>& pieces)
{
    std::error_code ec;
    if (!fs::is_directory(path.parent_path(), ec)) {
        if (base::Status allowed = base::beginFileChange(path.parent_path().string()); !allowed)
            return allowed;
        fs::create_directories(path.parent_path(), ec);
    }
    if (base::Status allowed = base::beginFileChange(path.string()); !allowed)
        return allowed;
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (std::string_view bytes : pieces)
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out)
        return cannotWrite(path, errno);
    return {};
}

// Renames, moves and removals of whole folders, each counted as one change.
base::Status moveFolder(const fs::path& from, const fs::path& to)
{
    if (base::Status allowed = base::beginFileChange(to.string()); !allowed)
        return allowed;
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec)
        return base::Status::failure(fmt::format("cannot rename {} to {}: {}", from.string(), to.string(), ec.message()));
    return {};
}

base::Status removeFolder(const fs::path& folder)
{
    if (base::Status allowed = base::beginFileChange(folder.string()); !allowed)
        return allowed;
    std::error_code ec;
    fs::remove_all(folder, ec);
    return {};
}

// Swaps two folders in one step where the file system can (the new test
// takes the old one's place and the old one stands under the new one's
// name); false where it cannot, and then nothing was changed.
bool exchangeFolders(const fs::path& a, const fs::path& b)
{
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

// What an interrupted write leaves beside `folder`: the new folder being
// written, or the old one moved aside. When the folder itself is missing
// (a stop between the two renames of a file system that cannot swap), the
// old one is put back; everything else left over goes.
base::Status clearLeftovers(const fs::path& folder)
{
    std::error_code ec;
    const fs::path parent = folder.parent_path().empty() ? fs::path(".") : folder.parent_path();
    const std::string name = folder.filename().string();
    std::vector<fs::path> news, olds;
    for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (entry.starts_with(name + ".kvpack-new-"))
            news.push_back(it->path());
        else if (entry.starts_with(name + ".kvpack-old-"))
            olds.push_back(it->path());
    }
    if (!fs::exists(fs::symlink_status(folder, ec)) && olds.size() == 1) {
        if (base::Status back = moveFolder(olds.front(), folder); !back)
            return back;
        olds.clear();
    }
    for (const auto& list : { news, olds })
        for (const fs::path& leftover : list)
            if (base::Status removed = removeFolder(leftover); !removed)
                return removed;
    return {};
}

bool mayReplace(const fs::path& folder)
{
    std::error_code ec;
    if (fs::is_empty(folder, ec))
        return true;
    return fs::is_regular_file(TestReferences::resolve(folder, "Test.dat"), ec);
}

}

FolderWriter::FolderWriter(fs::path target, const data::Scrambler& scrambler)
    : m_folder(std::move(target))
    , m_scrambler(scrambler)
{
    if (m_folder.filename().empty())
        m_folder = m_folder.parent_path();  // "OUT/" names the folder OUT
}

FolderWriter::~FolderWriter()
{
    abandon();
}

base::Status FolderWriter::failed(base::Status status)
{
    abandon();
    m_failure = status;
    return status;
}

void FolderWriter::abandon()
{
    if (!m_begun)
        return;
    m_begun = false;
    stopBankThread();
    m_bankFailed = false;
    m_pending = std::string();
    m_writing = std::string();
    if (m_questions.is_open())
        m_questions.close();
    if (!m_staging.empty())
        (void)removeFolder(m_staging);
    m_staging.clear();
    // The folders made for the place go too, as long as nothing else was put in them.
    if (!m_createdParent.empty()) {
        std::error_code ec;
        for (fs::path at = m_folder.parent_path(); !at.empty(); at = at.parent_path()) {
            if (!fs::remove(at, ec) || at == m_createdParent)
                break;
        }
       
    }
}

// Checks the place, clears what an interrupted write left there and makes
// the folder that is written beside it.
base::Status FolderWriter::begin()
{
    m_begun = true;
    const fs::path& folder = m_folder;
    std::error_code ec;
    bool exists = fs::exists(fs::symlink_status(folder, ec));
    if (exists && !fs::is_directory(folder, ec))
        return failed(base::Status::failure(fmt::format("{} exists and is not a folder", folder.string())));
    if (exists && !mayReplace(folder))
        return failed(base::Status::failure(
            fmt::format("{} exists and is not a test folder; kvpack replaces only test folders and empty folders", folder.string())));
    if (exists && sessionRunsIn(folder))
        return failed(sessionRunning(folder));
    if (!folder.parent_path().empty() && !fs::is_directory(folder.parent_path(), ec)) {
        fs::path outermost = folder.parent_path();
        while (!outermost.parent_path().empty() && outermost.parent_path() != outermost
               && !fs::exists(fs::symlink_status(outermost.parent_path(), ec)))
            outermost = outermost.parent_path();
        if (base::Status allowed = base::beginFileChange(folder.parent_path().string()); !allowed)
            return failed(allowed);
        fs::create_directories(folder.parent_path(), ec);
        if (ec)
            return failed(base::Status::failure(fmt::format("cannot create {}: {}", folder.parent_path().string(), ec.message())));
        m_createdParent = outermost;
    }
    if (base::Status cleared = clearLeftovers(folder); !cleared)
        return failed(cleared);
    m_exists = fs::exists(fs::symlink_status(folder, ec));

    fs::path staging = besideName(folder, "kvpack-new");
    if (base::Status allowed = base::beginFileChange(staging.string()); !allowed)
        return failed(allowed);
    fs::create_directory(staging, ec);
    if (ec)
        return failed(base::Status::failure(fmt::format("cannot create {}: {}", staging.string(), ec.message())));
    m_staging = staging;
    // The records are written as they come; kvqd.dat is one change, as the other files.
    const fs::path bank = m_staging / "kvqd.dat";
    if (base::Status allowed = base::beginFileChange(bank.string()); !allowed)
        return failed(allowed);
    errno = 0;
    m_questions.open(bank, std::ios::binary | std::ios::trunc);
    if (!m_questions)
        return failed(cannotWrite(bank, errno));
    return {};
}

base::Status FolderWriter::addQuestion(const data::QuestionRecord& question)
{
    if (m_failure)
        return *m_failure;
    if (!m_begun) {
        if (base::Status begun = begin(); !begun)
            return begun;
    }
    if (!writeBank(question.bytes()))
        return failed(cannotWrite(m_staging / "kvqd.dat", m_bankError));
    return {};
}

bool FolderWriter::writeBank(std::string_view bytes)
{
    if (m_pending.capacity() < kBankChunk)
        m_pending.reserve(kBankChunk);
    while (!bytes.empty()) {
        const std::size_t part = std::min(kBankChunk - m_pending.size(), bytes.size());
        m_pending.append(bytes.data(), part);
        bytes.remove_prefix(part);
        if (m_pending.size() == kBankChunk && !flushBank())
            return false;
    }
    return true;
}

bool FolderWriter::flushBank()
{
    if (!m_bankThread.joinable() && !m_bankFailed) {
        try {
            m_bankThread = std::thread([this] { runBankThread(); });
        } catch (const std::system_error&) {
            return writePending();  // no thread to be had: the chunk is written here
        }
    }
    std::unique_lock lock(m_bankMutex);
    m_bankChanged.wait(lock, [this] { return !m_writeQueued; });
    if (m_bankFailed) {
        m_pending.clear();
        return false;
    }
    m_writing.swap(m_pending);
    m_pending.clear();
    m_writeQueued = true;
    lock.unlock();
    m_bankChanged.notify_all();
    return true;
}

bool FolderWriter::writePending()
{
    errno = 0;
    const bool written = m_questions.write(m_pending.data(), static_cast<std::streamsize>(m_pending.size())).good();
    if (!written)
        m_bankError = errno;
    m_pending.clear();
    return written;
}

void FolderWriter::runBankThread()
{
    std::unique_lock lock(m_bankMutex);
    while (true) {
        m_bankChanged.wait(lock, [this] { return m_writeQueued || m_bankStop; });
        if (!m_writeQueued)
            return;  // asked to stop, and nothing is left to write
        lock.unlock();
        errno = 0;
        const bool written = m_questions.write(m_writing.data(), static_cast<std::streamsize>(m_writing.size())).good();
        const int error = errno;
        lock.lock();
        if (!written) {
            m_bankFailed = true;
            m_bankError = error;
        }
        m_writeQueued = false;
        m_bankChanged.notify_all();
    }
}

void FolderWriter::stopBankThread()
{
    if (!m_bankThread.joinable())
        return;
    {
        const std::lock_guard lock(m_bankMutex);
        m_bankStop = true;
    }
    m_bankChanged.notify_all();
    m_bankThread.join();
    m_bankStop = false;
}

base::Status FolderWriter::finish(const PackedTest& test)
{
    for (const data::QuestionRecord& q : test.questions) {
        if (base::Status added = addQuestion(q); !added)
            return added;
    }
    if (m_failure)
        return *m_failure;
    if (!m_begun) {
        if (base::Status begun = begin(); !begun)
            return begun;
    }
    stopBankThread();
    const bool flushed = !m_bankFailed && writePending();
    errno = 0;
    m_questions.flush();
    m_questions.close();
    if (flushed && !m_questions)
        m_bankError = errno;
    if (!flushed || !m_questions)
        return failed(cannotWrite(m_staging / "kvqd.dat", m_bankError));

    const fs::path& folder = m_folder;
    const fs::path staging = m_staging;
    auto fail = [&](base::Status status) { return failed(status); };
    std::string testName = test.header.text(data::HeaderField::TestName, m_scrambler);
    struct Output {
        std::string name;
        std::vector<std::string_view> pieces;
    };
    std::string script = data::ScriptFile::encodeTagged(test.script, testName);
    std::vector<Output> outputs { { "Test.dat", { test.header.bytes() } }, { data::kScriptFileName, { script } } };
    for (const PackedFile& file : test.files)
        outputs.push_back({ file.name, { file.bytes } });
    for (const Output& output : outputs) {
        if (base::Status status = writeWhole(staging / output.name, output.pieces); !status)
            return fail(status);
    }

    // A script the client would refuse to load (more lines than it holds) is an
    // error of the build, not a surprise at the student's desk.
    if (std::string refused = FolderChecker::scriptLoadProblem(staging.string(), data::ScriptFile::decode(script), testName);
        !refused.empty())
        return fail(base::Status::failure("script: the client would refuse to load it: " + refused));

    // A session may have begun in the old folder while the new one was written.
    if (m_exists && sessionRunsIn(folder))
        return fail(sessionRunning(folder));
    m_carried.clear();
    if (m_exists)
        if (base::Status carried = carryResults(folder, staging, m_carried); !carried)
            return fail(carried);

    // From here the folder being written is in place or on its way there: it is no longer abandoned.
    m_begun = false;
    m_staging.clear();
   
    if (!m_exists) {
        if (base::Status placed = moveFolder(staging, folder); !placed) {
            (void)removeFolder(staging);
            return placed;
        }
        return {};
    }
    // Where the file system swaps folders in one step the test folder is at
    // every moment the old one or the new one; the old one then goes.
    if (base::Status allowed = base::beginFileChange(folder.string()); !allowed)
        return allowed;
    if (exchangeFolders(staging, folder))
        return removeFolder(staging);
    // Elsewhere two renames: the old folder steps aside, the new one takes its
    // place, the old one goes. A stop between them is put right by the next write.
    fs::path old = besideName(folder, "kvpack-old");
    if (base::Status aside = moveFolder(folder, old); !aside) {
        (void)removeFolder(staging);
        return aside;
    }
    if (base::Status placed = moveFolder(staging, folder); !placed) {
        (void)moveFolder(old, folder);
        (void)removeFolder(staging);
        return placed;
    }
    return removeFolder(old);
}

namespace {

bool isResultFile(const std::string& name)
{
    for (const char* n : { "student.dat", "scorelog.htm", "session_score.htm" })
        if (base::equalsNoCase(name, n))
            return true;
    return name.size() > 4 && base::equalsNoCase(name.substr(name.size() - 4), ".log");
}

}

base::Status FolderWriter::notInSession(const fs::path& folder)
{
    return sessionRunsIn(folder) ? sessionRunning(folder) : base::Status {};
}

std::vector<std::string> FolderWriter::resultFiles(const fs::path& folder)
{
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (it->is_regular_file(fileError) && isResultFile(it->path().filename().string()))
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

base::Status FolderWriter::carryResults(const fs::path& from, const fs::path& to, std::vector<std::string>& carried)
{
    std::error_code ec;
    if (fs::directory_iterator listing(from, ec); ec)
        return base::Status::failure(fmt::format("cannot read {}: {}", from.string(), ec.message()));
    for (const std::string& name : resultFiles(from)) {
        const fs::path file = from / name;
        if (fs::exists(fs::symlink_status(TestReferences::resolve(to, name), ec)))
            continue;
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        if (!in.good() && !in.eof())
            return base::Status::failure(fmt::format("cannot read {}, which the new folder keeps: {}", file.string(),
                                                     std::strerror(errno)));
        if (base::Status written = writeWhole(to / name, { bytes }); !written)
            return written;
        carried.push_back(name);
    }
    return {};
}

fs::path FolderWriter::besideName(const fs::path& folder, std::string_view purpose)
{
    std::random_device device;
    for (;;) {
        fs::path candidate = folder;
        candidate += fmt::format(".{}-{:08x}", purpose, device());
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(candidate, ec)))
            return candidate;
    }
}

base::Status FolderWriter::write(const PackedTest& test, const fs::path& target, const data::Scrambler& scrambler)
{
    return FolderWriter(target, scrambler).finish(test);
}

}
