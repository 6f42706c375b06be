#pragma once

// The administrator's changes to a network test's student file: adding a
// student, setting a student's state, removing a student. Every change is a
// locked read-modify-write of whole records (see StudentFile), so it can run
// while clients are logged on.
//
// Removing a student blanks the record in place instead of closing the gap:
// the records of the other students keep their positions while their clients
// write into them.

#include "base/Result.h"
#include "data/StudentFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace kv::data {

class StudentAdmin {
public:
    StudentAdmin(std::string_view folder, const Scrambler& scrambler);

    const StudentFile& file() const { return m_file; }

    // The students (blank records left out), in file order.
    base::Result<std::vector<StudentEntry>> list() const;
    // Adds a student in `state` (PERMIT unless told); refused when the name
    // is empty, already taken, or does not fit its field.
    base::Status add(std::string_view name, std::string_view password, std::string_view state = kStatePermit) const;
    // Sets the state of every record named `name`; gives how many there were.
    base::Result<int> setState(std::string_view name, std::string_view state) const;
    // Blanks every record named `name`; gives how many there were.
    base::Result<int> remove(std::string_view name) const;

    // One of PERMIT, DENY, ONLINE, DONE.
    static bool isState(std::string_view state);

private:
    base::Result<int> changeNamed(std::string_view name, const StudentFile::Change& change) const;

    StudentFile m_file;
    const Scrambler& m_scrambler;
};

}
