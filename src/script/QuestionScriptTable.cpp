#include "script/QuestionScriptTable.h"

namespace kv::script {

namespace {

const std::string kUnused = QuestionScriptTable::kUnusedEntry;

}

void QuestionScriptTable::SplitQuestionScript(std::string_view text)
{
    m_lines.clear();
    m_truncated = false;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\r' && c != '\n') {
            if (c != '\t')
                current += c;
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        if (m_lines.size() < static_cast<std::size_t>(kCapacity))
            m_lines.push_back(std::move(current));
        else
            m_truncated = true;
        current.clear();
    }
}

const std::string& QuestionScriptTable::line(int index) const
{
    if (index < 1 || index > lineCount())
        return kUnused;
    return m_lines[index - 1];
}

}
