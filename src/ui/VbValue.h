#pragma once

// Text conversions of property values, as the Basic heritage converts a text
// assigned to a property of a given type.

#include "base/Result.h"
#include "ui/Color.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kv::ui::vb {

// "True"/"False" in any case, or a number (0 is false, anything else true).
// Anything else is error 13 (type mismatch).
base::Result<bool> toBoolean(std::string_view text);
// A number: decimal text with optional sign, fraction and exponent, surrounding
// blanks allowed, or "&H" hex / "&O" octal with an optional trailing "&".
// "True" is -1 and "False" 0. Error 13 when not a number.
base::Result<double> toDouble(std::string_view text);
// A 32-bit long: the number rounded half to even; error 6 (overflow) outside the range.
// Hex longs wrap as the Basic heritage reads them ("&H8000000F" is -2147483633).
base::Result<std::int32_t> toLong(std::string_view text);
// A 16-bit integer (error 6 outside -32768..32767).
base::Result<int> toInteger(std::string_view text);
// A colour long (any long is a colour).
base::Result<Color> toColor(std::string_view text);

// Texts of values as the Basic heritage prints them.
std::string fromBoolean(bool value);  // "True" / "False"
std::string fromLong(std::int64_t value);
std::string fromDouble(double value);  // shortest text, "." decimal separator
std::string fromColor(Color value);    // the signed long

}
