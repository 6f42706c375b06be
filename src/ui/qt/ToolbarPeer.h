#pragma once

#include "ui/qt/QtControlPeer.h"

class QToolBar;

namespace kv::ui {
class Toolbar;
}

namespace kv::ui::qt {

// A tool bar: one tool button per button of the model.
class ToolbarPeer : public QtControlPeer {
public:
    ToolbarPeer(QtBackend& backend, Toolbar& toolbar);

protected:
    void updateKind(Aspect aspect) override;

private:
    Toolbar& m_toolbar;
    QToolBar* m_bar { nullptr };
};

}
