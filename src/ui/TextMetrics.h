#pragma once

// Text measurement in twips for a font, as a backend measures it.

#include "ui/Font.h"

#include <functional>
#include <string_view>
#include <vector>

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

    // The widths of the words of one run of text, each as textWidth gives it:
    // the word alone and the word after one blank (" word").
    struct WordWidth {
        int alone { 0 };
        int spaced { 0 };
    };
    // `text` holds words separated by single blanks; `widths` gets one entry
    // per word, in order (an empty word where two blanks meet). A backend may
    // measure the whole run at once; this one measures word by word.
    virtual void wordWidths(const Font& font, std::string_view text, std::vector<WordWidth>& widths) const;
    // The word-by-word measure of wordWidths, each piece measured by `width`
    // (a surface measures in its own font through the same rule).
    static void measureWordByWord(std::string_view text, std::vector<WordWidth>& widths,
        const std::function<int(std::string_view)>& width);
};

}
