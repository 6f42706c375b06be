#pragma once

// Drawing operations of the runtime (twips, runtime colours and fonts,
// Windows-1252 text) carried out on a QPainter. The painter is scaled so that
// 15 twips are one pixel of a 96-dpi screen whatever the device's resolution,
// so printed pages and windows lay out alike. Pen widths stay in the device's
// own units: screen pixels in windows, printer dots on a printed page.

#include "ui/NineSlice.h"
#include "ui/Color.h"
#include "ui/DisplayList.h"
#include "ui/Font.h"
#include "ui/Geometry.h"
#include "ui/Picture.h"
#include "ui/TextMetrics.h"

#include <string_view>

class QPainter;
class QRectF;

namespace kv::ui::qt {

class QtTextMetrics;

class PainterDrawing {
public:
    // `deviceDpi`: the painter's device resolution (96 for the screen); a pen
    // width of n is n dots of that device.
    PainterDrawing(QPainter& painter, const TextMetrics& metrics, double deviceDpi = 96.0);
    ~PainterDrawing();
    PainterDrawing(const PainterDrawing&) = delete;
    PainterDrawing& operator=(const PainterDrawing&) = delete;

    const TextMetrics& metrics() const { return m_metrics; }

    // One line of text with its top left at (x, y).
    void text(int x, int y, std::string_view text, const Font& font, Color color);
    // Pen widths in device dots (pixels on the screen), at least one.
    void line(int x1, int y1, int x2, int y2, Color color, int widthDots);
    void rect(const Rect& rect, Color color, int widthDots);
    void fill(const Rect& rect, Color color);
    void image(const Picture& picture, const Rect& rect);
    // A part of the skinned button's artwork; false when it could not be decoded.
    bool skinPart(const PixelRect& source, const Rect& destination);
    // Every item of a display list, offset by (dx, dy) twips. Given the part
    // being painted (in the painter's 96-dpi pixels), lines of text that lie
    // well away from it are left out: they would leave no pixel there.
    void displayList(const DisplayList& list, int dx = 0, int dy = 0, const QRectF* painted = nullptr);

private:
    // The pen width in the painter's 96-dpi units.
    double penWidth(int widthDots) const;

    QPainter& m_painter;
    const TextMetrics& m_metrics;
    const QtTextMetrics* m_textMetrics { nullptr };  // the metrics when they are Qt's
    double m_dotSize { 1.0 };  // one device dot in the painter's 96-dpi units
};

}
