#include "data/TestFolder.h"

#include "base/File.h"
#include "base/Path.h"
#include "base/Vb.h"
#include "data/Scrambler.h"

#include <filesystem>
#include <optional>
#include <fmt/format.h>
#include <unordered_map>
#include <vector>

namespace kv::data {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kRecordSize = QuestionRecord::kSize;
constexpr std::string_view kFilePrefix = "\\\\file:";
constexpr std::string_view kBlankPrefix = "\\\\blank:";

// The lines of a text file, each followed by CR LF. CR LF, LF and CR all end a line.
std::string joinLines(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 16);
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            out.append(bytes.substr(start));
            out += "\r\n";
            break;
        }
        out.append(bytes.substr(start, end - start));
        out += "\r\n";
        start = end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
    }
    return out;
}

// Sets AnsweredCorrectly of one record held inside `bytes`.
base::Status storeAnsweredCorrectly(std::string& bytes, std::size_t index, std::string_view value, const Scrambler& scrambler)
{
    QuestionRecord record;
    (void)record.setBytes(std::string_view(bytes).substr(index * kRecordSize, kRecordSize));
    if (base::Status set = record.setText(QuestionField::AnsweredCorrectly, value, scrambler); !set)
        return set;
    bytes.replace(index * kRecordSize, kRecordSize, record.bytes());
    return {};
}

// The bytes of a file, or nothing when it does not exist.
base::Result<std::string> readIfPresent(const QuestionFile& file)
{
    base::Result<QuestionFileLength> length = file.length();
    if (!length)
        return length.error();
    if (!file.exists())
        return std::string();
    return base::readFile(file.path());
}

}

TestFolder::TestFolder(std::string_view folder, const Scrambler& scrambler, RetryPrompt prompt)
    : m_folder(base::withTrailingSeparator(folder))
    , m_scrambler(scrambler)
    , m_prompt(std::move(prompt))
{
}

std::string TestFolder::filePath(std::string_view name) const
{
    return base::joinPath(m_folder, name);
}

base::Result<TestHeader> TestFolder::readHeader() const
{
    std::string path = headerPath();
    base::Result<std::string> bytes = base::readFileRange(path, 0, TestHeader::kSize);
    TestHeader header;
    if (!bytes || !header.setBytes(*bytes))
        return base::Error { "Unable to find the following test: \r\n\r\n" + path };
    return header;
}

base::Result<std::string> TestFolder::readGenerationRules() const
{
    return retried(m_prompt, kConnectionRetry, [&]() -> base::Result<std::string> {
        base::Result<TestHeader> header = readHeader();
        if (!header)
            return header.error();
        return header->text(HeaderField::GenerationRules, m_scrambler);
    });
}

base::Result<int> TestFolder::countQuestions() const
{
    QuestionFile file = workingFile();
    return retried(m_prompt, kConnectionRetry, [&] { return file.count(); });
}

base::Result<QuestionRecord> TestFolder::readQuestion(int n) const
{
    QuestionFile file = workingFile();
    bool told = false;
    return retried(m_prompt, kQuestionReadRetry, [&]() -> base::Result<QuestionRecord> {
        base::Result<QuestionRecord> read = file.read(n);
        // A missing file counts as empty, which would make every question a
        // bad record number and the session stand still without a word.
        if (read.ok() || read.error().code != kBadRecordNumber || file.exists())
            return read;
        if (told)
            return base::Error { fmt::format("{} is no longer in the test folder", file.path()), kWorkingFileGone };
        told = true;
        return base::Error { fmt::format("{} is missing", file.path()) };
    });
}

base::Status TestFolder::writeQuestion(int n, const QuestionRecord& record) const
{
    return workingFile().write(n, record);
}

std::string TestFolder::resolveText(std::string_view value, TextKind kind) const
{
    if (!value.starts_with("\\\\"))
        return std::string(value);
    if (base::lowerCase(base::left(value, kBlankPrefix.size())) == kBlankPrefix)
        return {};
    if (base::lowerCase(base::left(value, kFilePrefix.size())) != kFilePrefix)
        return std::string(value);

    std::string name = base::trimSpaces(value.substr(kFilePrefix.size()));
    if (name.ends_with("\r\n"))
        name = base::trimSpaces(name.substr(0, name.size() - 2));
    std::string notFound = kind == TextKind::QuestionText ? kQuestionTextFileNotFound : "";
    // The file is one of the test folder: a name with a drive or root of its
    // own, or one that climbs out with "..", is not usable (nor created).
    if (name.empty() || !base::staysInsideFolder(name))
        return notFound;

    std::string path = filePath(name);
    fs::path local = base::localPath(path);
    std::error_code ec;
    fs::file_status status = fs::status(local, ec);
    if (status.type() == fs::file_type::not_found) {
        if (!fs::is_directory(local.parent_path(), ec))
            return notFound;
        // Opening the file for random access would create it: leave an empty
        // file for the author to fill. On a read-only folder this fails, and
        // the text is empty all the same.
        (void)base::createIfMissing(path);
        return {};
    }
    if (const std::uintmax_t size = fs::file_size(local, ec); !ec && size > kLargestTextFile)
        return (kind == TextKind::QuestionText ? "[Question Text file too large to show: " : "[Text file too large to show: ")
            + name + "]";
    base::Result<std::string> bytes = base::readFile(path);
    if (!bytes)
        return notFound;
    return joinLines(*bytes);
}

