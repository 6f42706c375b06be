#pragma once

// The surface of the HTML label's layout pass: it measures with the given
// metrics as the painting surface does and keeps nothing of what is drawn,
// as the layout pass only stores each element's box.

#include "ui/Surface.h"
#include "ui/TextMetrics.h"

namespace kv::render {

class HtmlMeasuringSurface : public ui::Surface {
public:
    explicit HtmlMeasuringSurface(const ui::TextMetrics& metrics) : m_metrics(&metrics) { }

    int textWidth(std::string_view text) const override;
    int textHeight(std::string_view text) const override;
    void wordWidths(std::string_view text, std::vector<ui::TextMetrics::WordWidth>& widths) const override;

protected:
    void drawText(int, int, std::string_view) override { }
    void drawLine(int, int, int, int, ui::Color, int) override { }
    void drawRect(const ui::Rect&, ui::Color, int) override { }
    void drawFilledRect(const ui::Rect&, ui::Color) override { }
    void drawImage(const ui::Picture&, const ui::Rect&) override { }
    void clearAll() override { }

private:
    const ui::TextMetrics* m_metrics;
};

}
