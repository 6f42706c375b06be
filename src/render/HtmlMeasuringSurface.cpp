#include "render/HtmlMeasuringSurface.h"

namespace kv::render {

int HtmlMeasuringSurface::textWidth(std::string_view text) const { return m_metrics->textWidth(font(), text); }

int HtmlMeasuringSurface::textHeight(std::string_view text) const { return m_metrics->textHeight(font(), text); }

void HtmlMeasuringSurface::wordWidths(std::string_view text, std::vector<ui::TextMetrics::WordWidth>& widths) const
{
    m_metrics->wordWidths(font(), text, widths);
}

}
