#pragma once

// The text and number helpers of the system's Basic heritage. Positions are
// counted from 1 where the Basic functions count from 1 (`mid`, `instr`).

#include <string>
#include <string_view>
#include <vector>

namespace kv::base {

// Trimming removes spaces (code 32) only, as Basic's Trim does; tabs and NULs stay.
std::string trimSpaces(std::string_view text);
std::string trimLeftSpaces(std::string_view text);
std::string trimRightSpaces(std::string_view text);

std::string lowerCase(std::string_view text);  // ASCII letters and the Windows-1252 accented letters
std::string upperCase(std::string_view text);
bool equalsNoCase(std::string_view a, std::string_view b);
bool startsWithNoCase(std::string_view text, std::string_view prefix);
bool endsWithNoCase(std::string_view text, std::string_view suffix);
// Position (from 0) of `needle` in `text` from `from`, letter case ignored; npos when absent.
std::size_t findNoCase(std::string_view text, std::string_view needle, std::size_t from = 0);
std::string replaceAll(std::string_view text, std::string_view what, std::string_view with);
// Split: the parts of `text` between the separators, empty ones too; a text
// without the separator (an empty one as well) is one part.
std::vector<std::string> split(std::string_view text, char separator);

// Left$, Right$ and Mid$: never fail, a count beyond the text gives what there is.
std::string left(std::string_view text, std::size_t count);
std::string right(std::string_view text, std::size_t count);
std::string mid(std::string_view text, std::size_t start, std::size_t count = std::string_view::npos);

// The value of a text: the longest leading part that forms a number (leading
// blanks skipped, "." as the decimal separator, an optional sign and exponent),
// 0 when there is none. "12abc" is 12, "  -3.5e2x" is -350, "abc" is 0.
double valueOf(std::string_view text);

// Converts a whole text (surrounding blanks allowed) to a number; false when it is not one.
bool convertToNumber(std::string_view text, double& out);

// Whole-number rounding with halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double value);
// Rounding to `decimals` places with halves to even, decided on the decimal text.
double roundHalfEven(double value, int decimals);

// A number as text: "." as the decimal separator, no leading blank, up to 15
// significant digits, an exponent ("1E+15", "1.5E-05") when very large or small.
std::string numberToText(double value);

}
