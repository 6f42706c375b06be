#pragma once

// Text measured with the installed fonts (see FontMapper), in twips.

#include "ui/TextMetrics.h"

#include <QFontMetricsF>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kv::ui::qt {

class QtTextMetrics : public TextMetrics {
public:
    int textWidth(const Font& font, std::string_view text) const override;
    int lineHeight(const Font& font) const override;
    int ascent(const Font& font) const override;

private:
    // Layouts measure the same words again and again (laying out, placing,
    // painting) in a handful of fonts: each font keeps its metrics and the
    // widths of the texts measured in it.
    struct Measured {
        Font font;
        QFontMetricsF metrics;
        std::unordered_map<std::string, int> widths;  // twips
    };
    Measured& measuredOf(const Font& font) const;
    int measure(const Measured& measured, std::string_view text) const;
    mutable std::vector<std::unique_ptr<Measured>> m_fonts;
    mutable std::size_t m_last { 0 };
};

}
