#include "ui/qt/PaintedWidget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace kv::ui::qt {

PaintedWidget::PaintedWidget(std::function<void(QPainter&)> paint, QWidget* parent)
    : QWidget(parent), m_paint(std::move(paint))
{
}

void PaintedWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    m_paintRect = event->rect();
    if (m_paint)
        m_paint(painter);
    m_paintRect = QRect();
}

void PaintedWidget::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void PaintedWidget::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void PaintedWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void PaintedWidget::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void PaintedWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (onLeave)
        onLeave();
}

}

namespace kv::ui::qt {

void PaintedWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void PaintedWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

}
