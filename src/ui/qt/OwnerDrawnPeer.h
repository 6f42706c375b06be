#pragma once

#include "ui/qt/QtControlPeer.h"

namespace kv::ui {
class OwnerDrawnControl;
}

namespace kv::ui::qt {

// A control that draws itself: painted through a surface of the control's
// size; it may hold the focus and contain other controls.
class OwnerDrawnPeer : public QtControlPeer {
public:
    OwnerDrawnPeer(QtBackend& backend, OwnerDrawnControl& control);

protected:
    void updateKind(Aspect aspect) override;

private:
    void paint(QPainter& painter);
    OwnerDrawnControl& m_owner;
};

}
