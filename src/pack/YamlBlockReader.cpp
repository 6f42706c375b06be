#include "pack/YamlBlockReader.h"

#include "base/Cp1252.h"
#include "base/HexDigit.h"

#include <cstdint>
#include <cstring>

namespace kv::pack {

namespace {

constexpr std::uint64_t kOnes = ~std::uint64_t(0) / 255;
constexpr std::uint64_t kHighs = kOnes * 128;

// Whether any byte of `word` is below `n` (n <= 128), above `n` (n <= 127).
constexpr std::uint64_t anyBelow(std::uint64_t word, std::uint64_t n) { return (word - kOnes * n) & ~word & kHighs; }
constexpr std::uint64_t anyAbove(std::uint64_t word, std::uint64_t n) { return ((word + kOnes * (127 - n)) | word) & kHighs; }

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Whether the text holds only what the reader takes as it stands: line ends
// ('\n', the last byte too), printable ASCII and well-formed UTF-8 of
// characters libyaml neither refuses nor reads as a line end (U+0085,
// U+2028, U+2029) or a byte order mark. Tabs and carriage returns, which
// YAML gives meanings of their own, are left to libyaml.
bool isPlainText(std::string_view text)
{
    if (text.empty() || text.back() != '\n')
        return false;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        if (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            if (!(anyBelow(word, 0x20) | anyAbove(word, 0x7E))) {
                i += 8;
                continue;
            }
        }
        const unsigned c = p[i];
        if (c == '\n' || (c >= 0x20 && c < 0x7F)) {
            ++i;
            continue;
        }
        if (c < 0xC2 || c > 0xF4)
            return false;  // controls, DEL, a continuation byte or a byte that never starts a character
        const std::size_t length = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (i + length > n)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if (!isContinuation(p[i + k]))
                return false;
        }
        std::uint32_t code = c & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            code = code << 6 | (p[i + k] & 0x3F);
        const bool shortest = length == 2 ? code >= 0x80 : length == 3 ? code >= 0x800 : code >= 0x10000;
        if (!shortest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        if (code < 0xA0 || code == 0x2028 || code == 0x2029 || code == 0xFEFF || code == 0xFFFE || code == 0xFFFF)
            return false;
        i += length;
    }
    return true;
}

bool isKeyCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isWordCharacter(char c)
{
    return isKeyCharacter(c) || c == '.';
}

constexpr std::size_t kLongestKey = 128;

}

bool YamlBlockReader::read(std::string_view text)
{
    if (!isPlainText(text))
        return false;
    m_text = text;
    m_lineNumber = -1;
    setLine(0);
    skipToContent();
    if (atEnd())
        return false;
    const Data* root = nullptr;
    if (!node(-1, root))
        return false;
    if (!atEnd())
        return false;  // something after the root's end, less indented than its first line
    m_tree.m_root = YamlNode(root);
    return true;
}

void YamlBlockReader::setLine(std::size_t begin)
{
    ++m_lineNumber;
    m_line = begin;
    if (atEnd())
        return;
    // The text ends with a line end (isPlainText), so every line has one.
    m_end = static_cast<std::size_t>(static_cast<const char*>(std::memchr(m_text.data() + begin, '\n', m_text.size() - begin))
        - m_text.data());
    m_at = begin;
    while (m_text[m_at] == ' ')
        ++m_at;
}

void YamlBlockReader::skipToContent()
{
    while (!atEnd() && (m_text[m_at] == '\n' || m_text[m_at] == '#'))
        nextLine();
}

bool YamlBlockReader::isKey(std::size_t& keyEnd) const
{
    std::size_t at = m_at;
    while (at < m_end && isKeyCharacter(m_text[at]))
        ++at;
    if (at == m_at || at - m_at > kLongestKey || m_text[at] != ':')
        return false;
    if (m_text[at + 1] != ' ' && m_text[at + 1] != '\n')
        return false;
    keyEnd = at;
    return true;
}

bool YamlBlockReader::lineEndsAt(std::size_t at) const
{
    const std::size_t after = at;
    while (m_text[at] == ' ')
        ++at;
    return m_text[at] == '\n' || (m_text[at] == '#' && at > after);
}

YamlNode::Data& YamlBlockReader::scalarNode(std::size_t at, std::string_view value, bool plainStyle)
{
    Data& node = m_tree.newNode();
    node.mark = { m_lineNumber, column(at) };
    if (plainStyle && (value.empty() || value == "~" || value == "null" || value == "Null" || value == "NULL"))
        return node;
    node.kind = YamlNode::Kind::Scalar;
    // A view of the text where the value stands in it as it is; else a copy.
    const bool inText = value.data() >= m_text.data() && value.data() < m_text.data() + m_text.size();
    node.text = inText ? value.data() : m_tree.keep(value);
    node.size = value.size();
    return node;
}

