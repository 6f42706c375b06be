#include "ui/headless/HeadlessMetrics.h"

#include <algorithm>
#include <cmath>

namespace kv::ui::headless {

int HeadlessMetrics::characterWidth(const Font& font)
{
    return static_cast<int>(std::lround(font.size * 10.0)) + (font.bold ? 1 : 0);
}

int HeadlessMetrics::textWidth(const Font& font, std::string_view text) const
{
    std::size_t widest = 0;
    std::size_t current = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            widest = std::max(widest, current);
            current = 0;
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            continue;
        }
        ++current;
    }
    widest = std::max(widest, current);
    return static_cast<int>(widest) * characterWidth(font);
}

int HeadlessMetrics::lineHeight(const Font& font) const { return static_cast<int>(std::lround(font.size * 24.0)); }

int HeadlessMetrics::ascent(const Font& font) const { return static_cast<int>(std::lround(font.size * 19.0)); }

}
