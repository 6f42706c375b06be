#include "ui/qt/TimerPeer.h"

#include "ui/Timer.h"

namespace kv::ui::qt {

TimerPeer::TimerPeer(Timer& timer) : m_timer(timer)
{
    QObject::connect(&m_qtimer, &QTimer::timeout, &m_qtimer, [this] {
        if (m_timer.isRunning())
            m_timer.fire();
        else
            m_qtimer.stop();
    });
}

void TimerPeer::update(Aspect aspect)
{
    if (aspect != Aspect::All && aspect != Aspect::Timer && aspect != Aspect::Enabled)
        return;
    // Enabled or Interval set: the count starts afresh.
    if (m_timer.isRunning()) {
        m_qtimer.start(m_timer.interval());
        return;
    }
    m_qtimer.stop();
    // Peers are made while the form loads; a timer enabled at design time starts once it has loaded.
    if (aspect == Aspect::All && m_timer.enabled() && m_timer.interval() > 0)
        QTimer::singleShot(0, &m_qtimer, [this] {
            if (m_timer.isRunning() && !m_qtimer.isActive())
                m_qtimer.start(m_timer.interval());
        });
}

}
