#pragma once

// A fixed-size record held as its bytes, read and written whole, with access
// to its fields by layout row. Text fields are read with trailing spaces
// trimmed; scrambled fields pass through the scrambler, so callers never see
// scrambled text. Bytes of fields that are not touched stay as they were.

#include "base/Result.h"
#include "data/RecordLayout.h"

#include <span>
#include <string>
#include <string_view>

namespace kv::data {

class Scrambler;

struct Rgb {
    int red { 0 };
    int green { 0 };
    int blue { 0 };
    bool operator==(const Rgb&) const = default;
};

class FieldRecord {
public:
    FieldRecord(std::span<const RecordField> layout, std::size_t size);

    std::size_t size() const { return m_bytes.size(); }
    const std::string& bytes() const { return m_bytes; }
    // Replaces the whole record; fails when `bytes` is not exactly one record long.
    base::Status setBytes(std::string_view bytes);
    // The record's bytes, to read a file straight into them (no copy on the
    // way); their number is the record's size and stays so.
    std::span<char> storage() { return { m_bytes.data(), m_bytes.size() }; }

    std::span<const RecordField> layout() const { return m_layout; }
    // The row named `name` (exact or snake_case spelling, case ignored), or nullptr.
    const RecordField* findField(std::string_view name) const;

    // The stored bytes of element `index` (1-based) of a field.
    std::string_view rawElement(const RecordField& field, int index = 1) const;
    void setRawElement(const RecordField& field, std::string_view bytes, int index = 1);

    // Text of element `index`: unscrambled when the field is scrambled, trailing spaces trimmed.
    std::string text(const RecordField& field, const Scrambler& scrambler, int index = 1) const;
    // Stores a text, scrambled when the field is; cut to what the field holds,
    // padded with spaces. Fails (and changes nothing) when it cannot be stored.
    base::Status setText(const RecordField& field, std::string_view value, const Scrambler& scrambler, int index = 1);
    // The bytes setText stores for `value` in an element of `field` (the field's width).
    static base::Result<std::string> storedText(const RecordField& field, std::string_view value, const Scrambler& scrambler);

    int int16(const RecordField& field, int index = 1) const;
    void setInt16(const RecordField& field, int value, int index = 1);
    Rgb colour(const RecordField& field) const;
    void setColour(const RecordField& field, const Rgb& colour);

private:
    std::span<const RecordField> m_layout;
    std::string m_bytes;
};

}
