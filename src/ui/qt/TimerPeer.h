#pragma once

#include "ui/Peer.h"

#include <QTimer>

namespace kv::ui {
class Timer;
}

namespace kv::ui::qt {

// A timer of a form, firing on Qt's event loop while it runs.
class TimerPeer : public ControlPeer {
public:
    explicit TimerPeer(Timer& timer);
    void update(Aspect aspect) override;

private:
    Timer& m_timer;
    QTimer m_qtimer;
};

}
