#pragma once

// Texts between a UTF-8 test source and the Windows-1252 fields of a test
// folder. Line ends are LF in a source and CR LF in a test folder.

#include <optional>
#include <string>
#include <string_view>

namespace kv::pack {

class SourceText {
public:
    // The text as stored: Windows-1252 with CR LF line ends. Fails with a
    // description of the first character that cannot be stored (no
    // Windows-1252 code, a NUL, or bytes that are not UTF-8), naming its line
    // within the text when the text has several.
    static std::optional<std::string> toStored(std::string_view utf8, std::string& problem);
    // A stored text for a source: UTF-8 with LF line ends.
    static std::string fromStored(std::string_view cp1252);

    // Removes the line breaks at the end of a text (the one a block scalar adds).
    static std::string withoutTrailingLineEnds(std::string_view text);
    // Ensures a non-empty text ends with one CR LF (a script's last line needs one to count).
    static std::string withFinalLineEnd(std::string_view text);

    static bool isValidUtf8(std::string_view text);
    // The length of the longest start of `text` made of whole UTF-8
    // sequences: where the first bad (or cut) sequence begins.
    static std::size_t validUtf8Length(std::string_view text);
    static std::string toHex(std::string_view bytes);
    // Hex digits to bytes; false when `hex` is not pairs of hex digits.
    static bool fromHex(std::string_view hex, std::string& out);
};

}
