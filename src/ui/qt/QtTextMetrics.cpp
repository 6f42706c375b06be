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

int toTwips(double pixels)
{
    return static_cast<int>(std::lround(pixels * kTwipsPerPixel));
}

}

const QFontMetricsF& QtTextMetrics::metricsOf(const Font& font) const
{
    if (!m_lastFont || !(*m_lastFont == font)) {
        m_lastMetrics.emplace(FontMapper::qtFont(font));
        m_lastFont = font;
    }
    return *m_lastMetrics;
}

int QtTextMetrics::textWidth(const Font& font, std::string_view text) const
{
    const QFontMetricsF& metrics = metricsOf(font);
    double widest = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        const QString line = fontText(font, text.substr(start, end - start));
        widest = std::max(widest, metrics.horizontalAdvance(line));
        if (end >= text.size())
            break;
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return toTwips(widest);
}

int QtTextMetrics::lineHeight(const Font& font) const
{
    const QFontMetricsF& metrics = metricsOf(font);
    return toTwips(std::ceil(metrics.height()));
}

int QtTextMetrics::ascent(const Font& font) const
{
    const QFontMetricsF& metrics = metricsOf(font);
    return toTwips(std::ceil(metrics.ascent()));
}

}