YamlNode::Data& YamlBlockReader::nullNode(int line, int column)
{
    Data& node = m_tree.newNode();
    node.mark = { line, column };
    return node;
}

bool YamlBlockReader::node(int parent, const Data*& out)
{
    const int indent = column(m_at);
    if (indent <= parent)
        return false;
    const char next = m_text[m_at + 1];
    if (m_text[m_at] == '-' && (next == ' ' || next == '\n'))
        return sequence(indent, out);
    std::size_t keyEnd = 0;
    if (isKey(keyEnd))
        return mapping(indent, out);
    return false;  // a scalar on a line of its own, a flow collection, a complex key...
}

bool YamlBlockReader::mapping(int indent, const Data*& out)
{
    Data& map = m_tree.newNode();
    map.kind = YamlNode::Kind::Map;
    map.mark = { m_lineNumber, indent };
    const std::size_t from = m_tree.m_pending.size();
    for (;;) {
        std::size_t keyEnd = 0;
        if (!isKey(keyEnd))
            return false;
        m_tree.m_pending.push_back(&scalarNode(m_at, m_text.substr(m_at, keyEnd - m_at), true));
        m_at = keyEnd + 1;
        while (m_text[m_at] == ' ')
            ++m_at;
        const Data* value = nullptr;
        if (m_text[m_at] == '\n' || m_text[m_at] == '#') {
            const int line = m_lineNumber;
            const int after = column(keyEnd + 1);
            nextLine();
            skipToContent();
            if (!atEnd() && column(m_at) > indent) {
                if (!node(indent, value))
                    return false;
            } else if (!atEnd() && column(m_at) == indent && m_text[m_at] == '-') {
                return false;  // a list at the key's own indentation, or no key
            } else {
                value = &nullNode(line, after);
            }
        } else if (!inlineValue(indent, value)) {
            return false;
        }
        m_tree.m_pending.push_back(value);
        if (atEnd() || column(m_at) < indent)
            break;
        if (column(m_at) > indent)
            return false;
    }
    m_tree.takeItems(map, from);
    out = &map;
    return true;
}

bool YamlBlockReader::sequence(int indent, const Data*& out)
{
    Data& list = m_tree.newNode();
    list.kind = YamlNode::Kind::Sequence;
    list.mark = { m_lineNumber, indent };
    const std::size_t from = m_tree.m_pending.size();
    for (;;) {
        if (m_text[m_at] != '-' || (m_text[m_at + 1] != ' ' && m_text[m_at + 1] != '\n'))
            return false;
        const std::size_t dash = m_at;
        ++m_at;
        while (m_text[m_at] == ' ')
            ++m_at;
        const Data* item = nullptr;
        std::size_t keyEnd = 0;
        const char c = m_text[m_at];
        if (c == '\n' || c == '#') {
            const int line = m_lineNumber;
            const int after = column(dash + 1);
            nextLine();
            skipToContent();
            if (!atEnd() && column(m_at) > indent) {
                if (!node(indent, item))
                    return false;
            } else {
                item = &nullNode(line, after);
            }
        } else if (c == '-' && (m_text[m_at + 1] == ' ' || m_text[m_at + 1] == '\n')) {
            return false;  // a list begun on the "- " line
        } else if (isKey(keyEnd)) {
            if (!mapping(column(m_at), item))
                return false;
        } else if (!inlineValue(indent, item)) {
            return false;
        }
        m_tree.m_pending.push_back(item);
        if (atEnd() || column(m_at) < indent)
            break;
        if (column(m_at) > indent)
            return false;
    }
    m_tree.takeItems(list, from);
    out = &list;
    return true;
}

bool YamlBlockReader::inlineValue(int parent, const Data*& out)
{
    switch (m_text[m_at]) {
    case '"':
        return doubleQuoted(out);
    case '\'':
        return singleQuoted(out);
    case '|':
        return literal(parent, out);
    case '[':
        return flowList(out);
    case '-':
        if (m_text[m_at + 1] == ' ' || m_text[m_at + 1] == '\n')
            return false;
        return plain(parent, out);
    case '?':
    case ':':
    case ',':
    case ']':
    case '{':
    case '}':
    case '#':
    case '&':
    case '*':
    case '!':
    case '>':
    case '%':
    case '@':
    case '`':
        return false;
    default:
        return plain(parent, out);
    }
}

