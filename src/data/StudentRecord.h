#pragma once

// One student of a network test's student.dat: 222 bytes.

#include "data/FieldRecord.h"

#include <array>

namespace kv::data {

enum class StudentField {
    StudentName,
    StudentPassword,
    ProgressText,
    StudentReserved1,
    StudentState,
    StudentReserved2,
};

class StudentRecord : public FieldRecord {
public:
    static constexpr std::size_t kSize = 222;
    static const std::array<RecordField, 6>& fieldTable();
    static const RecordField& field(StudentField f) { return fieldTable()[static_cast<int>(f)]; }

    StudentRecord();

    std::string text(StudentField f, const Scrambler& s) const { return FieldRecord::text(field(f), s); }
    base::Status setText(StudentField f, std::string_view v, const Scrambler& s) { return FieldRecord::setText(field(f), v, s); }
};

}
