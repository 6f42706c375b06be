#include "ui/VbValue.h"

#include "base/HexDigit.h"
#include "base/Vb.h"
#include "ui/VbError.h"

#include <cmath>
#include <limits>

namespace kv::ui::vb {

namespace {

// "&H1F", "&HFFFF&", "&O17": the value as the Basic heritage reads it (hex
// and octal longs of 8 digits wrap to negative).
bool parseRadix(std::string_view text, double& out)
{
    if (text.size() < 3 || text[0] != '&')
        return false;
    int radix = 0;
    char mark = static_cast<char>(text[1] | 0x20);
    if (mark == 'h')
        radix = 16;
    else if (mark == 'o')
        radix = 8;
    else
        return false;
    std::string_view digits = text.substr(2);
    bool longMark = !digits.empty() && digits.back() == '&';
    if (longMark)
        digits.remove_suffix(1);
    if (digits.empty())
        return false;
    std::uint64_t value = 0;
    for (char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')
            digit = (c | 0x20) - 'a' + 10;
        if (digit < 0 || digit >= radix)
            return false;
        value = value * radix + digit;
        if (value > 0xFFFFFFFFull)
            return false;
    }
    if (!longMark && value <= 0xFFFF && digits.size() <= 4 && radix == 16)
        out = static_cast<double>(static_cast<std::int16_t>(value));  // &HFFFF is -1 as an integer
    else
        out = static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
    return true;
}

}

base::Result<bool> toBoolean(std::string_view text)
{
    std::string trimmed = base::trimSpaces(text);
    if (base::equalsNoCase(trimmed, "true"))
        return true;
    if (base::equalsNoCase(trimmed, "false"))
        return false;
    auto number = toDouble(trimmed);
    if (!number)
        return base::Error(vberr::error(vberr::TypeMismatch));
    return *number != 0.0;
}

base::Result<double> toDouble(std::string_view text)
{
    std::string trimmed = base::trimSpaces(text);
    if (base::equalsNoCase(trimmed, "true"))
        return -1.0;
    if (base::equalsNoCase(trimmed, "false"))
        return 0.0;
    double value = 0;
    if (parseRadix(trimmed, value))
        return value;
    if (!base::convertToNumber(trimmed, value) || !std::isfinite(value))
        return base::Error(vberr::error(vberr::TypeMismatch));
    return value;
}

base::Result<std::int32_t> toLong(std::string_view text)
{
    auto number = toDouble(text);
    if (!number)
        return number.error();
    double rounded = base::roundHalfEven(*number);
    if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max())
        return base::Error(vberr::error(vberr::Overflow));
    return static_cast<std::int32_t>(rounded);
}

base::Result<int> toInteger(std::string_view text)
{
    auto number = toLong(text);
    if (!number)
        return number.error();
    if (*number < -32768 || *number > 32767)
        return base::Error(vberr::error(vberr::Overflow));
    return static_cast<int>(*number);
}

base::Result<Color> toColor(std::string_view text)
{
    std::string trimmed = base::trimSpaces(text);
    // Colour longs in hex are never integers: "&HFFFF&" is yellow-green, not -1.
    if (trimmed.size() > 2 && trimmed[0] == '&' && (trimmed[1] | 0x20) == 'h') {
        std::string_view digits = std::string_view(trimmed).substr(2);
        if (!digits.empty() && digits.back() == '&')
            digits.remove_suffix(1);
        std::uint64_t bits = 0;
        bool good = !digits.empty() && digits.size() <= 8;
        for (char c : digits) {
            int digit = base::hexDigitValue(c);
            if (digit < 0) {
                good = false;
                break;
            }
            bits = bits * 16 + digit;
        }
        if (!good)
            return base::Error(vberr::error(vberr::TypeMismatch));
        return Color(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
    }
    auto number = toLong(trimmed);
    if (!number)
        return number.error();
    return Color(*number);
}

std::string fromBoolean(bool value) { return value ? "True" : "False"; }
std::string fromLong(std::int64_t value) { return std::to_string(value); }
std::string fromDouble(double value) { return base::numberToText(value); }
std::string fromColor(Color value) { return std::to_string(value.value()); }

}