bool YamlBlockReader::plain(int parent, const Data*& out)
{
    const std::size_t start = m_at;
    const char* line = m_text.data();
    // The value ends at a comment (" #") or the line's end; ": " would
    // make it a key, which is not allowed here.
    std::size_t end = m_end;
    if (const void* hash = std::memchr(line + start, '#', m_end - start)) {
        for (auto at = static_cast<std::size_t>(static_cast<const char*>(hash) - line); at < m_end;) {
            if (m_text[at - 1] == ' ') {
                end = at;
                break;
            }
            const void* more = std::memchr(line + at + 1, '#', m_end - at - 1);
            at = more ? static_cast<std::size_t>(static_cast<const char*>(more) - line) : m_end;
        }
    }
    for (const void* colon = std::memchr(line + start, ':', end - start); colon;) {
        const auto at = static_cast<std::size_t>(static_cast<const char*>(colon) - line);
        if (m_text[at + 1] == ' ' || m_text[at + 1] == '\n')
            return false;
        colon = at + 1 < end ? std::memchr(line + at + 1, ':', end - at - 1) : nullptr;
    }
    while (end > start && m_text[end - 1] == ' ')
        --end;
    out = &scalarNode(start, m_text.substr(start, end - start), true);
    // A plain value may go on over more lines, more indented than its
    // collection; such values are libyaml's to fold.
    nextLine();
    while (!atEnd() && m_text[m_at] == '\n')
        nextLine();
    if (!atEnd() && m_text[m_at] != '#' && column(m_at) > parent)
        return false;
    skipToContent();
    return true;
}

bool YamlBlockReader::singleQuoted(const Data*& out)
{
    const std::size_t start = m_at;
    const char* text = m_text.data();
    std::size_t at = start + 1;
    bool copied = false;
    for (;;) {
        const void* quote = std::memchr(text + at, '\'', m_end - at);
        if (!quote)
            return false;  // goes on over more lines
        const auto close = static_cast<std::size_t>(static_cast<const char*>(quote) - text);
        if (m_text[close + 1] != '\'') {
            if (copied)
                m_scratch.append(text + at, close - at);
            if (!lineEndsAt(close + 1))
                return false;
            std::string_view value = copied ? std::string_view(m_scratch) : m_text.substr(start + 1, close - start - 1);
            out = &scalarNode(start, value, false);
            break;
        }
        if (!copied) {
            m_scratch.clear();
            copied = true;
        }
        m_scratch.append(text + at, close - at);
        m_scratch += '\'';
        at = close + 2;
    }
    nextLine();
    skipToContent();
    return true;
}

bool YamlBlockReader::doubleQuoted(const Data*& out)
{
    const std::size_t start = m_at;
    std::size_t at = start + 1;
    bool copied = false;
    std::size_t plainFrom = at;  // the bytes from here on are as they stand
    for (;; ++at) {
        if (at >= m_end)
            return false;  // goes on over more lines
        const char c = m_text[at];
        if (c == '"')
            break;
        if (c != '\\')
            continue;
        if (!copied) {
            m_scratch.clear();
            copied = true;
        }
        m_scratch.append(m_text.data() + plainFrom, at - plainFrom);
        const char e = m_text[at + 1];
        int digits = 0;
        switch (e) {
        case '0': m_scratch += '\0'; break;
        case 'a': m_scratch += '\x07'; break;
        case 'b': m_scratch += '\x08'; break;
        case 't': m_scratch += '\x09'; break;
        case 'n': m_scratch += '\x0A'; break;
        case 'v': m_scratch += '\x0B'; break;
        case 'f': m_scratch += '\x0C'; break;
        case 'r': m_scratch += '\x0D'; break;
        case 'e': m_scratch += '\x1B'; break;
        case ' ': m_scratch += ' '; break;
        case '"': m_scratch += '"'; break;
        case '/': m_scratch += '/'; break;
        case '\\': m_scratch += '\\'; break;
        case 'N': base::appendUtf8(m_scratch, 0x85); break;
        case '_': base::appendUtf8(m_scratch, 0xA0); break;
        case 'L': base::appendUtf8(m_scratch, 0x2028); break;
        case 'P': base::appendUtf8(m_scratch, 0x2029); break;
        case 'x': digits = 2; break;
        case 'u': digits = 4; break;
        case 'U': digits = 8; break;
        default:
            return false;  // a line end, or an escape libyaml refuses
        }
        at += 1;
        if (digits > 0) {
            std::uint32_t code = 0;
            for (int k = 1; k <= digits; ++k) {
                if (at + std::size_t(k) >= m_end)
                    return false;
                const int digit = base::hexDigitValue(m_text[at + std::size_t(k)]);
                if (digit < 0)
                    return false;
                code = code << 4 | std::uint32_t(digit);
            }
            if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
                return false;
            base::appendUtf8(m_scratch, code);
            at += std::size_t(digits);
        }
        plainFrom = at + 1;
    }
    if (copied)
        m_scratch.append(m_text.data() + plainFrom, at - plainFrom);
    if (!lineEndsAt(at + 1))
        return false;
    std::string_view value = copied ? std::string_view(m_scratch) : m_text.substr(start + 1, at - start - 1);
    out = &scalarNode(start, value, false);
    nextLine();
    skipToContent();
    return true;
}

