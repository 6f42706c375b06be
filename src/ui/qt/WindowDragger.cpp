#include "ui/qt/WindowDragger.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>

namespace kv::ui::qt {

namespace {

QPoint lastPress;
bool pressSeen = false;

}

void WindowDragger::notePress(const QPoint& global)
{
    lastPress = global;
    pressSeen = true;
}

void WindowDragger::start(QWidget& window)
{
    new WindowDragger(window);  // owned by the window; deletes itself at the release
}

WindowDragger::WindowDragger(QWidget& window)
    : QObject(&window), m_window(&window), m_pointerStart(pressSeen ? lastPress : QCursor::pos()), m_windowStart(window.pos())
{
    qApp->installEventFilter(this);
}

bool WindowDragger::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_window && (mouse->buttons() & Qt::LeftButton))
            m_window->move(m_windowStart + (mouse->globalPosition().toPoint() - m_pointerStart));
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            qApp->removeEventFilter(this);
            deleteLater();
        }
        break;
    default:
        break;
    }
    return false;
}

}
