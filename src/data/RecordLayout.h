#pragma once

// The byte layout of a fixed-size record, as a table of fields.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kv::data {

enum class FieldKind : std::uint8_t {
    Scrambled,  // text stored through the scrambler
    Plain,      // text stored as it is
    Reserved,   // bytes carried unchanged, not interpreted
    Int16,      // signed 16-bit little-endian integers
    Colour,     // three 16-bit integers: red, green, blue
};

struct RecordField {
    int id;                 // the field's enumerator, equal to its row in the table
    std::string_view name;  // the field's name as the record format calls it
    std::uint16_t offset;   // byte offset of element 1
    std::uint16_t width;    // width of one element in bytes
    std::uint8_t count;     // number of elements (8 for the per-choice arrays)
    FieldKind kind;

    constexpr std::size_t end() const { return offset + std::size_t(width) * count; }
    constexpr bool isText() const { return kind == FieldKind::Scrambled || kind == FieldKind::Plain || kind == FieldKind::Reserved; }
};

// True when the fields follow each other without gaps, in enumerator order,
// from byte 0 to `size`: checked at compile time for every record type.
template<std::size_t N>
constexpr bool isPackedLayout(const std::array<RecordField, N>& fields, std::size_t size)
{
    std::size_t offset = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (fields[i].id != static_cast<int>(i) || fields[i].offset != offset || fields[i].count == 0)
            return false;
        offset = fields[i].end();
    }
    return offset == size;
}

}
