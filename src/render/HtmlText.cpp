#include "render/HtmlText.h"

#include "base/Vb.h"

#include <cctype>

namespace kv::render {

namespace {

std::string removeChar(std::string_view text, char gone)
{
    std::string out;
    for (char c : text)
        if (c != gone)
            out += c;
    return out;
}

bool isHexDigit(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// The value of up to two hexadecimal digits; an empty text is 0.
int hexValue(std::string_view digits)
{
    int value = 0;
    for (char c : digits) {
        const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::toupper(static_cast<unsigned char>(c)) - 'A' + 10);
        value = value * 16 + d;
    }
    return value;
}

struct NamedColour {
    std::string_view name;
    int red, green, blue;
};

constexpr NamedColour kColourNames[] = {
    { "black", 0x00, 0x00, 0x00 }, { "maroon", 0x80, 0x00, 0x00 },
    { "green", 0x00, 0x80, 0x00 }, { "navy", 0x00, 0x00, 0x80 },
    { "silver", 0xC0, 0xC0, 0xC0 }, { "red", 0xFF, 0x00, 0x00 },
    { "lime", 0x00, 0xFF, 0x00 }, { "blue", 0x00, 0x00, 0xFF },
    { "gray", 0x80, 0x80, 0x80 }, { "purple", 0x80, 0x00, 0x80 },
    { "olive", 0x80, 0x80, 0x00 }, { "teal", 0x00, 0x80, 0x80 },
    { "white", 0xFF, 0xFF, 0xFF }, { "fuchsia", 0xFF, 0x00, 0xFF },
    { "yellow", 0xFF, 0xFF, 0x00 }, { "aqua", 0x00, 0xFF, 0xFF },
};

}

std::string NormaliseHtml(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    static constexpr std::string_view kEntities[][2] = {
        { "&lt;", "&#060;" }, { "&gt;", "&#062;" }, { "&quot;", "&#034;" }, { "&nbsp;", "&#032;" },
        { "&copy;", "&#169;" }, { "&deg;", "&#176;" }, { "&amp;", "&#038;" }, { "&middot;", "&#183;" },
    };
    // Each replacement copies the text: only those that find something run.
    for (const auto& entity : kEntities)
        if (out.find(entity[0]) != std::string::npos)
            out = base::replaceAll(out, entity[0], entity[1]);
    for (int pass = 0; pass < 3 && out.find("  ") != std::string::npos; ++pass)
        out = base::replaceAll(out, "  ", " ");
    return out;
}

std::string CleanHtmlText(std::string_view text)
{
    std::string out;
    if (text.find("&#") == std::string_view::npos) {
        out = text;
    } else {
        std::size_t i = 0;
        while (i < text.size()) {
            if (text.compare(i, 2, "&#") == 0 && text.find(';', i + 2) != std::string_view::npos) {
                std::size_t j = i + 2;
                int value = 0;
                while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])) && j - (i + 2) < 4) {
                    value = value * 10 + (text[j] - '0');
                    ++j;
                }
                const std::size_t digits = j - (i + 2);
                // Longer references are read to their end and dropped.
                while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
                    ++j;
                if (digits >= 1 && digits <= 3 && value <= 255)
                    out += static_cast<char>(static_cast<unsigned char>(value));
                i = j + 1;  // the character after the digits, normally the ";"
                continue;
            }
            out += text[i++];
        }
    }
    out = base::replaceAll(out, "\r\n", " ");
    for (char& c : out)
        if (c == '\n' || c == '\t')
            c = ' ';
    return out;
}

std::string HtmlTagName(std::string_view rawTag)
{
    const std::size_t space = rawTag.find(' ');
    std::string name;
    if (space != std::string_view::npos) {
        name = space > 1 ? std::string(rawTag.substr(1, space - 1)) : std::string();
    } else {
        const std::string trimmed = base::trimSpaces(rawTag);
        name = trimmed.size() >= 2 ? trimmed.substr(1, trimmed.size() - 2) : std::string();
    }
    return base::upperCase(base::trimSpaces(name));
}

HtmlAttributes ExtractHtmlAttributes(std::string_view raw)
{
    HtmlAttributes out;
    std::size_t pos = raw.find(' ');
    if (pos == std::string_view::npos)
        return out;
    while (pos < raw.size()) {
        const std::size_t equals = raw.find('=', pos);
        if (equals == std::string_view::npos)
            break;
        std::string name = base::upperCase(base::trimSpaces(removeChar(raw.substr(pos, equals - pos), '\t')));
        std::size_t start = equals + 1;
        while (start < raw.size() && raw[start] == ' ')
            ++start;
        if (start >= raw.size())
            break;
        const char terminator = (raw[start] == '"' || raw[start] == '\'') ? raw[start] : ' ';
        const std::size_t end = raw.find(terminator, start + 1);
        std::string value;
        if (end != std::string_view::npos) {
            value = raw.substr(start, end - start);
        } else if (raw.size() >= 1 && start < raw.size() - 1) {
            value = raw.substr(start, raw.size() - 1 - start);  // up to the tag's ">"
        }
        value = base::trimSpaces(value);
        if (terminator != ' ' && !value.empty() && value.front() == terminator)
            value.erase(0, 1);
        out.names.push_back(std::move(name));
        out.values.push_back(std::move(value));
        if (end == std::string_view::npos)
            break;
        pos = end + 1;
    }
    return out;
}

ui::Color ParseHtmlColour(std::string_view value)
{
    const std::string text = removeChar(value, '#');
    bool hex = !text.empty() && text.size() <= 8;
    for (char c : text)
        hex = hex && isHexDigit(c);
    if (hex) {
        const std::string red = base::mid(text, 1, 2);
        const std::string green = base::mid(text, 3, 2);
        const std::string blue = base::right(text, 2);
        return ui::Color::rgb(hexValue(red), hexValue(green), hexValue(blue));
    }
    const std::string name = base::lowerCase(text);
    for (const NamedColour& row : kColourNames)
        if (row.name == name)
            return ui::Color::rgb(row.red, row.green, row.blue);
    return ui::Color::rgb(0, 0, 0);
}

}
