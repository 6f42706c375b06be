#include "ui/qt/PainterSurface.h"

namespace kv::ui::qt {

PainterSurface::PainterSurface(QPainter& painter, const TextMetrics& metrics, double deviceDpi)
    : m_drawing(painter, metrics, deviceDpi)
{
}

int PainterSurface::textWidth(std::string_view text) const
{
    return m_drawing.metrics().textWidth(font(), text);
}

int PainterSurface::textHeight(std::string_view text) const
{
    return m_drawing.metrics().textHeight(font(), text);
}

void PainterSurface::wordWidths(std::string_view text, std::vector<TextMetrics::WordWidth>& widths) const
{
    m_drawing.metrics().wordWidths(font(), text, widths);
}

bool PainterSurface::drawSkinPart(const PixelRect& source, const Rect& destination)
{
    return m_drawing.skinPart(source, destination);
}

void PainterSurface::drawText(int x, int y, std::string_view text)
{
    m_drawing.text(x, y, text, font(), foreColor());
}

void PainterSurface::drawLine(int x1, int y1, int x2, int y2, Color color, int widthPixels)
{
    m_drawing.line(x1, y1, x2, y2, color, widthPixels);
}

void PainterSurface::drawRect(const Rect& rect, Color color, int widthPixels)
{
    m_drawing.rect(rect, color, widthPixels);
}

void PainterSurface::drawFilledRect(const Rect& rect, Color color)
{
    m_drawing.fill(rect, color);
}

void PainterSurface::drawImage(const Picture& picture, const Rect& rect)
{
    m_drawing.image(picture, rect);
}

}
