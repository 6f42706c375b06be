#include "pack/ImportText.h"

#include "base/Cp1252.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <optional>

namespace kv::pack::importtext {

namespace {

// A referenced character in UTF-8; a code that names none (0, a surrogate,
// past U+10FFFF) becomes U+FFFD.
void appendUtf8(std::string& out, unsigned long cp)
{
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    base::appendUtf8(out, static_cast<char32_t>(cp));
}

// The length of the valid UTF-8 sequence at `i`, or 0.
std::size_t sequenceLength(std::string_view s, std::size_t i)
{
    auto lead = static_cast<unsigned char>(s[i]);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > s.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 0;
    if (length == 2 && lead < 0xC2)
        return 0;  // an overlong form
    return length;
}

struct Entity {
    std::string_view name;
    unsigned long code;
};
constexpr Entity kEntities[] = {
    { "amp", '&' }, { "lt", '<' }, { "gt", '>' }, { "quot", '"' }, { "apos", '\'' }, { "nbsp", 0xA0 },
    { "eacute", 0xE9 }, { "egrave", 0xE8 }, { "agrave", 0xE0 }, { "uuml", 0xFC }, { "ouml", 0xF6 },
    { "auml", 0xE4 }, { "szlig", 0xDF }, { "ccedil", 0xE7 }, { "deg", 0xB0 }, { "times", 0xD7 },
    { "divide", 0xF7 }, { "plusmn", 0xB1 }, { "copy", 0xA9 }, { "euro", 0x20AC }, { "hellip", 0x2026 },
    { "ndash", 0x2013 }, { "mdash", 0x2014 }, { "lsquo", 0x2018 }, { "rsquo", 0x2019 }, { "ldquo", 0x201C },
    { "rdquo", 0x201D },
};

// Decodes the entity that starts at `i` ("&...;") into `out`; returns the
// characters used, 0 when it is not an entity (the "&" stays as it is).
std::size_t decodeEntity(std::string_view s, std::size_t i, std::string& out)
{
    std::size_t end = s.find(';', i);
    if (end == std::string_view::npos || end - i > 10 || end == i + 1)
        return 0;
    std::string_view body = s.substr(i + 1, end - i - 1);
    if (body[0] == '#') {
        unsigned long code = 0;
        bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
        std::string_view digits = body.substr(hex ? 2 : 1);
        auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
        if (ec != std::errc() || ptr != digits.data() + digits.size() || digits.empty())
            return 0;
        appendUtf8(out, code);
        return end - i + 1;
    }
    for (const Entity& e : kEntities)
        if (body == e.name) {
            appendUtf8(out, e.code);
            return end - i + 1;
        }
    return 0;
}

bool isBreakTag(std::string_view name)
{
    for (std::string_view tag : { "br", "p", "/p", "div", "/div", "li", "tr", "/tr", "h1", "h2", "h3", "/h1", "/h2",
             "/h3", "ul", "/ul", "ol", "/ol", "table", "/table" })
        if (name == tag)
            return true;
    return false;
}

// The value of attribute `name` inside a tag's text, or nothing.
std::optional<std::string> attribute(std::string_view tag, std::string_view name)
{
    std::string lower = lowerAscii(tag);
    std::size_t at = 0;
    while ((at = lower.find(name, at)) != std::string::npos) {
        bool starts = at > 0 && std::isspace(static_cast<unsigned char>(lower[at - 1]));
        std::size_t k = at + name.size();
        while (k < lower.size() && lower[k] == ' ')
            ++k;
        if (!starts || k >= lower.size() || lower[k] != '=') {
            at += name.size();
            continue;
        }
        ++k;
        while (k < lower.size() && lower[k] == ' ')
            ++k;
        if (k >= tag.size())
            return std::nullopt;
        char quote = tag[k];
        std::size_t end;
        if (quote == '"' || quote == '\'') {
            end = tag.find(quote, k + 1);
            ++k;
        } else {
            end = tag.find_first_of(" \t\r\n>/", k);
        }
        if (end == std::string_view::npos)
            end = tag.size();
        return std::string(tag.substr(k, end - k));
    }
    return std::nullopt;
}

}

base::Result<std::string> checkedUtf8(std::string_view bytes)
{
    using namespace std::string_view_literals;
    struct Mark {
        std::string_view bytes;
        const char* name;
    };
    // The longer marks first: UTF-32 LE begins like UTF-16 LE.
    constexpr Mark kOtherEncodings[] = { { "\x00\x00\xFE\xFF"sv, "UTF-32" }, { "\xFF\xFE\x00\x00"sv, "UTF-32" },
        { "\xFE\xFF"sv, "UTF-16" }, { "\xFF\xFE"sv, "UTF-16" } };
    for (const Mark& mark : kOtherEncodings)
        if (bytes.substr(0, mark.bytes.size()) == mark.bytes)
            return base::Result<std::string>::failure(
                fmt::format("the file is in {}, which kvpack does not read; save it as UTF-8", mark.name));
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF"sv)
        bytes.remove_prefix(3);
    int line = 1;
    for (std::size_t i = 0; i < bytes.size();) {
        if (bytes[i] == '\n')
            ++line;
        if (bytes[i] == '\0')
            return base::Result<std::string>::failure(
                fmt::format("line {}: a NUL byte; the file is not text in UTF-8", line));
        std::size_t length = sequenceLength(bytes, i);
        if (length == 0)
            return base::Result<std::string>::failure(fmt::format(
                "line {}: byte 0x{:02X} is not UTF-8; the encoding of the file is unknown, save it as UTF-8", line,
                static_cast<unsigned char>(bytes[i])));
        i += length;
    }
    return std::string(bytes);
}

std::string htmlToText(std::string_view html)
{
    // Where a tag breaks the line, kept apart from the text's own characters.
    constexpr char kTagBreak = '\x01';
    std::string flat;
    for (std::size_t i = 0; i < html.size();) {
        char c = html[i];
        if (c == '<') {
            if (html.substr(i, 4) == "<!--") {
                std::size_t end = html.find("-->", i + 4);
                i = end == std::string_view::npos ? html.size() : end + 3;
                continue;
            }
            std::size_t end = html.find('>', i);
            if (end == std::string_view::npos) {
                flat += c;  // a lone "<" is text
                ++i;
                continue;
            }
            std::string_view tag = html.substr(i + 1, end - i - 1);
            std::size_t nameEnd = tag.find_first_of(" \t\r\n/>", tag.size() > 0 && tag[0] == '/' ? 1 : 0);
            std::string name = lowerAscii(tag.substr(0, nameEnd));
            if (isBreakTag(name))
                flat += kTagBreak;
            i = end + 1;
            continue;
        }
        if (c == '&') {
            std::size_t used = decodeEntity(html, i, flat);
            if (used) {
                i += used;
                continue;
            }
        }
        // Line ends in HTML source are blanks; only the tags above break lines.
        flat += (c == '\r' || c == '\t' || c == '\n') ? ' ' : c;
        ++i;
    }
    // Blanks collapsed within lines.
    std::string out;
    std::string lineText;
    std::vector<std::string> lines;
    auto flush = [&] {
        lines.push_back(trimmed(lineText));
        lineText.clear();
    };
    for (char c : flat) {
        if (c == kTagBreak) {
            flush();
        } else if (c == ' ' && (lineText.empty() || lineText.back() == ' ')) {
            continue;
        } else {
            lineText += c;
        }
    }
    flush();
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    std::size_t first = 0;
    while (first < lines.size() && lines[first].empty())
        ++first;
    bool previousEmpty = false;
    for (std::size_t k = first; k < lines.size(); ++k) {
        if (lines[k].empty() && previousEmpty)
            continue;
        previousEmpty = lines[k].empty();
        if (!out.empty() || k > first)
            out += '\n';
        out += lines[k];
    }
    return out;
}

std::vector<std::string> imageSources(std::string_view html)
{
    std::vector<std::string> sources;
    std::string lower = lowerAscii(html);
    std::size_t at = 0;
    while ((at = lower.find("<img", at)) != std::string::npos) {
        std::size_t end = lower.find('>', at);
        if (end == std::string::npos)
            break;
        std::string_view tag = html.substr(at, end - at);
        if (auto src = attribute(tag, "src")) {
            std::string decoded;
            for (std::size_t i = 0; i < src->size();) {
                std::size_t used = (*src)[i] == '&' ? decodeEntity(*src, i, decoded) : 0;
                if (used) {
                    i += used;
                } else {
                    decoded += (*src)[i++];
                }
            }
            sources.push_back(decoded);
        }
        at = end;
    }
    return sources;
}

std::string numberText(double value)
{
    if (value == 0)
        return "0";
    return fmt::format("{:.12g}", value);
}

std::string trimmed(std::string_view text)
{
    std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos)
        return {};
    std::size_t end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(start, end - start + 1));
}

std::string plainFileName(std::string_view name)
{
    std::size_t cut = name.find_last_of("/\\");
    if (cut != std::string_view::npos)
        name.remove_prefix(cut + 1);
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '%' && i + 2 < name.size() && std::isxdigit(static_cast<unsigned char>(name[i + 1]))
            && std::isxdigit(static_cast<unsigned char>(name[i + 2]))) {
            out += static_cast<char>(std::strtol(std::string(name.substr(i + 1, 2)).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += name[i];
        }
    }
    // A decoded escape may hold a separator again; only the last part counts.
    cut = out.find_last_of("/\\");
    if (cut != std::string::npos)
        out.erase(0, cut + 1);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20)
            c = '_';
    out = trimmed(out);
    if (out.empty() || out == "." || out == "..")
        return {};
    return out;
}

std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}
