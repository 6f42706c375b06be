#pragma once

// Text helpers the question-bank readers share: the encoding check, HTML
// reduced to the plain text a question holds, numbers as keys.

#include "base/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace kv::pack::importtext {

// The bytes as UTF-8 text without a byte-order mark. A UTF-16 or UTF-32 file,
// or bytes that are not UTF-8, are refused with the line of the first bad byte.
base::Result<std::string> checkedUtf8(std::string_view bytes);

// The text of an HTML fragment: tags removed, line breaks for <br>, <p>,
// <div>, <li> and table rows, entities decoded, blanks within a line
// collapsed, blank lines at the ends dropped.
std::string htmlToText(std::string_view html);

// The "src" values of the <img> tags of an HTML fragment, in order.
std::vector<std::string> imageSources(std::string_view html);

// A number as the shortest text that reads back to it ("3.14", "42", "-0.5").
std::string numberText(double value);

// `text` with its ASCII letters in lower case; every other byte, UTF-8 ones
// too, stays as it is.
std::string lowerAscii(std::string_view text);

// `text` with blanks at both ends removed (spaces, tabs, CR, LF).
std::string trimmed(std::string_view text);

// A file name taken from outside as a plain name inside one folder: the part
// after the last separator, with "%xx" escapes decoded; empty when nothing
// usable is left ("", ".", "..").
std::string plainFileName(std::string_view name);

}
