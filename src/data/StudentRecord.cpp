#include "data/StudentRecord.h"

namespace kv::data {

namespace {

using K = FieldKind;
using F = StudentField;

constexpr std::array<RecordField, 6> kFields { {
    { int(F::StudentName), "StudentName", 0, 50, 1, K::Scrambled },
    { int(F::StudentPassword), "StudentPassword", 50, 50, 1, K::Scrambled },
    { int(F::ProgressText), "ProgressText", 100, 10, 1, K::Scrambled },
    { int(F::StudentReserved1), "StudentReserved1", 110, 2, 1, K::Int16 },
    { int(F::StudentState), "StudentState", 112, 10, 1, K::Scrambled },
    { int(F::StudentReserved2), "StudentReserved2", 122, 100, 1, K::Reserved },
} };

static_assert(isPackedLayout(kFields, StudentRecord::kSize), "StudentRecord layout");

}

const std::array<RecordField, 6>& StudentRecord::fieldTable()
{
    return kFields;
}

StudentRecord::StudentRecord()
    : FieldRecord(kFields, kSize)
{
}

}
