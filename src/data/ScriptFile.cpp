#include "data/ScriptFile.h"

#include "base/Vb.h"

#include <fmt/format.h>

namespace kv::data {

namespace {

constexpr std::string_view kTagOpen = "<v7_kvs_integrity_tag>";
constexpr std::string_view kTagClose = "</v7_kvs_integrity_tag>";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number that the leading digits of `text` spell; 0 when there are none.
int leadingNumber(std::string_view text)
{
    int value = 0;
    for (char c : text) {
        if (!isDigit(c))
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

void appendPiece(std::string& out, std::string_view piece)
{
    std::string_view last = piece.size() > 3 ? piece.substr(piece.size() - 3) : piece;
    int code = leadingNumber(last);
    // Codes above 255 name no character of the code page and add nothing.
    if (code > 0 && code <= 255)
        out += static_cast<char>(code);
}

}

std::string ScriptFile::encode(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 6);
    for (char c : text)
        out += fmt::format("x{:04d}x", static_cast<unsigned char>(c));
    return out;
}

std::string ScriptFile::decode(std::string_view stored)
{
    std::string out;
    std::size_t start = 0;
    while (start <= stored.size()) {
        std::size_t end = stored.find('x', start);
        if (end == std::string_view::npos)
            end = stored.size();
        appendPiece(out, stored.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::string ScriptFile::integrityTag(std::string_view testName)
{
    return fmt::format("{}{}{}", kTagOpen, testName, kTagClose);
}

std::string ScriptFile::encodeTagged(std::string_view script, std::string_view testName)
{
    return encode(integrityTag(testName) + "\r\n" + std::string(script));
}

base::Result<std::string> ScriptFile::checkIntegrity(std::string_view decoded, std::string_view testName)
{
    std::string tag = integrityTag(testName);
    if (decoded.find(tag) == std::string_view::npos)
        return base::Result<std::string>::failure("There was a problem reading the runtime script.");
    return base::replaceAll(decoded, tag, std::string(kIntegrityPassed) + "\r\n");
}

std::size_t ScriptFile::firstMalformedByte(std::string_view stored)
{
    std::size_t at = 0;
    while (at < stored.size()) {
        // Line breaks between units decode to nothing; writers may end the file with one.
        if (stored[at] == '\r' || stored[at] == '\n') {
            ++at;
            continue;
        }
        if (stored.size() - at < 6)
            return at;
        std::string_view unit = stored.substr(at, 6);
        if (unit[0] != 'x' || unit[5] != 'x')
            return unit[0] != 'x' ? at : at + 5;
        for (std::size_t i = 1; i <= 4; ++i) {
            if (!isDigit(unit[i]))
                return at + i;
        }
        int code = leadingNumber(unit.substr(1, 4));
        if (code < 1 || code > 255)
            return at + 1;
        at += 6;
    }
    return std::string_view::npos;
}

}
