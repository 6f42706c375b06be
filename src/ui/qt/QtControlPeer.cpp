#include "ui/qt/QtControlPeer.h"

#include "base/Cp1252.h"
#include "ui/PointerWatcher.h"
#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/qt/FontMapper.h"
#include "ui/qt/FormWindow.h"
#include "ui/qt/PaintedWidget.h"
#include "ui/qt/QtBackend.h"
#include "ui/qt/QtColors.h"
#include "ui/qt/QtCursors.h"
#include "ui/qt/WindowDragger.h"

#include <QCursor>
#include <QMouseEvent>
#include <QTimer>

namespace kv::ui::qt {

namespace {

// Passes a widget's mouse and focus events to its peer, and lets them go on.
class InputRelay : public QObject {
public:
    InputRelay(QtControlPeer& peer, QObject* parent) : QObject(parent), m_peer(peer) { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            WindowDragger::notePress(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            m_peer.mouseInput(qobject_cast<QWidget*>(watched), event);
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            m_peer.mouseInput(qobject_cast<QWidget*>(watched), event);
            break;
        case QEvent::FocusIn:
            m_peer.focusArrived();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QtControlPeer& m_peer;
};

// The sunken border of a picture box with BorderStyle 1 (see PicturePeer).
constexpr int kPictureBoxBorderPixels = 2;

MouseButton buttonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    case Qt::LeftButton:
        return MouseButton::Left;
    default:
        return MouseButton::None;
    }
}

int shiftOf(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= kShiftMask;
    if (modifiers & Qt::ControlModifier)
        shift |= kCtrlMask;
    if (modifiers & Qt::AltModifier)
        shift |= kAltMask;
    return shift;
}

}

QtControlPeer::QtControlPeer(QtBackend& backend, Control& control) : m_backend(backend), m_control(control) { }

QtControlPeer::~QtControlPeer()
{
    if (m_widget) {
        // The widget outlives its peer a little: it must no longer call back.
        m_widget->blockSignals(true);
        for (QObject* child : m_widget->findChildren<QObject*>())
            child->blockSignals(true);
        if (m_relay)
            m_widget->removeEventFilter(m_relay);
        for (QWidget* child : m_widget->findChildren<QWidget*>())
            child->removeEventFilter(m_relay);
        if (auto* painted = dynamic_cast<PaintedWidget*>(m_widget.data())) {
            painted->setPaint(nullptr);
            painted->onLeave = nullptr;
        }
        if (m_pointerWatch)
            m_pointerWatch->stop();
        m_widget->hide();
        // Deleted later: the control may go away from inside one of its widget's events.
        m_widget->deleteLater();
    }
}

void QtControlPeer::setWidget(QWidget* widget, Clicks clicks)
{
    m_widget = widget;
    m_clicks = clicks;
    widget->setObjectName(QString::fromStdString(m_control.displayName()));
    widget->setMouseTracking(true);
    m_relay = new InputRelay(*this, widget);
    widget->installEventFilter(m_relay);
    // Child widgets (a combo box's edit field, a list's viewport) report as the control.
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        child->setMouseTracking(true);
        child->installEventFilter(m_relay);
    }
    ensureParent();
}

void QtControlPeer::createWidgetWhenShown()
{
    if (m_control.visible())
        createWidget();
    else
        m_widgetPending = true;
}

void QtControlPeer::stopRelaying(QWidget* child)
{
    if (!child || !m_relay)
        return;
    child->removeEventFilter(m_relay);
    for (QWidget* inner : child->findChildren<QWidget*>())
        inner->removeEventFilter(m_relay);
}

bool QtControlPeer::ensureParent()
{
    if (!m_widget)
        return false;
    QWidget* parent = QtBackend::parentWidgetFor(m_control);
    if (!parent || m_widget->parentWidget() == parent)
        return false;
    m_widget->setParent(parent);  // which hides it
    return true;
}

QRect QtControlPeer::pixelGeometry() const
{
    QRect geometry(twipsToPixels(m_control.left()), twipsToPixels(m_control.top()), twipsToPixels(m_control.width()),
        twipsToPixels(m_control.height()));
    // Inside a picture box with a border, positions count from inside the border.
    if (const Control* container = m_control.container();
        container && container->kind() == ControlKind::PictureBox && container->borderStyle() == 1)
        geometry.translate(kPictureBoxBorderPixels, kPictureBoxBorderPixels);
    return geometry;
}

void QtControlPeer::update(Aspect aspect)
{
    if (m_widgetPending) {
        if (!m_control.visible())
            return;
        m_widgetPending = false;
        createWidget();
        aspect = Aspect::All;
        // A widget made now sits above its siblings until put in the model's order.
        if (FormWindow* window = QtBackend::windowOf(m_control.form()))
            window->restack();
    }
    if (!m_widget) {
        Syncing syncing(*this);
        updateKind(aspect);
        return;
    }
    Syncing syncing(*this);
    applyCommon(aspect);
    updateKind(aspect);
}

