#pragma once

// Windows-1252 text. Inside the system every text is a std::string of
// Windows-1252 bytes; conversion happens only at the display boundary and for
// file names, which are UTF-8 on disk.

#include <string>
#include <string_view>

namespace kv::base {

// Windows-1252 bytes to UTF-8. The five bytes that Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control characters of the same code.
std::string cp1252ToUtf8(std::string_view text);

// UTF-8 to Windows-1252. Characters without a Windows-1252 code, and bytes that
// are not valid UTF-8, become "?"; `lossless` (when given) tells whether that happened.
std::string utf8ToCp1252(std::string_view text, bool* lossless = nullptr);

// Appends the UTF-8 bytes of one Unicode code point (at most 0x10FFFF).
void appendUtf8(std::string& out, char32_t codePoint);

// A file name or command-line argument (UTF-8 on disk) as text inside. Unlike
// utf8ToCp1252 nothing becomes "?": a character without a Windows-1252 code,
// or a byte that is not valid UTF-8, keeps its bytes, so the name still opens
// the same file when it goes back to the disk (see localPath).
std::string fileNameToText(std::string_view name);

}
