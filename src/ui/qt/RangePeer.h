#pragma once

#include "ui/qt/QtControlPeer.h"

class QAbstractSlider;

namespace kv::ui::qt {

// Scroll bars and sliders. Min may exceed Max: Min still stands at the top or
// left end, and moving towards it moves the value towards Min.
class RangePeer : public QtControlPeer {
public:
    RangePeer(QtBackend& backend, Control& control);

protected:
    void updateKind(Aspect aspect) override;

private:
    QAbstractSlider* m_slider { nullptr };
    bool m_descending { false };  // Min > Max: the widget holds the negated values
};

}
