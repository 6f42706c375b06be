#include "ui/qt/PicturePeer.h"

#include "ui/Image.h"
#include "ui/PictureBox.h"
#include "ui/qt/PainterDrawing.h"
#include "ui/qt/PaintedWidget.h"
#include "ui/qt/QtBackend.h"
#include "ui/qt/QtColors.h"
#include "ui/qt/QtPictureData.h"

#include <QPainter>

namespace kv::ui::qt {

namespace {

// The sunken 3D border of BorderStyle 1, two pixels wide.
void drawSunkenBorder(QPainter& painter, const QRect& r)
{
    const QColor shadow(128, 128, 128), dark(64, 64, 64), light(255, 255, 255), face(212, 208, 200);
    painter.setPen(shadow);
    painter.drawLine(r.left(), r.top(), r.right(), r.top());
    painter.drawLine(r.left(), r.top(), r.left(), r.bottom());
    painter.setPen(dark);
    painter.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    painter.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
    painter.setPen(light);
    painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
    painter.setPen(face);
    painter.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    painter.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
}

}

PicturePeer::PicturePeer(QtBackend& backend, Control& control) : QtControlPeer(backend, control)
{
    auto* widget = new PaintedWidget([this](QPainter& painter) { paint(painter); });
    // A picture box fills all of itself with its back colour first: what lies
    // beneath it need not be painted when it is.
    if (!dynamic_cast<Image*>(&control))
        widget->setAttribute(Qt::WA_OpaquePaintEvent);
    setWidget(widget, Clicks::FromMouse);
}

void PicturePeer::updateKind(Aspect)
{
    if (widget())
        widget()->update();
}

void PicturePeer::paint(QPainter& painter)
{
    const QRect area = widget()->rect();
    if (auto* image = dynamic_cast<Image*>(&control())) {
        const QImage* picture = QtPictureData::imageOf(image->picture());
        if (!picture)
            return;
        if (image->stretch())
            painter.drawImage(area, *picture);
        else
            painter.drawImage(QPoint(0, 0), *picture);
        return;
    }
    auto& box = static_cast<PictureBox&>(control());
    const int border = box.borderStyle() == 1 ? 2 : 0;
    painter.fillRect(area, qtColor(box.backColor()));
    if (const QImage* picture = QtPictureData::imageOf(box.picture()))
        painter.drawImage(QPoint(border, border), *picture);
    {
        // A small repaint (a box ticked above the text) draws only the lines near it.
        const QRectF painted = static_cast<PaintedWidget*>(widget())->paintRect();
        PainterDrawing drawing(painter, backend().textMetrics());
        drawing.displayList(box.displayList(), pixelsToTwips(border) - box.scaleLeft(),
            pixelsToTwips(border) - box.scaleTop(), &painted);
    }
    if (border > 0)
        drawSunkenBorder(painter, area);
}

}
