#pragma once

// The script's data source: a text file of repeated records written as
// "<name>value</name>" elements, and the current record number. Record r of
// an element is its r-th occurrence in the file (tags compared exactly, no
// attributes). The text functions here work on the file's text; the
// statements that read and write the file are in ScriptStores.

#include <string>
#include <string_view>

namespace kv::script {

class DataSource {
public:
    const std::string& path() const { return m_path; }
    void setPath(std::string path) { m_path = std::move(path); }
    // 0 until first used; the statements make it 1 then.
    int recordNumber() const { return m_record; }
    void setRecordNumber(int record) { m_record = record; }
    // The record a read or write uses: 1 while the number is still 0.
    int recordInUse() const { return m_record == 0 ? 1 : m_record; }

    // The text between the `record`-th "<name>" and the next "</name>"; empty
    // when the element occurs fewer times (or its closing tag is missing).
    static std::string valueIn(std::string_view text, std::string_view name, int record);
    // The record whose element holds exactly "<name>value</name>": 1 plus the
    // opening tags of the name before it; 0 when there is none.
    static int match(std::string_view text, std::string_view name, std::string_view value);
    // The occurrences of "<name>".
    static int recordCount(std::string_view text, std::string_view name);
    // Replaces the value of the `record`-th element; false (text unchanged)
    // when the element occurs fewer times or is not closed.
    static bool replace(std::string& text, std::string_view name, int record, std::string_view value);

private:
    std::string m_path;
    int m_record { 0 };
};

}
