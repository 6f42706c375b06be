#pragma once

// A question's own script cut into lines, rebuilt from the question record's
// field at the start of every question-level event. Entries are not trimmed
// (readers trim them) and hold no tabs; unused entries read "NA".
//
// A line ends at CR (a following LF belongs to the line end) or at a lone LF.
// Text after the last line end is not a line: a script's last line must end
// with a line end to be stored.

#include <string>
#include <string_view>
#include <vector>

namespace kv::script {

class QuestionScriptTable {
public:
    static constexpr int kCapacity = 100;
    static constexpr const char* kUnusedEntry = "NA";

    // Refills the table from a QuestionScript text (unscrambled).
    void SplitQuestionScript(std::string_view text);

    // Entry `index`, counted from 1; "NA" when unused or out of range.
    const std::string& line(int index) const;
    int lineCount() const { return static_cast<int>(m_lines.size()); }
    // True when the text held more lines than the table; the first 100 are kept.
    bool truncated() const { return m_truncated; }

private:
    std::vector<std::string> m_lines;
    bool m_truncated { false };
};

}
