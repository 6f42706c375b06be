#include "ui/qt/LabelPeer.h"

#include "ui/Label.h"
#include "ui/qt/FontMapper.h"
#include "ui/qt/MarlettGlyph.h"
#include "ui/qt/PaintedWidget.h"
#include "ui/qt/QtColors.h"
#include "ui/qt/QtText.h"

#include <QPainter>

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
    QString text = qtText(m_label.caption());
    if (m_label.useMnemonic())
        flags |= Qt::TextHideMnemonic;
    painter.setFont(FontMapper::qtFont(m_label.font()));
    painter.setPen(m_label.isEffectivelyEnabled() ? qtColor(m_label.foreColor()) : QColor(128, 128, 128));
    painter.drawText(textArea, flags, text);
}

}
