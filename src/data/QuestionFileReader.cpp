#include "data/QuestionFileReader.h"

#include "data/QuestionFile.h"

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
    m_bytes.resize(QuestionRecord::kSize);
    if (base::Status read = m_file.read(std::uint64_t(n - 1) * QuestionRecord::kSize, m_bytes); !read) {
        status = read;
        m_held = 0;
        return nullptr;
    }
    (void)m_record.setBytes(m_bytes);  // exactly one record long
    m_held = n;
    return &m_record;
}

}
