#pragma once

#include "ui/qt/QtControlPeer.h"

namespace kv::ui::qt {

// Picture boxes (picture, then what was drawn on them; a container) and
// images (the picture at its own size, or stretched).
class PicturePeer : public QtControlPeer {
public:
    PicturePeer(QtBackend& backend, Control& control);

protected:
    void updateKind(Aspect aspect) override;

private:
    void paint(QPainter& painter);
};

}
