#pragma once

#include "ui/qt/QtControlPeer.h"

class QAbstractSlider;

namespace kv::ui::qt {

// Scroll bars and sliders. Min may exceed Max (the value then grows toward Min).
class RangePeer : public QtControlPeer {
public:
    RangePeer(QtBackend& backend, Control& control);

protected:
    void updateKind(Aspect aspect) override;

private:
    QAbstractSlider* m_slider { nullptr };
};

}
