#include "ui/qt/FramePeer.h"

#include "ui/Frame.h"
#include "ui/qt/QtText.h"

#include <QGroupBox>

namespace kv::ui::qt {

FramePeer::FramePeer(QtBackend& backend, Frame& frame) : QtControlPeer(backend, frame), m_frame(frame)
{
    m_box = new QGroupBox();
    m_box->setFlat(m_frame.borderStyle() == 0);
    setWidget(m_box, Clicks::FromMouse);
}

void FramePeer::updateKind(Aspect aspect)
{
    if (aspect == Aspect::All || aspect == Aspect::Text)
        m_box->setTitle(qtCaption(m_frame.caption()));
    if (aspect == Aspect::All || aspect == Aspect::Style)
        m_box->setFlat(m_frame.borderStyle() == 0);
}

}
