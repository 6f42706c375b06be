#include "ui/qt/ShapePeer.h"

#include "ui/Line.h"
#include "ui/Shape.h"
#include "ui/qt/PaintedWidget.h"
#include "ui/qt/QtColors.h"

#include <QPainter>

#include <algorithm>

namespace kv::ui::qt {

ShapePeer::ShapePeer(QtBackend& backend, Control& control) : QtControlPeer(backend, control)
{
    auto* painted = new PaintedWidget([this](QPainter& painter) { paint(painter); });
    painted->setMouseTransparent(true);
    setWidget(painted, Clicks::FromMouse);
}

int ShapePeer::lineMargin() const
{
    const auto* line = dynamic_cast<const Line*>(&control());
    return line ? std::max(line->borderWidth(), 1) : 0;
}

QRect ShapePeer::pixelGeometry() const
{
    const auto* line = dynamic_cast<const Line*>(&control());
    if (!line)
        return QtControlPeer::pixelGeometry();
    // The line's box, widened by the pen so that horizontal and vertical lines show.
    const int m = lineMargin();
    const int left = twipsToPixels(std::min(line->x1(), line->x2()));
    const int top = twipsToPixels(std::min(line->y1(), line->y2()));
    const int right = twipsToPixels(std::max(line->x1(), line->x2()));
    const int bottom = twipsToPixels(std::max(line->y1(), line->y2()));
    return QRect(left - m, top - m, right - left + 2 * m + 1, bottom - top + 2 * m + 1);
}

void ShapePeer::updateKind(Aspect aspect)
{
    if (!widget())
        return;
    if (aspect != Aspect::All && aspect != Aspect::Geometry && dynamic_cast<Line*>(&control()))
        widget()->setGeometry(pixelGeometry());  // the ends may have moved
    widget()->update();
}

void ShapePeer::paint(QPainter& painter)
{
    if (auto* line = dynamic_cast<Line*>(&control())) {
        const QRect box = pixelGeometry();
        QPen pen(qtColor(line->borderColor()));
        pen.setWidth(std::max(line->borderWidth(), 1));
        painter.setPen(pen);
        painter.drawLine(twipsToPixels(line->x1()) - box.left(), twipsToPixels(line->y1()) - box.top(),
            twipsToPixels(line->x2()) - box.left(), twipsToPixels(line->y2()) - box.top());
        return;
    }
    auto& shape = static_cast<Shape&>(control());
    const int penWidth = std::max(shape.borderWidth(), 1);
    QRectF area = QRectF(widget()->rect()).adjusted(penWidth / 2.0, penWidth / 2.0, -penWidth / 2.0, -penWidth / 2.0);
    const int kind = shape.shape();
    if (kind == 1 || kind == 3 || kind == 5) {
        // Square and circle: the largest that fits, centred.
        const double side = std::min(area.width(), area.height());
        area = QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    }
    painter.setRenderHint(QPainter::Antialiasing, kind >= 2);
    QPen pen(qtColor(shape.borderColor()));
    pen.setWidth(penWidth);
    painter.setPen(shape.borderStyle() == 0 ? QPen(Qt::NoPen) : pen);
    if (shape.fillStyle() == 0)
        painter.setBrush(qtColor(shape.fillColor()));
    else if (shape.backStyle() == 1)
        painter.setBrush(qtColor(shape.backColor()));
    else
        painter.setBrush(Qt::NoBrush);
    const double radius = std::min(area.width(), area.height()) / 6;
    switch (kind) {
    case 2:
    case 3:
        painter.drawEllipse(area);
        break;
    case 4:
    case 5:
        painter.drawRoundedRect(area, radius, radius);
        break;
    default:
        painter.drawRect(area);
        break;
    }
}

}
