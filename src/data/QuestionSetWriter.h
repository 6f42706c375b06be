#pragma once

// Writes a question file of many records in order, replacing the file
// atomically (a temporary file flushed, then renamed over it), and takes the
// file's journal identity on the way. The caller fills each record in place
// (read straight into it, changed there). Full batches of records are
// checksummed by one thread and written by another while the caller fills
// the next batch, and the disk starts writing each batch as it is written,
// so reading, checksumming, writing and flushing overlap instead of
// following one another. Where no thread can be started, the batches are
// checksummed and written in turn by the caller.

#include "base/File.h"
#include "base/Result.h"
#include "data/QuestionRecord.h"
#include "data/SessionJournal.h"

#include <array>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace kv::data {

class QuestionSetWriter {
public:
    explicit QuestionSetWriter(std::string_view path);
    // A writer dropped without a commit leaves the file as it was and no temporary file.
    ~QuestionSetWriter();
    QuestionSetWriter(const QuestionSetWriter&) = delete;
    QuestionSetWriter& operator=(const QuestionSetWriter&) = delete;

    // Makes the temporary file (one change of the file system).
    base::Status begin();
    // The record to fill for the next place of the file. What it holds is
    // the file's next record once next() or commit() is called again; the
    // reference is valid until then.
    QuestionRecord& next();
    // Writes what is left, flushes the file and puts it in place; the first
    // error of any batch is the error here, and then nothing is replaced.
    base::Status commit();
    // The identity of the file as written (after a successful commit).
    WorkingSetId id() const { return m_identity.id(); }

private:
    static constexpr std::size_t kBatchRecords = 64;
    static constexpr std::size_t kBatches = 4;

    struct Batch {
        std::vector<QuestionRecord> records;
        std::size_t used { 0 };
    };

    void handOff();
    void stop();
    void hashBatch(const Batch& batch);
    void writeBatch(const Batch& batch);
    // A worker's loop: each batch handed off, in turn, given to `work`; `done`
    // counts the batches it has finished.
    void serve(std::size_t& done, void (QuestionSetWriter::*work)(const Batch&));

    base::AtomicFileWriter m_file;
    SessionJournal::Identity m_identity;
    std::array<Batch, kBatches> m_batches;
    // Batch i is in m_batches[i % kBatches]; m_handed batches were filled,
    // the first m_hashed of them checksummed and the first m_written written.
    std::size_t m_handed { 0 };
    std::size_t m_hashed { 0 };
    std::size_t m_written { 0 };
    bool m_stopping { false };
    bool m_threaded { false };
    base::Status m_writeStatus;  // the first failed write
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread m_hasher;
    std::thread m_writer;
};

}
