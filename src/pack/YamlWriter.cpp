#include "pack/YamlWriter.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstring>

namespace kv::pack {

namespace {

bool isPlainSafe(std::string_view text)
{
    if (text.empty() || text.front() == ' ' || text.back() == ' ' || text.back() == ':')
        return false;
    static const std::string_view kNullWords[] = { "~", "null", "Null", "NULL" };
    for (std::string_view word : kNullWords) {
        if (text == word)
            return false;
    }
    unsigned char first = static_cast<unsigned char>(text.front());
    bool firstOk = (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') || (first >= '0' && first <= '9')
        || first == '(' || first == '.' || first == '/' || first == '$' || first == '_' || first == '+' || first >= 0x80;
    if (!firstOk)
        return false;
    // One pass: no ": " or " #", no control character. Eight bytes at a
    // time are passed over while none of them is a control, DEL, 0xC2, ':'
    // or '#' (the only bytes that can make a text unsafe here).
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    const auto has = [&](std::uint64_t word, unsigned char byte) {
        const std::uint64_t same = word ^ (kOnes * byte);
        return (same - kOnes) & ~same;
    };
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        if (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            const std::uint64_t below = (word - kOnes * 0x20) & ~word;
            if (!((below | has(word, 0x7F) | has(word, 0xC2) | has(word, ':') | has(word, '#')) & kHighs)) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F)
            return false;
        // C1 controls (U+0080..U+009F, UTF-8 C2 80..C2 9F) are not printable YAML.
        if (c == 0xC2 && i + 1 < n && static_cast<unsigned char>(text[i + 1]) < 0xA0)
            return false;
        if (c == ':' && i + 1 < n && text[i + 1] == ' ')
            return false;
        if (c == '#' && i > 0 && text[i - 1] == ' ')
            return false;
        ++i;
    }
    return true;
}

// A literal block reads back exactly when every line is printable and no
// line is made of blanks only (those would count as empty lines).
bool isBlockSafe(std::string_view text)
{
    if (text.find('\n') == std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.find_first_not_of(' ') == std::string_view::npos)
            return false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(line[i]);
            if ((c < 0x20 && c != '\t') || c == 0x7F)
                return false;
            if (c == 0xC2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) < 0xA0)
                return false;
        }
        // A tab right at the start would look like indentation.
        if (!line.empty() && line[0] == '\t')
            return false;
        start = end + 1;
    }
    return true;
}

}

std::string YamlWriter::quoted(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                out += fmt::format("\\x{:02X}", c);
            } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
                out += fmt::format("\\x{:02X}", static_cast<unsigned char>(text[i + 1]));
                ++i;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

namespace {

// Appends `text` as a YAML value placed after "key:" at `indent` (see scalar).
void appendScalar(std::string& out, std::string_view text, int indent)
{
    out += ' ';
    if (isPlainSafe(text)) {
        out += text;
        return;
    }
    if (!isBlockSafe(text)) {
        out += YamlWriter::quoted(text);
        return;
    }
    std::size_t trailing = 0;
    while (trailing < text.size() && text[text.size() - 1 - trailing] == '\n')
        ++trailing;
    std::string_view body = text.substr(0, text.size() - trailing);
    if (body.empty()) {
        out += YamlWriter::quoted(text);
        return;
    }
    out += '|';
    // The first line's own indentation needs the block's indentation stated.
    std::size_t firstContent = body.find_first_not_of('\n');
    if (firstContent != std::string_view::npos && body[firstContent] == ' ')
        out += '2';
    out += trailing == 0 ? "-" : trailing == 1 ? "" : "+";
    out += '\n';
    const std::size_t pad = std::size_t(indent) + 2;
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = body.find('\n', start);
        if (end == std::string_view::npos)
            end = body.size();
        std::string_view line = body.substr(start, end - start);
        if (!line.empty()) {
            out.append(pad, ' ');
            out += line;
        }
        out += '\n';
        start = end + 1;
    }
    out.append(trailing > 1 ? trailing - 1 : 0, '\n');
    out.pop_back();  // the caller ends the entry
}

}

std::string YamlWriter::scalar(std::string_view text, int indent)
{
    std::string out;
    appendScalar(out, text, indent);
    return out;
}

void YamlWriter::field(int indent, std::string_view key, std::string_view utf8)
{
    m_out.append(std::size_t(indent), ' ');
    m_out += key;
    m_out += ':';
    appendScalar(m_out, utf8, indent);
    m_out += '\n';
}

void YamlWriter::itemField(int indent, std::string_view key, std::string_view utf8)
{
    m_out.append(std::size_t(indent), ' ');
    m_out += "- ";
    m_out += key;
    m_out += ':';
    appendScalar(m_out, utf8, indent + 2);
    m_out += '\n';
}

void YamlWriter::open(int indent, std::string_view key)
{
    m_out.append(std::size_t(indent), ' ');
    m_out += key;
    m_out += ":\n";
}

void YamlWriter::rawField(int indent, std::string_view key, std::string_view raw)
{
    m_out.append(std::size_t(indent), ' ');
    m_out += key;
    m_out += ": ";
    m_out += raw;
    m_out += '\n';
}

void YamlWriter::item(int indent, std::string_view utf8)
{
    m_out.append(std::size_t(indent), ' ');
    m_out += '-';
    appendScalar(m_out, utf8, indent);
    m_out += '\n';
}

void YamlWriter::comment(std::string_view text)
{
    m_out += "# ";
    m_out += text;
    m_out += '\n';
}

}
