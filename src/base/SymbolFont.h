#pragma once

// The Symbol font's own encoding. Test content written for the Symbol font
// (maths: Greek letters, radical, degree, plus-minus...) holds character codes
// of that font, not Windows-1252 text; to show them with ordinary fonts every
// code is replaced by the Unicode character it stands for.

#include <string>
#include <string_view>

namespace kv::base {

// The Unicode character that Symbol-font code `code` stands for; 0 for codes
// the font leaves empty (controls, 0x7F..0x9F, 0xF0, 0xFF) and codes beyond 255.
char32_t symbolFontToUnicode(int code);

// A text in the Symbol font's encoding as UTF-8; empty codes are left out.
std::string symbolFontToUtf8(std::string_view text);

}