bool YamlBlockReader::literal(int parent, const Data*& out)
{
    enum class Chomp { Strip, Clip, Keep };
    const std::size_t start = m_at;
    const int line = m_lineNumber;
    std::size_t at = start + 1;
    Chomp chomp = Chomp::Clip;
    int stated = 0;  // the indentation given after '|', beyond the collection's
    for (int k = 0; k < 2; ++k) {
        const char c = m_text[at];
        if ((c == '-' || c == '+') && chomp == Chomp::Clip) {
            chomp = c == '-' ? Chomp::Strip : Chomp::Keep;
            ++at;
        } else if (c >= '1' && c <= '9' && stated == 0) {
            stated = c - '0';
            ++at;
        }
    }
    if (!lineEndsAt(at))
        return false;  // a folding mark, two indicators of a kind...
    const int startColumn = column(start);
    nextLine();
    // Empty lines before the first line of text. Unless stated, the block's
    // indentation is that first line's.
    std::size_t leading = 0;
    int widest = 0;
    const int statedIndent = parent + stated;
    while (!atEnd() && m_text[m_at] == '\n' && (stated == 0 || column(m_at) <= statedIndent)) {
        widest = std::max(widest, column(m_at));
        ++leading;
        nextLine();
    }
    if (atEnd())
        return false;
    const int indent = stated ? statedIndent : column(m_at);
    if (indent <= parent || widest > indent || column(m_at) < indent)
        return false;  // an empty block, or one whose indentation the empty lines set
    m_scratch.assign(leading, '\n');
    for (;;) {
        // A line of the block: all it holds from the indentation on (a line
        // of spaces only that reaches further is text too).
        m_scratch.append(m_text.data() + m_line + indent, m_end - m_line - std::size_t(indent));
        nextLine();
        std::size_t breaks = 1;
        while (!atEnd() && m_text[m_at] == '\n' && column(m_at) <= indent) {
            ++breaks;
            nextLine();
        }
        if (atEnd() || column(m_at) < indent) {
            if (chomp == Chomp::Clip)
                m_scratch += '\n';
            else if (chomp == Chomp::Keep)
                m_scratch.append(breaks, '\n');
            break;
        }
        m_scratch.append(breaks, '\n');
    }
    Data& node = m_tree.newNode();
    node.kind = YamlNode::Kind::Scalar;
    node.mark = { line, startColumn };
    node.text = m_tree.keep(m_scratch);
    node.size = m_scratch.size();
    out = &node;
    skipToContent();
    return true;
}

bool YamlBlockReader::flowList(const Data*& out)
{
    Data& list = m_tree.newNode();
    list.kind = YamlNode::Kind::Sequence;
    list.mark = { m_lineNumber, column(m_at) };
    const std::size_t from = m_tree.m_pending.size();
    std::size_t at = m_at + 1;
    auto skipSpaces = [&] {
        while (m_text[at] == ' ')
            ++at;
    };
    skipSpaces();
    if (m_text[at] == ']') {
        ++at;
    } else {
        for (;;) {
            const std::size_t word = at;
            while (isWordCharacter(m_text[at]))
                ++at;
            if (at == word)
                return false;
            m_tree.m_pending.push_back(&scalarNode(word, m_text.substr(word, at - word), true));
            skipSpaces();
            if (m_text[at] == ']') {
                ++at;
                break;
            }
            if (m_text[at] != ',')
                return false;
            ++at;
            skipSpaces();
        }
    }
    if (!lineEndsAt(at))
        return false;
    m_tree.takeItems(list, from);
    out = &list;
    nextLine();
    skipToContent();
    return true;
}

}
