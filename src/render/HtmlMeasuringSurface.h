#pragma once

// The surface of the HTML label's layout pass: it measures with the given
// metrics as the painting surface does and keeps nothing of what is drawn,
// as the layout pass only stores each element's box.

#include "ui/NonDrawingSurface.h"
#include "ui/TextMetrics.h"

namespace kv::render {

class HtmlMeasuringSurface : public ui::NonDrawingSurface {
public:
    explicit HtmlMeasuringSurface(const ui::TextMetrics& metrics) : m_metrics(&metrics) { }

    int textWidth(std::string_view text) const override;
    int textHeight(std::string_view text) const override;
    void wordWidths(std::string_view text, std::vector<ui::TextMetrics::WordWidth>& widths) const override;

private:
    const ui::TextMetrics* m_metrics;
};

}