void QtControlPeer::applyCommon(Aspect aspect)
{
    const bool all = aspect == Aspect::All;
    bool reparented = false;
    if (all || aspect == Aspect::Geometry) {
        reparented = ensureParent();
        m_widget->setGeometry(pixelGeometry());
    }
    // Everything at once (a new widget): shown last, with its geometry, font
    // and colours in place; a widget shown before it has a size is first
    // sized to its contents, and a hidden one is not prepared for showing.
    if (aspect == Aspect::Visible || (reparented && !all))
        m_widget->setVisible(m_control.visible());
    if (all || aspect == Aspect::Enabled)
        m_widget->setEnabled(m_control.enabled());
    if (all || aspect == Aspect::Font)
        m_widget->setFont(FontMapper::qtFont(m_control.font()));
    if (all || aspect == Aspect::Colors) {
        QPalette palette = m_widget->palette();
        const QColor back = qtColor(m_control.backColor());
        const QColor fore = qtColor(m_control.foreColor());
        palette.setColor(QPalette::Window, back);
        palette.setColor(QPalette::Button, back);
        palette.setColor(QPalette::Base, back);
        palette.setColor(QPalette::WindowText, fore);
        palette.setColor(QPalette::ButtonText, fore);
        palette.setColor(QPalette::Text, fore);
        m_widget->setPalette(palette);
        m_widget->update();
    }
    if (all || aspect == Aspect::ToolTip)
        m_widget->setToolTip(QString::fromStdString(base::cp1252ToUtf8(m_control.toolTipText())));
    if (all || aspect == Aspect::ToolTip || aspect == Aspect::Text) {
        // Setting a name tells the accessibility layer even when it is the same.
        const QString name = QString::fromStdString(base::cp1252ToUtf8(m_control.accessibleName()));
        if (all || m_widget->accessibleName() != name)
            m_widget->setAccessibleName(name);
    }
    if (all || aspect == Aspect::Pointer) {
        if (m_control.mousePointer() == MousePointer::Default)
            m_widget->unsetCursor();
        else
            m_widget->setCursor(qtCursor(m_control.mousePointer()));
    }
    if (aspect == Aspect::ZOrder) {
        if (FormWindow* window = QtBackend::windowOf(m_control.form()))
            window->restack();
    }
    if (all)
        m_widget->setVisible(m_control.visible());
}

void QtControlPeer::takeFocus()
{
    if (m_widget && !m_widget->hasFocus())
        m_widget->setFocus(Qt::OtherFocusReason);
}

void QtControlPeer::focusArrived()
{
    Form& form = m_control.form();
    if (form.focusedControl() != &m_control && m_control.canFocus())
        form.setFocusTo(&m_control);
}

void QtControlPeer::mouseInput(QWidget* source, QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    QPointF position = mouse->position();
    if (source && source != m_widget && m_widget)
        position = source->mapTo(m_widget.data(), position.toPoint());
    MouseEvent m;
    m.button = event->type() == QEvent::MouseMove ? buttonOf((mouse->buttons() & Qt::LeftButton) ? Qt::LeftButton
                                                                : (mouse->buttons() & Qt::RightButton) ? Qt::RightButton
                                                                                                        : Qt::NoButton)
                                                  : buttonOf(mouse->button());
    m.shift = shiftOf(mouse->modifiers());
    m.x = static_cast<int>(position.x() * kTwipsPerPixel);
    m.y = static_cast<int>(position.y() * kTwipsPerPixel);

    // Keep the control alive in our hands: a handler may unload the form.
    QPointer<QWidget> guard = m_widget;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_pressed = mouse->button() == Qt::LeftButton;
        m_control.userMouse(MouseAction::Down, m);
        break;
    case QEvent::MouseButtonRelease: {
        const bool click = m_pressed && mouse->button() == Qt::LeftButton && guard
            && guard->rect().contains(position.toPoint());
        m_pressed = false;
        m_control.userMouse(MouseAction::Up, m);
        if (click && guard && m_clicks == Clicks::FromMouse)
            m_control.userClick();
        break;
    }
    case QEvent::MouseButtonDblClick:
        m_control.userDoubleClick();
        break;
    case QEvent::MouseMove:
        m_control.userMouse(MouseAction::Move, m);
        break;
    default:
        break;
    }
    if (guard)
        watchPointer();
}

void QtControlPeer::watchPointer()
{
    auto* watcher = dynamic_cast<PointerWatcher*>(&m_control);
    if (!watcher || watcher->pointerWatchInterval() <= 0)
        return;
    if (!m_pointerWatch) {
        m_pointerWatch = new QTimer(m_widget);
        QObject::connect(m_pointerWatch, &QTimer::timeout, m_pointerWatch, [this, watcher] {
            const bool inside = m_widget && m_widget->isVisible()
                && m_widget->rect().contains(m_widget->mapFromGlobal(QCursor::pos()));
            watcher->pointerWatch(inside);
            if (watcher->pointerWatchInterval() <= 0)
                m_pointerWatch->stop();
        });
    }
    if (!m_pointerWatch->isActive())
        m_pointerWatch->start(watcher->pointerWatchInterval());
}

}
