#include "ui/qt/LabelPeer.h"

#include "ui/Label.h"
#include "ui/qt/FontMapper.h"
#include "ui/qt/MarlettGlyph.h"
#include "ui/qt/PaintedWidget.h"
#include "ui/qt/QtColors.h"
#include "ui/qt/QtText.h"

#include "ui/qt/QtBackend.h"
#include "ui/qt/QtTextMetrics.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace kv::ui::qt {

LabelPeer::LabelPeer(QtBackend& backend, Label& label) : QtControlPeer(backend, label), m_label(label)
{
    createWidgetWhenShown();
}

void LabelPeer::createWidget()
{
    setWidget(new PaintedWidget([this](QPainter& painter) { paint(painter); }), Clicks::FromMouse);
}

void LabelPeer::updateKind(Aspect)
{
    if (widget())
        widget()->update();
}

void LabelPeer::paint(QPainter& painter)
{
    const QRect area = widget()->rect();
    if (m_label.backStyle() == 1)
        painter.fillRect(area, qtColor(m_label.backColor()));
    QRect textArea = area;
    if (m_label.borderStyle() == 1) {
        painter.setPen(QColor(100, 100, 100));
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        textArea = area.adjusted(2, 2, -2, -2);
    }
    int flags = Qt::AlignTop | Qt::TextWordWrap;
    switch (m_label.alignment()) {
    case 1:
        flags |= Qt::AlignRight;
        break;
    case 2:
        flags |= Qt::AlignHCenter;
        break;
    default:
        flags |= Qt::AlignLeft;
        break;
    }
    if (MarlettGlyph::isMarlett(m_label.font().name)) {
        const QColor colour = m_label.isEffectivelyEnabled() ? qtColor(m_label.foreColor()) : QColor(128, 128, 128);
        MarlettGlyph::draw(painter, textArea, m_label.caption(), colour);
        return;
    }
    painter.setFont(FontMapper::qtFont(m_label.font()));
    painter.setPen(m_label.isEffectivelyEnabled() ? qtColor(m_label.foreColor()) : QColor(128, 128, 128));
    if ((flags & Qt::AlignLeft) && paintKeptLine(painter, textArea))
        return;
    QString text = qtText(m_label.caption());
    if (m_label.useMnemonic())
        flags |= Qt::TextHideMnemonic;
    painter.drawText(textArea, flags, text);
}

// Qt draws a left-aligned caption of plain words that is narrower than the
// text area, with no mnemonic, line end or trailing blank, as one line with
// its top at the area's top and no clipping when the line's height fits
// too: its glyphs on the baseline one ascent down, which are the glyphs the
// metrics keep for it (see QtTextMetrics::lineGlyphs). A pixel of room is
// kept either way, so no caption at Qt's limits takes this path.
bool LabelPeer::paintKeptLine(QPainter& painter, const QRect& textArea)
{
    const std::string& caption = m_label.caption();
    if (caption.empty() || caption.back() == ' ' || caption.find('&') != std::string::npos
        || painter.layoutDirection() != Qt::LeftToRight || painter.deviceTransform().type() > QTransform::TxTranslate)
        return false;
    const QFontMetricsF metrics(painter.font());
    if (std::ceil(metrics.ascent() + metrics.descent()) + 1 > textArea.height())
        return false;
    QGlyphRun run;
    double advance = 0;
    if (!backend().qtTextMetrics().lineGlyphs(m_label.font(), caption, run, &advance) || advance + 1 > textArea.width())
        return false;
    painter.drawGlyphRun(QPointF(textArea.left(), textArea.top() + metrics.ascent()), run);
    return true;
}

}
