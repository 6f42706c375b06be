#pragma once

// Text measurement in twips for a font, as a backend measures it.

#include "ui/Font.h"

#include <string_view>

namespace kv::ui {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Width of the widest line of `text` (lines separated by CR LF, CR or LF).
    virtual int textWidth(const Font& font, std::string_view text) const = 0;
    // Height of one line.
    virtual int lineHeight(const Font& font) const = 0;
    // Height of `text`: its number of lines (at least one) times the line height.
    int textHeight(const Font& font, std::string_view text) const;
    // Height of `text` broken into lines at most `width` wide, at blanks, as
    // a word-wrapping label shows it (a word wider than the line stands alone).
    int wrappedHeight(const Font& font, std::string_view text, int width) const;
    // Distance from a line's top to its baseline.
    virtual int ascent(const Font& font) const = 0;
};

}
