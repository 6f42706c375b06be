#include "data/FieldRecord.h"

#include "base/Vb.h"
#include "data/Scrambler.h"

#include <fmt/format.h>

#include <algorithm>

namespace kv::data {

namespace {

std::string snakeToPlain(std::string_view name)
{
    std::string out;
    for (char c : name) {
        if (c != '_')
            out += c;
    }
    return out;
}

}

FieldRecord::FieldRecord(std::span<const RecordField> layout, std::size_t size)
    : m_layout(layout)
    , m_bytes(size, '\0')
{
}

base::Status FieldRecord::setBytes(std::string_view bytes)
{
    if (bytes.size() != m_bytes.size())
        return base::Status::failure(fmt::format("A record must be {} bytes long, not {}.", m_bytes.size(), bytes.size()));
    m_bytes.assign(bytes);
    return {};
}

const RecordField* FieldRecord::findField(std::string_view name) const
{
    std::string wanted = snakeToPlain(name);
    for (const RecordField& field : m_layout) {
        if (base::equalsNoCase(field.name, wanted))
            return &field;
    }
    return nullptr;
}

std::string_view FieldRecord::rawElement(const RecordField& field, int index) const
{
    std::size_t start = field.offset + std::size_t(field.width) * (index - 1);
    return std::string_view(m_bytes).substr(start, field.width);
}

void FieldRecord::setRawElement(const RecordField& field, std::string_view bytes, int index)
{
    std::size_t start = field.offset + std::size_t(field.width) * (index - 1);
    if (start + field.width > m_bytes.size()) {
        std::string padded(bytes.substr(0, field.width));
        padded.resize(field.width, ' ');
        m_bytes.replace(start, field.width, padded);
        return;
    }
    // In place: the bytes, then spaces to the field's width.
    const std::size_t n = std::min<std::size_t>(bytes.size(), field.width);
    std::char_traits<char>::move(m_bytes.data() + start, bytes.data(), n);
    std::fill_n(m_bytes.data() + start + n, field.width - n, ' ');
}

std::string FieldRecord::text(const RecordField& field, const Scrambler& scrambler, int index) const
{
    std::string_view raw = rawElement(field, index);
    if (field.kind == FieldKind::Scrambled)
        return scrambler.unscramble(raw);
    if (!raw.empty() && raw[0] == '\0')
        return {};  // never written
    return base::trimRightSpaces(raw);
}

base::Status FieldRecord::setText(const RecordField& field, std::string_view value, const Scrambler& scrambler, int index)
{
    if (field.kind != FieldKind::Scrambled) {
        setRawElement(field, value, index);
        return {};
    }
    // Cut the plain text (its spaces at both ends trimmed, without a copy)
    // so that its scrambled form (three longer) fits whole.
    std::string_view plain;
    if (const std::size_t start = value.find_first_not_of(' '); start != std::string_view::npos)
        plain = value.substr(start, value.find_last_not_of(' ') - start + 1);
    plain = plain.substr(0, field.width - 3u);
    base::Result<std::string> scrambled = scrambler.scramble(plain);
    if (!scrambled)
        return base::Status::failure(fmt::format("{}: {}", field.name, scrambled.message()));
    setRawElement(field, *scrambled, index);
    return {};
}

base::Result<std::string> FieldRecord::storedText(const RecordField& field, std::string_view value, const Scrambler& scrambler)
{
    std::string stored;
    if (field.kind != FieldKind::Scrambled) {
        stored = value.substr(0, field.width);
    } else {
        base::Result<std::string> scrambled = scrambler.scramble(base::left(base::trimSpaces(value), field.width - 3u));
        if (!scrambled)
            return base::Error { fmt::format("{}: {}", field.name, scrambled.message()) };
        stored = scrambled->substr(0, field.width);
    }
    stored.resize(field.width, ' ');
    return stored;
}

int FieldRecord::int16(const RecordField& field, int index) const
{
    std::size_t at = field.offset + 2u * (index - 1);
    auto low = static_cast<unsigned char>(m_bytes[at]);
    auto high = static_cast<unsigned char>(m_bytes[at + 1]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
}

void FieldRecord::setInt16(const RecordField& field, int value, int index)
{
    std::size_t at = field.offset + 2u * (index - 1);
    auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    m_bytes[at] = static_cast<char>(bits & 0xFF);
    m_bytes[at + 1] = static_cast<char>(bits >> 8);
}

Rgb FieldRecord::colour(const RecordField& field) const
{
    return { int16(field, 1), int16(field, 2), int16(field, 3) };
}

void FieldRecord::setColour(const RecordField& field, const Rgb& colour)
{
    setInt16(field, colour.red, 1);
    setInt16(field, colour.green, 2);
    setInt16(field, colour.blue, 3);
}

}
