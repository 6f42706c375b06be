#include "base/Vb.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kv::base {

namespace {

constexpr unsigned char lowerByteOf(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    // Windows-1252 capitals: À..Þ except ×, and Š Œ Ž Ÿ.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
    }
}

// `of` for every byte, as a table to look up.
constexpr std::array<unsigned char, 256> byteTable(unsigned char (*of)(unsigned char))
{
    std::array<unsigned char, 256> table {};
    for (std::size_t c = 0; c < table.size(); ++c)
        table[c] = of(static_cast<unsigned char>(c));
    return table;
}

// Every byte's lower case, looked up rather than worked out: texts are
// compared without regard to case on every question shown.
constexpr std::array<unsigned char, 256> kLowerBytes = byteTable(lowerByteOf);

inline unsigned char lowerByte(unsigned char c) { return kLowerBytes[c]; }

constexpr unsigned char upperByteOf(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 32;
    switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return c;
    }
}

// Every byte's upper case, as kLowerBytes.
constexpr std::array<unsigned char, 256> kUpperBytes = byteTable(upperByteOf);

inline unsigned char upperByte(unsigned char c) { return kUpperBytes[c]; }

// Length of the number at the start of `s` (after blanks were skipped), 0 when none.
std::size_t numberPrefixLength(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        std::size_t expDigits = 0;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            ++j;
            ++expDigits;
        }
        if (expDigits > 0)
            i = j;
    }
    return i;
}

}

std::string trimLeftSpaces(std::string_view text)
{
    std::size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

std::string trimRightSpaces(std::string_view text)
{
    std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string trimSpaces(std::string_view text)
{
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return {};
    std::size_t end = text.find_last_not_of(' ');
    return std::string(text.substr(start, end - start + 1));
}

std::string lowerCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(lowerByte(static_cast<unsigned char>(c)));
    return out;
}

std::string upperCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(upperByte(static_cast<unsigned char>(c)));
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerByte(static_cast<unsigned char>(a[i])) != lowerByte(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && equalsNoCase(text.substr(0, prefix.size()), prefix);
}

bool endsWithNoCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && equalsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::size_t findNoCase(std::string_view text, std::string_view needle, std::size_t from)
{
    if (needle.empty())
        return from <= text.size() ? from : std::string_view::npos;
    // Only where the first byte matches is the rest compared.
    const unsigned char first = lowerByte(static_cast<unsigned char>(needle[0]));
    const std::string_view rest = needle.substr(1);
    for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
        if (lowerByte(static_cast<unsigned char>(text[i])) == first && equalsNoCase(text.substr(i + 1, rest.size()), rest))
            return i;
    }
    return std::string_view::npos;
}

std::string replaceAll(std::string_view text, std::string_view what, std::string_view with)
{
    if (what.empty())
        return std::string(text);
    std::string out;
    std::size_t pos = 0;
    while (true) {
        std::size_t hit = text.find(what, pos);
        if (hit == std::string_view::npos)
            break;
        out.append(text.substr(pos, hit - pos));
        out.append(with);
        pos = hit + what.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

std::string left(std::string_view text, std::size_t count)
{
    return std::string(text.substr(0, std::min(count, text.size())));
}

std::string right(std::string_view text, std::size_t count)
{
    count = std::min(count, text.size());
    return std::string(text.substr(text.size() - count));
}

std::string mid(std::string_view text, std::size_t start, std::size_t count)
{
    if (start < 1 || start > text.size())
        return {};
    return std::string(text.substr(start - 1, count));
}

double valueOf(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    std::string_view rest = text.substr(i);
    std::size_t length = numberPrefixLength(rest);
    if (length == 0)
        return 0.0;
    std::string number(rest.substr(0, length));
    return std::strtod(number.c_str(), nullptr);
}

bool convertToNumber(std::string_view text, double& out)
{
    std::string trimmed = trimSpaces(text);
    if (trimmed.empty())
        return false;
    std::size_t length = numberPrefixLength(trimmed);
    if (length == 0 || length != trimmed.size())
        return false;
    out = std::strtod(trimmed.c_str(), nullptr);
    return true;
}

double roundHalfEven(double value)
{
    return std::nearbyint(value);  // the default floating-point rounding mode rounds halves to even
}

double roundHalfEven(double value, int decimals)
{
    if (decimals <= 0)
        return roundHalfEven(value);
    // Decide on the shortest decimal text of the value, so that 2.675 (stored as
    // 2.67499999...) is still seen as the half it was written as.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    double exact = std::strtod(buffer, nullptr);
    double scale = std::pow(10.0, decimals);
    double scaled = exact * scale;
    double rounded = std::nearbyint(scaled);
    if (std::fabs(std::fabs(scaled - std::trunc(scaled)) - 0.5) < 1e-9) {
        double lower = std::floor(scaled);
        rounded = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    }
    return rounded / scale;
}

std::string numberToText(double value)
{
    if (value == 0.0 || std::isnan(value))
        return "0";
    if (std::isinf(value))
        return value > 0 ? "1.79769313486232E+308" : "-1.79769313486232E+308";
    char buffer[64];
    double magnitude = std::fabs(value);
    if (magnitude >= 1e15 || magnitude < 1e-4) {
        std::snprintf(buffer, sizeof buffer, "%.14E", value);
        // Strip trailing zeros of the mantissa and write the exponent with at least two digits.
        std::string text(buffer);
        std::size_t e = text.find('E');
        std::string mantissa = text.substr(0, e);
        std::string exponent = text.substr(e + 1);
        if (mantissa.find('.') != std::string::npos) {
            while (mantissa.back() == '0')
                mantissa.pop_back();
            if (mantissa.back() == '.')
                mantissa.pop_back();
        }
        char sign = exponent[0];
        std::string digits = exponent.substr(1);
        while (digits.size() > 2 && digits[0] == '0')
            digits.erase(0, 1);
        return mantissa + "E" + sign + digits;
    }
    // A whole number below 1e15 has at most 15 digits: "%.15g" writes it as an integer.
    if (magnitude < 1e15 && value == std::trunc(value)) {
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
        return std::string(buffer, written.ptr);
    }
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

}