base::FileLock::Outcome TestFolder::lockSession(base::FileLock& lock) const
{
    return lock.acquire(filePath(kLockFileName));
}

FolderState TestFolder::state() const
{
    return bankFile().exists() ? FolderState::InSession : FolderState::AtRest;
}

base::Status TestFolder::finishPreparation() const
{
    QuestionFile working = workingFile();
    QuestionFile bank = bankFile();
    QuestionFile generated = generatedFile();

    base::Result<QuestionFileLength> held = bank.length();
    if (!held)
        return held.status();
    if (held->records > 0)
        return base::Status::failure(fmt::format(
            "{} still holds the question bank of an earlier session; the folder must be put back first", bank.path()));

    bool haveSet = generated.exists();
    // 1. The bank is kept as OrigQ.dat, atomically (OrigQ.dat is never half
    //    written): a second name for kvqd.dat's file, which is replaced whole
    //    next, so no byte of the bank is copied where the folder allows it.
    if (base::Status kept = base::keepFileAs(working.path(), bank.path()); !kept)
        return kept;
    if (!haveSet) {
        // Without a generated set the session gets an empty one, which the
        // session start check turns into "Invalid Test" and a restore.
        if (base::Status emptied = base::writeFileAtomic(working.path(), ""); !emptied)
            return emptied;
        return base::Status::failure(fmt::format("{} is missing: the session has no questions", generated.path()));
    }
    // 2. The set takes kvqd.dat's place in one rename; ToUse.dat is gone with it.
    return base::renameFile(generated.path(), working.path());
}

base::Status TestFolder::writeBackOutcomes(const QuestionFile& bank) const
{
    base::Result<std::vector<QuestionRecord>> session = workingFile().readAll();
    if (!session)
        return session.status();
    base::Result<std::string> bankBytes = readIfPresent(bank);
    if (!bankBytes)
        return bankBytes.status();
    std::string& bytes = *bankBytes;
    std::size_t bankCount = bytes.size() / kRecordSize;
    if (session->empty() || bankCount == 0)
        return {};

    // The first bank question with each identifier.
    const RecordField& id = QuestionRecord::field(QuestionField::QuestionId);
    std::unordered_map<std::string, std::size_t> firstWithId;
    firstWithId.reserve(bankCount);
    for (std::size_t i = 0; i < bankCount; ++i) {
        std::string_view raw = std::string_view(bytes).substr(i * kRecordSize + id.offset, id.width);
        firstWithId.try_emplace(m_scrambler.unscramble(raw), i);
    }

    bool changed = false;
    for (const QuestionRecord& question : *session) {
        auto match = firstWithId.find(question.text(QuestionField::QuestionId, m_scrambler));
        if (match == firstWithId.end())
            continue;  // not a question of this bank
        std::string answered = question.text(QuestionField::AnsweredCorrectly, m_scrambler);
        if (base::Status stored = storeAnsweredCorrectly(bytes, match->second, answered, m_scrambler); !stored)
            return stored;
        changed = true;
    }
    // Bytes after the last whole record, if any, are written back as they were.
    return changed ? base::writeFileAtomic(bank.path(), bytes) : base::Status();
}

base::Status TestFolder::restoreWorkingFiles(const SessionOptions& options) const
{
    QuestionFile bank = bankFile();
    base::Result<QuestionFileLength> held = bank.length();
    if (!held)
        return held.status();
    bool present = bank.exists();

    if (options.enterprise) {
        QuestionFile target = options.sourceFolder.empty()
            ? bank
            : QuestionFile(base::joinPath(base::withTrailingSeparator(options.sourceFolder), kWorkingFileName));
        if (base::Status written = writeBackOutcomes(target); !written)
            return written;
    }
    // The bank replaces the session set in one rename, which also ends OrigQ.dat;
    // until then a crash leaves the folder in session with the outcomes in kvqd.dat.
    if (held->records > 0) {
        if (base::Status renamed = base::renameFile(bank.path(), workingFile().path()); !renamed)
            return renamed;
    } else if (present) {
        if (base::Status removed = base::removeFile(bank.path()); !removed)
            return removed;
    }
    // Last: a journal left beside a folder at rest belongs to no session and
    // is removed by the next start's recovery.
    return removeJournal();
}

bool TestFolder::hasJournal() const
{
    return SessionJournal::existsIn(m_folder);
}

base::Status TestFolder::writeJournal(const SessionJournal& journal) const
{
    return writeJournal(journal.toBytes(), journal.sequence);
}

