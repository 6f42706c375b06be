#include "script/TestScriptTable.h"

namespace kv::script {

namespace {

const std::string kUnused = TestScriptTable::kUnusedEntry;

}

TestScriptTable::TestScriptTable(std::vector<std::string> lines)
    : m_lines(std::move(lines))
{
    if (m_lines.size() > static_cast<std::size_t>(kCapacity))
        m_lines.resize(kCapacity);
}

const std::string& TestScriptTable::line(int index) const
{
    if (index < 1 || index > lineCount())
        return kUnused;
    return m_lines[index - 1];
}

}
