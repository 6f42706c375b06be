#pragma once

// A surface that draws straight onto a QPainter: an owner-drawn control
// while it paints. It can also draw the skinned button's artwork.

#include "ui/SkinPainter.h"
#include "ui/Surface.h"
#include "ui/qt/PainterDrawing.h"

class QPainter;

namespace kv::ui::qt {

class PainterSurface : public Surface, public SkinPainter {
public:
    PainterSurface(QPainter& painter, const TextMetrics& metrics, double deviceDpi = 96.0);

    int textWidth(std::string_view text) const override;
    int textHeight(std::string_view text) const override;
    void wordWidths(std::string_view text, std::vector<TextMetrics::WordWidth>& widths) const override;
    bool drawSkinPart(const PixelRect& source, const Rect& destination) override;

protected:
    void drawText(int x, int y, std::string_view text) override;
    void drawLine(int x1, int y1, int x2, int y2, Color color, int widthPixels) override;
    void drawRect(const Rect& rect, Color color, int widthPixels) override;
    void drawFilledRect(const Rect& rect, Color color) override;
    void drawImage(const Picture& picture, const Rect& rect) override;
    void clearAll() override { }  // a painter draws once; nothing is retained

private:
    PainterDrawing m_drawing;
};

}
