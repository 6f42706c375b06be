#include "ui/qt/PainterDrawing.h"

#include "base/Cp1252.h"
#include "ui/SkinArtwork.h"
#include "ui/qt/FontMapper.h"
#include "ui/qt/QtText.h"
#include "ui/qt/QtColors.h"
#include "ui/qt/QtPictureData.h"
#include "ui/qt/QtTextMetrics.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>

namespace kv::ui::qt {

namespace {

double px(int twips)
{
    return static_cast<double>(twips) / kTwipsPerPixel;
}

QRectF pixelRect(const Rect& rect)
{
    return QRectF(px(rect.left), px(rect.top), px(rect.width), px(rect.height));
}

const QImage& buttonSkin()
{
    static const QImage skin = [] {
        const std::string_view png = buttonSkinPng();
        QImage image;
        image.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG");
        return image;
    }();
    return skin;
}

}

PainterDrawing::PainterDrawing(QPainter& painter, const TextMetrics& metrics, double deviceDpi)
    : m_painter(painter), m_metrics(metrics), m_textMetrics(dynamic_cast<const QtTextMetrics*>(&metrics))
{
    m_painter.save();
    const double scale = deviceDpi > 0 ? deviceDpi / 96.0 : 1.0;
    m_dotSize = 1.0 / scale;
    m_painter.scale(scale, scale);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

PainterDrawing::~PainterDrawing()
{
    m_painter.restore();
}

void PainterDrawing::text(int x, int y, std::string_view text, const Font& font, Color color)
{
    m_painter.setFont(FontMapper::qtFont(font));
    m_painter.setPen(qtColor(color));
    const double baseline = px(y + m_metrics.ascent(font));
    // A line whose glyphs the metrics keep from measuring it is drawn from
    // them, not shaped again; they are placed as Qt places the shaped line
    // on a device it does not scale.
    if (m_textMetrics && m_painter.deviceTransform().type() <= QTransform::TxTranslate) {
        QGlyphRun run;
        if (m_textMetrics->lineGlyphs(font, text, run)) {
            if (!run.glyphIndexes().isEmpty())
                m_painter.drawGlyphRun(QPointF(px(x), baseline), run);
            return;
        }
    }
    m_painter.drawText(QPointF(px(x), baseline), fontText(font, text));
}

double PainterDrawing::penWidth(int widthDots) const
{
    return (widthDots < 1 ? 1 : widthDots) * m_dotSize;
}

void PainterDrawing::line(int x1, int y1, int x2, int y2, Color color, int widthDots)
{
    QPen pen(qtColor(color));
    pen.setWidthF(penWidth(widthDots));
    pen.setCapStyle(Qt::SquareCap);
    m_painter.setPen(pen);
    // Dot centres, so that a one-dot line covers whole dots.
    const double d = m_dotSize / 2;
    m_painter.drawLine(QPointF(px(x1) + d, px(y1) + d), QPointF(px(x2) + d, px(y2) + d));
}

void PainterDrawing::rect(const Rect& rect, Color color, int widthDots)
{
    QPen pen(qtColor(color));
    pen.setWidthF(penWidth(widthDots));
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    const double d = m_dotSize / 2;
    m_painter.drawRect(pixelRect(rect).adjusted(d, d, -d, -d));
}

void PainterDrawing::fill(const Rect& rect, Color color)
{
    m_painter.fillRect(pixelRect(rect), qtColor(color));
}

void PainterDrawing::image(const Picture& picture, const Rect& rect)
{
    const QImage* image = QtPictureData::imageOf(picture);
    if (!image)
        return;
    Rect target = rect;
    if (target.width <= 0)
        target.width = picture.widthTwips();
    if (target.height <= 0)
        target.height = picture.heightTwips();
    m_painter.drawImage(pixelRect(target), *image);
}

bool PainterDrawing::skinPart(const PixelRect& source, const Rect& destination)
{
    const QImage& skin = buttonSkin();
    if (skin.isNull())
        return false;
    m_painter.drawImage(pixelRect(destination), skin, QRectF(source.x, source.y, source.width, source.height));
    return true;
}

void PainterDrawing::displayList(const DisplayList& list, int dx, int dy, const QRectF* painted)
{
    for (const DisplayItem& item : list.items()) {
        Rect r = item.rect;
        r.left += dx;
        r.top += dy;
        switch (item.kind) {
        case DisplayItem::Kind::Text:
            if (painted) {
                // A line's ink stays within its measured box but for overhangs
                // (italics, accents, descenders) far smaller than a line's
                // height; twice that on every side leaves a wide margin.
                const double margin = 2 * std::max(px(r.height), 16.0);
                if (!pixelRect(r).adjusted(-margin, -margin, margin, margin).intersects(*painted))
                    break;
            }
            text(r.left, r.top, item.text, item.font, item.color);
            break;
        case DisplayItem::Kind::Line:
            line(r.left, r.top, r.right(), r.bottom(), item.color, item.lineWidth);
            break;
        case DisplayItem::Kind::Rect:
            rect(r, item.color, item.lineWidth);
            break;
        case DisplayItem::Kind::FillRect:
            fill(r, item.color);
            break;
        case DisplayItem::Kind::Image:
            image(item.picture, r);
            break;
        }
    }
}

}
