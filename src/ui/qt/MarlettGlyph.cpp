#include "ui/qt/MarlettGlyph.h"

#include "base/Vb.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace kv::ui::qt {

namespace {

void drawRoundMarker(QPainter& painter, const QRect& area, const QColor& colour)
{
    // A disc filling the area, with a thin dark rim so that it shows on any picture.
    const int diameter = std::max(1, std::min(area.width(), area.height()) - 2);
    const QRectF disc(area.center().x() + 0.5 - diameter / 2.0, area.center().y() + 0.5 - diameter / 2.0, diameter, diameter);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(colour.darker(200), 1));
    painter.setBrush(colour);
    painter.drawEllipse(disc);
}

void drawSizeGrip(QPainter& painter, const QRect& area, const QColor& colour)
{
    // Three diagonal strokes in the bottom right corner, each with a light edge.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int size = std::min(area.width(), area.height());
    const QPoint corner = area.bottomRight();
    for (int k = 1; k <= 3; ++k) {
        const int reach = size * k / 3;
        painter.setPen(QPen(colour, 1));
        painter.drawLine(corner.x() - reach + 1, corner.y(), corner.x(), corner.y() - reach + 1);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawLine(corner.x() - reach + 2, corner.y(), corner.x(), corner.y() - reach + 2);
    }
}

}

bool MarlettGlyph::isMarlett(std::string_view face)
{
    return base::equalsNoCase(base::trimSpaces(face), "Marlett");
}

bool MarlettGlyph::draw(QPainter& painter, const QRect& area, std::string_view text, const QColor& colour)
{
    if (text.empty())
        return true;
    painter.save();
    bool known = true;
    switch (text.front()) {
    case 'n':
        drawRoundMarker(painter, area, colour);
        break;
    case 'o':
    case 'p':
        drawSizeGrip(painter, area, colour);
        break;
    default:
        known = false;
        break;
    }
    painter.restore();
    return known;
}

}
