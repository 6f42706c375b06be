#pragma once

#include "ui/qt/QtControlPeer.h"

class QGroupBox;

namespace kv::ui {
class Frame;
}

namespace kv::ui::qt {

// A frame: a group box whose caption sits in its border; a container.
class FramePeer : public QtControlPeer {
public:
    FramePeer(QtBackend& backend, Frame& frame);

protected:
    void updateKind(Aspect aspect) override;

private:
    Frame& m_frame;
    QGroupBox* m_box { nullptr };
};

}
