#pragma once

// How a character of the Symbol font reaches a surface. This is the one place
// that decides it: the renderer sets the font face to "Symbol" and prints the
// character's Symbol-font code as one byte. A surface shows text in that face
// as the Unicode characters the codes stand for (base/SymbolFont.h), since
// the Symbol font itself is not installed and most of its characters have no
// Windows-1252 code. Under the fixed headless metrics the byte measures as
// one character of the face's size, like any other.

#include <string>
#include <string_view>

namespace kv::render {

inline constexpr std::string_view kSymbolFace = "Symbol";

// The text to print, in the face kSymbolFace, for Symbol-font code `code`.
inline std::string SymbolFaceText(int code) { return std::string(1, static_cast<char>(code)); }

}
