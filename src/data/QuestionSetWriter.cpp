#include "data/QuestionSetWriter.h"

#include <algorithm>
#include <span>
#include <string>
#include <system_error>

namespace kv::data {

QuestionSetWriter::QuestionSetWriter(std::string_view path)
    : m_file(path)
{
    for (Batch& batch : m_batches)
        batch.records.resize(kBatchRecords);
}

QuestionSetWriter::~QuestionSetWriter()
{
    stop();
}

base::Status QuestionSetWriter::begin()
{
    if (base::Status begun = m_file.begin(); !begun)
        return begun;
    try {
        m_writer = std::thread([this] { serve(m_written, &QuestionSetWriter::writeBatch); });
        m_hasher = std::thread([this] { serve(m_hashed, &QuestionSetWriter::hashBatch); });
        m_threaded = true;
    } catch (const std::system_error&) {
        // No thread to be had: the caller does the work in turn. A writer
        // thread that did start finds nothing handed to it and ends.
        stop();
        m_stopping = false;
        m_threaded = false;
    }
    return {};
}

QuestionRecord& QuestionSetWriter::next()
{
    Batch* batch = &m_batches[m_handed % kBatches];
    if (batch->used == kBatchRecords) {
        handOff();
        batch = &m_batches[m_handed % kBatches];
    }
    return batch->records[batch->used++];
}

void QuestionSetWriter::handOff()
{
    if (!m_threaded) {
        const Batch& batch = m_batches[m_handed % kBatches];
        hashBatch(batch);
        writeBatch(batch);
        ++m_handed;
        ++m_hashed;
        ++m_written;
    } else {
        std::unique_lock lock(m_mutex);
        ++m_handed;
        m_changed.notify_all();
        // The next batch's place is free once the batch that was there is checksummed and written.
        m_changed.wait(lock, [this] { return m_handed - std::min(m_hashed, m_written) < kBatches; });
    }
    m_batches[m_handed % kBatches].used = 0;
}

void QuestionSetWriter::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_hasher.joinable())
        m_hasher.join();
    if (m_writer.joinable())
        m_writer.join();
}

void QuestionSetWriter::hashBatch(const Batch& batch)
{
    for (std::size_t i = 0; i < batch.used; ++i)
        m_identity.add(batch.records[i].bytes());
}

void QuestionSetWriter::writeBatch(const Batch& batch)
{
    if (!m_writeStatus || batch.used == 0)
        return;  // after a failed write the file is dropped: nothing more is written
    std::array<std::string_view, kBatchRecords> pieces;
    for (std::size_t i = 0; i < batch.used; ++i)
        pieces[i] = batch.records[i].bytes();
    m_writeStatus = m_file.appendBatch(std::span(pieces.data(), batch.used));
}

void QuestionSetWriter::serve(std::size_t& done, void (QuestionSetWriter::*work)(const Batch&))
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [&] { return done < m_handed || m_stopping; });
        if (done == m_handed)
            return;
        const Batch& batch = m_batches[done % kBatches];
        lock.unlock();
        (this->*work)(batch);
        lock.lock();
        ++done;
        m_changed.notify_all();
    }
}

base::Status QuestionSetWriter::commit()
{
    if (m_batches[m_handed % kBatches].used > 0) {
        if (!m_threaded) {
            handOff();
        } else {
            std::lock_guard lock(m_mutex);
            ++m_handed;
            m_changed.notify_all();
        }
    }
    stop();
    if (!m_writeStatus)
        return m_writeStatus;
    return m_file.commit();
}

}
