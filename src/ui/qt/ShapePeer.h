#pragma once

#include "ui/qt/QtControlPeer.h"

namespace kv::ui::qt {

// Shapes and lines: drawn, and letting the mouse pass to what lies beneath.
class ShapePeer : public QtControlPeer {
public:
    ShapePeer(QtBackend& backend, Control& control);

protected:
    void updateKind(Aspect aspect) override;
    QRect pixelGeometry() const override;

private:
    void paint(QPainter& painter);
    int lineMargin() const;
};

}
