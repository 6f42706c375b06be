#include "ui/qt/QtTextMetrics.h"

#include "base/Cp1252.h"
#include "ui/Geometry.h"
#include "ui/qt/FontMapper.h"
#include "ui/qt/QtText.h"

#include <QFontMetricsF>
#include <QString>

#include <algorithm>
#include <cmath>

namespace kv::ui::qt {

namespace {

// Bounds, so that a long-running program that meets ever new fonts or
// texts does not grow without end; dropping widths only costs measuring.
constexpr std::size_t kFonts = 32;
constexpr std::size_t kWidthsPerFont = 1 << 14;

int toTwips(double pixels)
{
    return static_cast<int>(std::lround(pixels * kTwipsPerPixel));
}

}

QtTextMetrics::Measured& QtTextMetrics::measuredOf(const Font& font) const
{
    if (m_last < m_fonts.size() && m_fonts[m_last]->font == font)
        return *m_fonts[m_last];
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i]->font == font) {
            m_last = i;
            return *m_fonts[i];
        }
    }
    if (m_fonts.size() >= kFonts)
        m_fonts.clear();
    m_fonts.push_back(std::make_unique<Measured>(Measured { font, QFontMetricsF(FontMapper::qtFont(font)), {} }));
    m_last = m_fonts.size() - 1;
    return *m_fonts.back();
}

int QtTextMetrics::measure(const Measured& measured, std::string_view text) const
{
    double widest = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const QString line = fontText(measured.font, text.substr(start, end - start));
        widest = std::max(widest, measured.metrics.horizontalAdvance(line));
        if (end >= text.size())
            break;
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return toTwips(widest);
}

int QtTextMetrics::textWidth(const Font& font, std::string_view text) const
{
    Measured& measured = measuredOf(font);
    std::string key(text);
    auto found = measured.widths.find(key);
    if (found != measured.widths.end())
        return found->second;
    int width = measure(measured, text);
    if (measured.widths.size() >= kWidthsPerFont)
        measured.widths.clear();
    measured.widths.emplace(std::move(key), width);
    return width;
}

int QtTextMetrics::lineHeight(const Font& font) const
{
    return toTwips(std::ceil(measuredOf(font).metrics.height()));
}

int QtTextMetrics::ascent(const Font& font) const
{
    return toTwips(std::ceil(measuredOf(font).metrics.ascent()));
}

}
