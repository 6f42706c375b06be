#pragma once

// The text steps of the HTML label's parser: normalising a document,
// cleaning text (numeric character references), tag names, attributes and
// colour values. Texts are Windows-1252.

#include "ui/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace kv::render {

// Line breaks and tabs become spaces, the known named entities become
// three-digit numeric references, runs of up to eight spaces shrink to one.
std::string NormaliseHtml(std::string_view text);

// Numeric references "&#NNN;" of at most three digits become the character of
// that Windows-1252 code (codes above 255 and longer references are dropped);
// line breaks and tabs become spaces.
std::string CleanHtmlText(std::string_view text);

// The upper-case name of a tag: "<br>" and "<BR >" are "BR", "<!-- x -->" is "!--".
std::string HtmlTagName(std::string_view rawTag);

// The attributes of a tag, names upper-case, values with their quotes removed,
// in the order written. A name written without "=" joins the next name.
struct HtmlAttributes {
    std::vector<std::string> names;
    std::vector<std::string> values;
    int count() const { return static_cast<int>(names.size()); }
};
HtmlAttributes ExtractHtmlAttributes(std::string_view rawTag);

// A colour value: "#" removed, six hexadecimal digits read as red, green,
// blue, else one of the sixteen colour names (any case); anything else is black.
ui::Color ParseHtmlColour(std::string_view value);

}
