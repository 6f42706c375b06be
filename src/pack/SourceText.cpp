#include "pack/SourceText.h"

#include "base/Cp1252.h"
#include "base/HexDigit.h"
#include "base/Vb.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstring>

namespace kv::pack {

namespace {

// The length of the UTF-8 sequence that starts with `lead`; 0 when it is no lead byte.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return lead >= 0xC2 ? 2 : 0;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return lead <= 0xF4 ? 4 : 0;
    return 0;
}

// The code point of a well-formed sequence.
unsigned codePoint(std::string_view seq)
{
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(seq[i]); };
    switch (seq.size()) {
    case 1: return b(0);
    case 2: return (b(0) & 0x1Fu) << 6 | (b(1) & 0x3Fu);
    case 3: return (b(0) & 0x0Fu) << 12 | (b(1) & 0x3Fu) << 6 | (b(2) & 0x3Fu);
    default: return (b(0) & 0x07u) << 18 | (b(1) & 0x3Fu) << 12 | (b(2) & 0x3Fu) << 6 | (b(3) & 0x3Fu);
    }
}

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string lineNote(std::string_view text, std::size_t at)
{
    if (text.find('\n') == std::string_view::npos)
        return {};
    std::size_t line = 1;
    for (std::size_t i = 0; i < at; ++i)
        line += text[i] == '\n' ? 1 : 0;
    return fmt::format("line {} of the text: ", line);
}

}

bool SourceText::isValidUtf8(std::string_view text)
{
    return validUtf8Length(text) == text.size();
}

std::size_t SourceText::validUtf8Length(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        // Eight ASCII characters at a time: none has its high bit set.
        if (i + 8 <= text.size()) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, text.data() + i, 8);
            if ((eight & 0x8080808080808080u) == 0) {
                i += 8;
                continue;
            }
        }
        std::size_t n = sequenceLength(static_cast<unsigned char>(text[i]));
        if (n == 0 || i + n > text.size())
            return i;
        for (std::size_t j = 1; j < n; ++j) {
            if (!isContinuation(text[i + j]))
                return i;
        }
        i += n;
    }
    return text.size();
}

std::optional<std::string> SourceText::toStored(std::string_view utf8, std::string& problem)
{
    // One pass for a text that can be stored: line ends become CR LF as they
    // are copied and only characters outside ASCII are looked up. Anything
    // that cannot be stored is left to the thorough reading below, which
    // says what and where.
    std::string out;
    out.reserve(utf8.size() + 16);
    bool storable = true;
    for (std::size_t i = 0; storable && i < utf8.size();) {
        // A run of plain characters goes over whole; eight are checked at a
        // time while no byte of them is outside ASCII, NUL, LF or CR.
        std::size_t run = i;
        while (run + 8 <= utf8.size()) {
            constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
            constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
            std::uint64_t word;
            std::memcpy(&word, utf8.data() + run, 8);
            const std::uint64_t lf = word ^ (kOnes * '\n');
            const std::uint64_t cr = word ^ (kOnes * '\r');
            const std::uint64_t special = (word | ((word - kOnes) & ~word) | ((lf - kOnes) & ~lf) | ((cr - kOnes) & ~cr)) & kHighs;
            if (special)
                break;
            run += 8;
        }
        while (run < utf8.size() && static_cast<unsigned char>(utf8[run]) < 0x80 && utf8[run] != '\0' && utf8[run] != '\n'
               && utf8[run] != '\r')
            ++run;
        if (run > i) {
            out.append(utf8.substr(i, run - i));
            i = run;
            continue;
        }
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            if (lead == '\0') {
                storable = false;
            } else if (lead == '\n') {
                out += "\r\n";
            } else if (lead != '\r' || i + 1 == utf8.size() || utf8[i + 1] != '\n') {
                out += static_cast<char>(lead);
            }  // the CR of a CR LF: the LF writes both
            ++i;
            continue;
        }
        const std::size_t n = sequenceLength(lead);
        storable = n != 0 && i + n <= utf8.size();
        for (std::size_t j = 1; storable && j < n; ++j)
            storable = isContinuation(utf8[i + j]);
        if (!storable)
            break;
        bool lossless = true;
        out += base::utf8ToCp1252(utf8.substr(i, n), &lossless);
        storable = lossless;
        i += n;
    }
    if (storable)
        return out;

    std::string lf = base::replaceAll(utf8, "\r\n", "\n");
    for (std::size_t i = 0; i < lf.size();) {
        std::size_t n = sequenceLength(static_cast<unsigned char>(lf[i]));
        bool complete = n != 0 && i + n <= lf.size();
        for (std::size_t j = 1; complete && j < n; ++j)
            complete = isContinuation(lf[i + j]);
        if (!complete) {
            problem = lineNote(lf, i) + "the text is not UTF-8";
            return std::nullopt;
        }
        std::string_view seq = std::string_view(lf).substr(i, n);
        if (seq[0] == '\0') {
            problem = lineNote(lf, i) + "a NUL character cannot be stored";
            return std::nullopt;
        }
        // Plain ASCII is Windows-1252 as it stands; only other characters are looked up.
        bool lossless = true;
        if (n > 1)
            base::utf8ToCp1252(seq, &lossless);
        if (!lossless) {
            problem = lineNote(lf, i)
                + fmt::format("the character \"{}\" (U+{:04X}) has no Windows-1252 code", seq, codePoint(seq));
            return std::nullopt;
        }
        i += n;
    }
    return base::replaceAll(base::utf8ToCp1252(lf), "\n", "\r\n");
}

std::string SourceText::fromStored(std::string_view cp1252)
{
    // Most stored texts are ASCII without a CR: the same in UTF-8, copied
    // once. Eight bytes are checked at a time.
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    std::size_t i = 0;
    for (; i + 8 <= cp1252.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, cp1252.data() + i, 8);
        const std::uint64_t cr = word ^ (kOnes * '\r');
        if ((word | ((cr - kOnes) & ~cr)) & kHighs)
            break;
    }
    while (i < cp1252.size() && static_cast<unsigned char>(cp1252[i]) < 0x80 && cp1252[i] != '\r')
        ++i;
    if (i == cp1252.size())
        return std::string(cp1252);
    return base::replaceAll(base::cp1252ToUtf8(cp1252), "\r\n", "\n");
}

std::string SourceText::withoutTrailingLineEnds(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r'))
        --end;
    return std::string(text.substr(0, end));
}

std::string SourceText::withFinalLineEnd(std::string_view text)
{
    std::string out = withoutTrailingLineEnds(text);
    if (!out.empty())
        out += "\r\n";
    return out;
}

std::string SourceText::toHex(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes)
        out += fmt::format("{:02x}", static_cast<unsigned char>(c));
    return out;
}

bool SourceText::fromHex(std::string_view hex, std::string& out)
{
    if (hex.size() % 2 != 0)
        return false;
    out.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int high = base::hexDigitValue(hex[i]), low = base::hexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        out += static_cast<char>(high << 4 | low);
    }
    return true;
}

}
