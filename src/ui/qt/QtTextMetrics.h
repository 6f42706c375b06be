#pragma once

// Text measured with the installed fonts (see FontMapper), in twips.

#include "ui/TextMetrics.h"

#include <QFontMetricsF>

#include <optional>

namespace kv::ui::qt {

class QtTextMetrics : public TextMetrics {
public:
    int textWidth(const Font& font, std::string_view text) const override;
    int lineHeight(const Font& font) const override;
    int ascent(const Font& font) const override;

private:
    // Layouts measure many words in one font: the last font's metrics are kept.
    const QFontMetricsF& metricsOf(const Font& font) const;
    mutable std::optional<Font> m_lastFont;
    mutable std::optional<QFontMetricsF> m_lastMetrics;
};

}
