#pragma once

#include "ui/qt/QtControlPeer.h"

namespace kv::ui {
class StatusBar;
}

namespace kv::ui::qt {

// A status bar: its panels side by side in sunken frames, or its simple text.
class StatusBarPeer : public QtControlPeer {
public:
    StatusBarPeer(QtBackend& backend, StatusBar& bar);

protected:
    void updateKind(Aspect aspect) override;

private:
    void paint(QPainter& painter);
    StatusBar& m_bar;
};

}
