#pragma once

// The fixed text metrics of the headless backend, so layout tests can
// compute positions exactly, whatever fonts are installed:
//   character width = round(size x 10) twips (half the font's size in points
//                     times 20), bold adds 1 twip per character;
//   text width      = characters of the widest line x character width;
//   line height     = round(size x 24) twips (1.2 x the size);
//   ascent          = round(size x 19) twips.
// Every byte counts as one character; CR LF, CR and LF end lines.

#include "ui/TextMetrics.h"

namespace kv::ui::headless {

class HeadlessMetrics : public TextMetrics {
public:
    static int characterWidth(const Font& font);
    int textWidth(const Font& font, std::string_view text) const override;
    int lineHeight(const Font& font) const override;
    int ascent(const Font& font) const override;
};

}
