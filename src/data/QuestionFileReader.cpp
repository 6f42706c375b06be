#include "data/QuestionFileReader.h"

#include "data/QuestionFile.h"

#include <algorithm>
#include <fmt/format.h>
#include <span>

namespace kv::data {

namespace {

// Records read in one go when a pass reads on from the record it holds.
constexpr int kAhead = 64;

}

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
    m_held = nullptr;
    m_heldNumber = 0;
    m_aheadCount = 0;
    if (m_count == 0)
        return {};
    return m_file.open(m_path);
}

base::Status QuestionFileReader::checkNumber(int n) const
{
    if (n < 1 || n > m_count)
        return base::Status::failure(fmt::format("{}: there is no question {} (the file holds {})", m_path, n, m_count));
    return {};
}

base::Status QuestionFileReader::readInto(int n, QuestionRecord& record) const
{
    if (base::Status known = checkNumber(n); !known)
        return known;
    return m_file.read(std::uint64_t(n - 1) * QuestionRecord::kSize, record.storage());
}

const QuestionRecord* QuestionFileReader::read(int n, base::Status& status)
{
    if (m_held && n == m_heldNumber)
        return m_held;
    if (base::Status known = checkNumber(n); !known) {
        status = known;
        return nullptr;
    }
    if (n >= m_aheadFirst && n < m_aheadFirst + m_aheadCount) {
        m_held = &m_ahead[static_cast<std::size_t>(n - m_aheadFirst)];
        m_heldNumber = n;
        return m_held;
    }
    const bool onward = m_held && n == m_heldNumber + 1;
    m_held = nullptr;
    m_heldNumber = 0;
    if (!onward) {
        if (base::Status read = readInto(n, m_record); !read) {
            status = read;
            return nullptr;
        }
        m_held = &m_record;
        m_heldNumber = n;
        return m_held;
    }
    const int count = std::min(kAhead, m_count - n + 1);
    if (m_ahead.size() < static_cast<std::size_t>(count))
        m_ahead.resize(static_cast<std::size_t>(count));
    std::vector<std::span<char>> pieces;
    pieces.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        pieces.push_back(m_ahead[static_cast<std::size_t>(i)].storage());
    m_aheadCount = 0;
    if (base::Status read = m_file.read(std::uint64_t(n - 1) * QuestionRecord::kSize, pieces); !read) {
        status = read;
        return nullptr;
    }
    m_aheadFirst = n;
    m_aheadCount = count;
    m_held = &m_ahead[0];
    m_heldNumber = n;
    return m_held;
}

}