base::Status TestFolder::writeJournal(std::string_view bytes, std::uint64_t sequence) const
{
    return SessionJournal::writeIn(m_folder, bytes, sequence);
}

base::Result<SessionJournal> TestFolder::readJournal() const
{
    return SessionJournal::readIn(m_folder);
}

base::Status TestFolder::removeJournal() const
{
    return SessionJournal::removeIn(m_folder);
}

base::Status TestFolder::setAsideJournal() const
{
    return SessionJournal::setAsideIn(m_folder);
}

base::Result<WorkingSetId> TestFolder::identifyWorkingSet() const
{
    return SessionJournal::identify(workingFile().path());
}

base::Status TestFolder::writeOutcome(int n, QuestionRecord& current, std::string_view answeredCorrectly) const
{
    if (base::Status set = current.setText(QuestionField::AnsweredCorrectly, answeredCorrectly, m_scrambler); !set)
        return set;
    return workingFile().write(n, current);
}

base::Status TestFolder::resetMissedOnly(std::string_view sourceFolder) const
{
    QuestionFile bank = sourceFolder.empty()
        ? bankFile()
        : QuestionFile(base::joinPath(base::withTrailingSeparator(sourceFolder), kWorkingFileName));
    base::Result<std::string> bytes = readIfPresent(bank);
    if (!bytes)
        return bytes.status();
    std::size_t count = bytes->size() / kRecordSize;
    for (std::size_t i = 0; i < count; ++i) {
        if (base::Status stored = storeAnsweredCorrectly(*bytes, i, "0", m_scrambler); !stored)
            return stored;
    }
    if (count > 0) {
        if (base::Status written = base::writeFileAtomic(bank.path(), *bytes); !written)
            return written;
    }
    // The session that asked for the reset had no questions: nothing to carry back.
    return restoreWorkingFiles(SessionOptions {});
}

base::Status TestFolder::removeLeftoverTemporaries() const
{
    // Temporary files of an atomic replacement that a crash left behind (of
    // the question files, the session log, the journal, any file the client
    // replaces here). Only called while this session holds the folder, so no
    // live writer owns them. An error only when the folder itself cannot be read.
    fs::path local = base::localPath(m_folder);
    std::error_code ec;
    fs::directory_iterator it(local, ec);
    if (ec)
        return base::Status::failure(fmt::format("Cannot read the folder {}: {}", m_folder, ec.message()));
    std::vector<std::string> leftovers;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        if (base::isTemporaryName(it->path().filename().string()) && it->is_regular_file(ec))
            leftovers.push_back(base::systemText(it->path()));
    }
    // Best effort: a leftover that cannot be removed (a read-only medium) harms nothing.
    for (const std::string& path : leftovers)
        (void)base::removeFile(path);
    return {};
}

base::Status TestFolder::checkWorkingFileNames() const
{
    for (const char* name : { kWorkingFileName, kBankFileName, kGeneratedFileName }) {
        fs::path local = base::localPath(filePath(name));
        std::error_code ec;
        fs::file_status status = fs::symlink_status(local, ec);
        if (fs::exists(status) && !fs::is_regular_file(fs::status(local, ec)))
            return base::Status::failure(fmt::format(
                "{} is not a file (a folder or other entry has its name), so no session can run in this test folder. "
                "Nothing was changed.", filePath(name)));
    }
    return {};
}

base::Result<bool> TestFolder::recoverInterruptedSession(const SessionOptions& options) const
{
    if (base::Status cleaned = removeLeftoverTemporaries(); !cleaned)
        return cleaned.error();
    if (base::Status usable = checkWorkingFileNames(); !usable)
        return usable.error();
    QuestionFile bank = bankFile();
    if (!bank.exists()) {
        // A journal beside a folder at rest belongs to a session already put back.
        (void)removeJournal();
        return false;
    }
    // Only a bank of whole records is trusted over the working file; a damaged
    // one (a copy cut short) stays where it is, and so does kvqd.dat.
    base::Result<QuestionFileLength> held = bank.length();
    if (!held)
        return held.error();
    if (held->leftover != 0)
        return base::Error { fmt::format(
            "The question bank kept in {} is damaged ({} bytes is not a whole number of question records), so it "
            "was not put back over {}. Both files were left as they are; restore the bank from a copy of the test.",
            bank.path(), held->bytes, workingFile().path()) };
    // A bank identical to the working file means the session never began
    // (the preparation stopped before its set was swapped in): nothing to carry back.
    base::Result<std::string> bankBytes = base::readFile(bank.path());
    if (!bankBytes)
        return bankBytes.error();
    base::Result<std::string> workingBytes = readIfPresent(workingFile());
    if (!workingBytes)
        return workingBytes.error();
    SessionOptions restore = options;
    if (*bankBytes == *workingBytes)
        restore.enterprise = false;
    if (base::Status restored = restoreWorkingFiles(restore); !restored)
        return restored.error();
    return true;
}

}
