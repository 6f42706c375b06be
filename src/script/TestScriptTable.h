#pragma once

// The loaded test script: lines 1 .. lineCount, each trimmed, without tabs,
// never empty, in the letter case written. Entries past the count read as "\".

#include <string>
#include <vector>

namespace kv::script {

class TestScriptTable {
public:
    static constexpr int kCapacity = 2000;
    static constexpr const char* kUnusedEntry = "\\";

    TestScriptTable() = default;
    // Lines beyond the capacity are not kept (the loader refuses such scripts).
    explicit TestScriptTable(std::vector<std::string> lines);

    int lineCount() const { return static_cast<int>(m_lines.size()); }
    // Line `index`, counted from 1; "\" for an entry that holds no line.
    const std::string& line(int index) const;
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

}
