#pragma once

// A widget that a peer paints itself (labels, pictures, shapes, owner-drawn
// controls). It takes the mouse events it gets, so that they are the
// control's own and do not reach the control or form beneath.

#include <QWidget>

#include <functional>

namespace kv::ui::qt {

class PaintedWidget : public QWidget {
public:
    explicit PaintedWidget(std::function<void(QPainter&)> paint, QWidget* parent = nullptr);

    // Lines and graphical shapes let the mouse pass where the Basic heritage does.
    void setMouseTransparent(bool on) { setAttribute(Qt::WA_TransparentForMouseEvents, on); }
    std::function<void()> onLeave;
    void setPaint(std::function<void(QPainter&)> paint) { m_paint = std::move(paint); }
    // While it paints: the part of the widget being painted (all of it otherwise).
    QRect paintRect() const { return m_paintRect.isNull() ? rect() : m_paintRect; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Painted again when the focus comes or goes, for the focus mark.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::function<void(QPainter&)> m_paint;
    QRect m_paintRect;
};

}
