#pragma once

// A file of question records (kvqd.dat, OrigQ.dat, ToUse.dat): 9188-byte
// records, record n (from 1) at byte (n - 1) x 9188. Reads only ever open the
// file for reading, so they work on a read-only folder; replacing the whole
// file is atomic.

#include "base/Result.h"
#include "data/QuestionRecord.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace kv::data {

struct QuestionFileLength {
    std::uint64_t bytes { 0 };
    int records { 0 };            // whole records
    std::uint64_t leftover { 0 }; // bytes after the last whole record
};

class QuestionFile {
public:
    static constexpr std::size_t kRecordSize = QuestionRecord::kSize;

    explicit QuestionFile(std::string path);  // a path as test content writes it

    const std::string& path() const { return m_path; }
    bool exists() const;

    // The length in whole records. A missing file in an existing folder counts
    // as empty (it is not created); a missing folder or an unreadable entry is an error.
    base::Result<QuestionFileLength> length() const;
    base::Result<int> count() const;
    // An error naming the file when its length is not a whole number of records.
    base::Status checkWholeRecords() const;

    base::Result<QuestionRecord> read(int n) const;
    // Writes record n in place, whole; n may be one past the last record (append).
    base::Status write(int n, const QuestionRecord& record) const;

    // Every whole record, in order (a missing file gives none).
    base::Result<std::vector<QuestionRecord>> readAll() const;
    // Records 1 to `count` in order through one open of the file, each handed
    // to `visit` with its number; stops at the first error, the file's or
    // `visit`'s. The record handed over is reused for the next one.
    base::Status forEachRecord(int count, const std::function<base::Status(int, const QuestionRecord&)>& visit) const;
    // Replaces the file with exactly these records, atomically.
    base::Status writeAll(std::span<const QuestionRecord> records) const;

private:
    std::string m_path;
};

}
