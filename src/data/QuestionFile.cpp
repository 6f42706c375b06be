#include "data/QuestionFile.h"

#include "base/File.h"
#include "base/Path.h"
#include "data/RetryPrompt.h"

#include <filesystem>
#include <fmt/format.h>

namespace kv::data {

namespace fs = std::filesystem;

QuestionFile::QuestionFile(std::string path)
    : m_path(std::move(path))
{
}

bool QuestionFile::exists() const
{
    return base::fileExists(m_path);
}

base::Result<QuestionFileLength> QuestionFile::length() const
{
    fs::path local = base::localPath(m_path);
    std::error_code ec;
    fs::file_status status = fs::status(local, ec);
    if (status.type() == fs::file_type::not_found) {
        // Opening a missing question file would create it empty: count it as empty.
        fs::path folder = local.parent_path();
        if (folder.empty() || fs::is_directory(folder, ec))
            return QuestionFileLength {};
        return base::Error { fmt::format("Cannot open {}: the folder does not exist or cannot be reached", m_path) };
    }
    base::Result<std::uint64_t> bytes = base::fileSize(m_path);
    if (!bytes)
        return bytes.error();
    QuestionFileLength out;
    out.bytes = *bytes;
    out.records = static_cast<int>(*bytes / kRecordSize);
    out.leftover = *bytes % kRecordSize;
    return out;
}

base::Result<int> QuestionFile::count() const
{
    base::Result<QuestionFileLength> measured = length();
    if (!measured)
        return measured.error();
    return measured->records;
}

base::Status QuestionFile::checkWholeRecords() const
{
    base::Result<QuestionFileLength> measured = length();
    if (!measured)
        return measured.status();
    if (measured->leftover != 0)
        return base::Status::failure(fmt::format(
            "{}: {} bytes is not a whole number of {}-byte question records ({} whole, {} bytes left over)",
            m_path, measured->bytes, kRecordSize, measured->records, measured->leftover));
    return {};
}

base::Result<QuestionRecord> QuestionFile::read(int n) const
{
    base::Result<QuestionFileLength> measured = length();
    if (!measured)
        return measured.error();
    if (n < 1 || n > measured->records)
        return base::Error { fmt::format("{}: there is no question {} (the file holds {})", m_path, n, measured->records),
            kBadRecordNumber };
    base::Result<std::string> bytes = base::readFileRange(m_path, std::uint64_t(n - 1) * kRecordSize, kRecordSize);
    if (!bytes)
        return bytes.error();
    QuestionRecord record;
    if (base::Status set = record.setBytes(*bytes); !set)
        return set.error();
    return record;
}

base::Status QuestionFile::write(int n, const QuestionRecord& record) const
{
    base::Result<QuestionFileLength> measured = length();
    if (!measured)
        return measured.status();
    if (n < 1 || n > measured->records + 1)
        return base::Status::failure(
            fmt::format("{}: cannot write question {} (the file holds {})", m_path, n, measured->records), kBadRecordNumber);
    return base::writeFileRange(m_path, std::uint64_t(n - 1) * kRecordSize, record.bytes());
}

namespace {

// Records read per piece by the passes over a file: a few megabytes.
constexpr std::size_t kRecordsPerPiece = 256;

}

base::Status QuestionFile::forEachRecord(int count, const std::function<base::Status(int, const QuestionRecord&)>& visit) const
{
    if (count <= 0)
        return {};
    QuestionRecord record;
    int n = 0;
    return base::readFilePieces(m_path, 0, std::uint64_t(count) * kRecordSize, kRecordsPerPiece * kRecordSize,
        [&](std::string_view piece) -> base::Status {
            for (std::size_t at = 0; at + kRecordSize <= piece.size(); at += kRecordSize) {
                (void)record.setBytes(piece.substr(at, kRecordSize));  // exactly one record long
                if (base::Status visited = visit(++n, record); !visited)
                    return visited;
            }
            return {};
        });
}

base::Result<std::vector<QuestionRecord>> QuestionFile::readAll() const
{
    std::vector<QuestionRecord> records;
    base::Result<QuestionFileLength> measured = length();
    if (!measured)
        return measured.error();
    if (measured->records == 0)
        return records;
    // Only the whole records, read in pieces straight into the records, so
    // the bank is not held a second time as one buffer.
    records.reserve(static_cast<std::size_t>(measured->records));
    base::Status read = forEachRecord(measured->records, [&](int, const QuestionRecord& record) {
        records.push_back(record);
        return base::Status {};
    });
    if (!read)
        return read.error();
    return records;
}

base::Status QuestionFile::writeAll(std::span<const QuestionRecord> records) const
{
    // Written record after record: the file is never put together in memory.
    std::vector<std::string_view> pieces;
    pieces.reserve(records.size());
    for (const QuestionRecord& record : records)
        pieces.emplace_back(record.bytes());
    return base::writeFileAtomic(m_path, pieces);
}

}
