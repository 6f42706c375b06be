#include "ui/qt/StatusBarPeer.h"

#include "ui/StatusBar.h"
#include "ui/qt/FontMapper.h"
#include "ui/qt/PaintedWidget.h"
#include "ui/qt/QtColors.h"
#include "ui/qt/QtText.h"

#include <QPainter>

namespace kv::ui::qt {

StatusBarPeer::StatusBarPeer(QtBackend& backend, StatusBar& bar) : QtControlPeer(backend, bar), m_bar(bar)
{
    setWidget(new PaintedWidget([this](QPainter& painter) { paint(painter); }), Clicks::FromMouse);
}

void StatusBarPeer::updateKind(Aspect)
{
    if (widget())
        widget()->update();
}

void StatusBarPeer::paint(QPainter& painter)
{
    const QRect area = widget()->rect();
    painter.fillRect(area, QColor(236, 236, 236));
    painter.setPen(QColor(200, 200, 200));
    painter.drawLine(area.topLeft(), area.topRight());
    painter.setFont(FontMapper::qtFont(m_bar.font()));
    auto drawPanel = [&](const QRect& r, const std::string& text) {
        painter.setPen(QColor(190, 190, 190));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        painter.setPen(qtColor(m_bar.foreColor()));
        painter.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, qtText(text));
    };
    const QRect inner = area.adjusted(2, 3, -2, -2);
    if (m_bar.style() == 1 || m_bar.panelCount() == 0) {
        drawPanel(inner, m_bar.simpleText());
        return;
    }
    int x = inner.left();
    for (int i = 1; i <= m_bar.panelCount(); ++i) {
        const bool last = i == m_bar.panelCount();
        const int width = last ? inner.right() - x + 1 : twipsToPixels(m_bar.panelWidth(i));
        const auto text = m_bar.panelText(i);
        drawPanel(QRect(x, inner.top(), width, inner.height()), text ? *text : std::string());
        x += width + 2;
    }
}

}
