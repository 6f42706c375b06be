#pragma once

#include "ui/Peer.h"

#include <QPointer>

class QAction;
class QMenu;

namespace kv::ui {
class Menu;
}

namespace kv::ui::qt {

class QtBackend;

// A menu item: an action in its parent's drop-down, or in the form's menu bar.
class MenuPeer : public ControlPeer {
public:
    MenuPeer(QtBackend& backend, Menu& menu);
    ~MenuPeer() override;
    void update(Aspect aspect) override;

    // The drop-down of this item, made when a first child item appears.
    QMenu* dropDown();

private:
    void attach();

    Menu& m_menu;
    QPointer<QAction> m_action;
    QPointer<QMenu> m_dropDown;
    bool m_attached { false };
};

}
