#include "ui/headless/HeadlessMetrics.h"

#include "base/LineEnd.h"

#include <algorithm>
#include <cmath>

namespace kv::ui::headless {

int HeadlessMetrics::characterWidth(const Font& font)
{
    return static_cast<int>(std::lround(font.size * 10.0)) + (font.bold ? 1 : 0);
}

int HeadlessMetrics::textWidth(const Font& font, std::string_view text) const
{
    // The longest line, in characters; CR LF, CR and LF each end a line.
    std::size_t widest = 0;
    for (std::size_t start = 0;;) {
        const std::size_t end = base::findLineEnd(text, start);
        widest = std::max(widest, (end == std::string_view::npos ? text.size() : end) - start);
        if (end == std::string_view::npos)
            break;
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return static_cast<int>(widest) * characterWidth(font);
}

int HeadlessMetrics::lineHeight(const Font& font) const { return static_cast<int>(std::lround(font.size * 24.0)); }

int HeadlessMetrics::ascent(const Font& font) const { return static_cast<int>(std::lround(font.size * 19.0)); }

}
