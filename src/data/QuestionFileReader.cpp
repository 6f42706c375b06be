#include "data/QuestionFileReader.h"

#include "data/QuestionFile.h"

#include <algorithm>
#include <fmt/format.h>

namespace kv::data {

QuestionFileReader::QuestionFileReader(std::string path)
    : m_path(std::move(path))
{
}

base::Status QuestionFileReader::open()
{
    base::Result<QuestionFileLength> length = QuestionFile(m_path).length();
    if (!length)
        return length.status();
    m_count = length->records;
    m_held = 0;
    if (m_count == 0)
        return {};
    return m_file.open(m_path);
}

const QuestionRecord* QuestionFileReader::read(int n, base::Status& status)
{
    if (n == m_held)
        return &m_record;
    if (n < 1 || n > m_count) {
        status = base::Status::failure(fmt::format("{}: there is no question {} (the file holds {})", m_path, n, m_count));
        return nullptr;
    }
    constexpr int kAhead = 64;
    const std::size_t size = QuestionRecord::kSize;
    if (n >= m_aheadFirst && n < m_aheadFirst + m_aheadCount) {
        (void)m_record.setBytes(std::string_view(m_ahead).substr(std::size_t(n - m_aheadFirst) * size, size));
        m_held = n;
        return &m_record;
    }
    const bool onward = m_held > 0 && n == m_held + 1;
    const int count = onward ? std::min(kAhead, m_count - n + 1) : 1;
    std::string& into = onward ? m_ahead : m_bytes;
    into.resize(std::size_t(count) * size);
    if (base::Status read = m_file.read(std::uint64_t(n - 1) * size, into); !read) {
        status = read;
        m_held = 0;
        m_aheadCount = 0;
        return nullptr;
    }
    if (onward) {
        m_aheadFirst = n;
        m_aheadCount = count;
    }
    (void)m_record.setBytes(std::string_view(into).substr(0, size));  // exactly one record long
    m_held = n;
    return &m_record;
}

}
