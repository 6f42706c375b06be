#include "ui/qt/OwnerDrawnPeer.h"

#include "ui/PointerWatcher.h"
#include "ui/OwnerDrawnControl.h"
#include "ui/qt/FocusMarkStyle.h"
#include "ui/qt/PaintedWidget.h"
#include "ui/qt/PainterSurface.h"
#include "ui/qt/QtBackend.h"

#include <QPainter>

namespace kv::ui::qt {

OwnerDrawnPeer::OwnerDrawnPeer(QtBackend& backend, OwnerDrawnControl& control)
    : QtControlPeer(backend, control), m_owner(control)
{
    auto* painted = new PaintedWidget([this](QPainter& painter) { paint(painter); });
    painted->onLeave = [this] {
        // The pointer has left: what the pointer watch would see at its next check.
        if (auto* watcher = dynamic_cast<PointerWatcher*>(&m_owner); watcher && watcher->pointerWatchInterval() > 0)
            watcher->pointerWatch(false);
    };
    setWidget(painted, Clicks::FromMouse);
}

void OwnerDrawnPeer::updateKind(Aspect)
{
    if (!widget())
        return;
    widget()->setFocusPolicy(m_owner.canFocus() ? Qt::StrongFocus : Qt::NoFocus);
    widget()->update();
}

void OwnerDrawnPeer::paint(QPainter& painter)
{
    PainterSurface surface(painter, backend().textMetrics());
    surface.setFont(m_owner.font());
    surface.setForeColor(m_owner.foreColor());
    m_owner.paint(surface);
    if (widget() && widget()->hasFocus())
        FocusMarkStyle::drawMark(painter, widget()->rect().adjusted(3, 3, -3, -3), widget()->palette());
}

}
