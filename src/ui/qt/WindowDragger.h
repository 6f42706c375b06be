#pragma once

// Moves a window with the pointer while the left button stays down, for a
// frameless window dragged by its drawn title bar where the window system
// cannot take the move over itself. It ends, and deletes itself, when the
// button is released.

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

namespace kv::ui::qt {

class WindowDragger : public QObject {
public:
    // Starts a drag of `window` from where the left button last went down.
    static void start(QWidget& window);
    // Every press of a window's widgets tells where it happened (screen pixels).
    static void notePress(const QPoint& global);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowDragger(QWidget& window);

    QPointer<QWidget> m_window;
    QPoint m_pointerStart;
    QPoint m_windowStart;
};

}
