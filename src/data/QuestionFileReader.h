#pragma once

// A question file read record by record through one open file, for passes
// that visit many records in any order (the preparation reads the bank so,
// never holding it whole). The record last read is kept, so asking for it
// again reads nothing; reading on from it reads the next records ahead in
// one go. Records are read straight into the records handed out, never
// copied on the way.

#include "base/FileReader.h"
#include "base/Result.h"
#include "data/QuestionRecord.h"

#include <string>
#include <vector>

namespace kv::data {

class QuestionFileReader {
public:
    explicit QuestionFileReader(std::string path);

    // Opens the file and counts its whole records; bytes after the last one are not read.
    base::Status open();
    int count() const { return m_count; }
    // Record n (from 1); null with the error in `status` when it cannot be read.
    const QuestionRecord* read(int n, base::Status& status);
    // Record n (from 1) read into `record`, whatever was read before.
    base::Status readInto(int n, QuestionRecord& record) const;

private:
    base::Status checkNumber(int n) const;

    std::string m_path;
    base::FileReader m_file;
    int m_count { 0 };
    const QuestionRecord* m_held { nullptr };  // record m_heldNumber, or null
    int m_heldNumber { 0 };
    QuestionRecord m_record;  // a record read on its own
    int m_aheadFirst { 0 };   // records m_aheadFirst .. m_aheadFirst + m_aheadCount - 1 are in m_ahead
    int m_aheadCount { 0 };
    std::vector<QuestionRecord> m_ahead;
};

}
