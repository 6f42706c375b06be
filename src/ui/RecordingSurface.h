#pragma once

// A surface that records what is drawn into a display list, measuring with
// the given metrics. Picture boxes, the headless printer and the invisible
// measuring page use it.

#include "ui/DisplayList.h"
#include "ui/Surface.h"
#include "ui/TextMetrics.h"

#include <functional>

namespace kv::ui {

class RecordingSurface : public Surface {
public:
    RecordingSurface(const TextMetrics& metrics, DisplayList& list) : m_metrics(&metrics), m_list(&list) { }

    int textWidth(std::string_view text) const override;
    int textHeight(std::string_view text) const override;
    void wordWidths(std::string_view text, std::vector<TextMetrics::WordWidth>& widths) const override;

    // Called after every change of the list (a picture box repaints).
    void setChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }
    void setMetrics(const TextMetrics& metrics) { m_metrics = &metrics; }

protected:
    void drawText(int x, int y, std::string_view text) override;
    void drawLine(int x1, int y1, int x2, int y2, Color color, int widthPixels) override;
    void drawRect(const Rect& rect, Color color, int widthPixels) override;
    void drawFilledRect(const Rect& rect, Color color) override;
    void drawImage(const Picture& picture, const Rect& rect) override;
    void clearAll() override;

private:
    void changed();

    const TextMetrics* m_metrics;
    DisplayList* m_list;
    std::function<void()> m_changed;
};

}
