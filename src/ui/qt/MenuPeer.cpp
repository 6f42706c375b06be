#include "ui/qt/MenuPeer.h"

#include "ui/Form.h"
#include "ui/Menu.h"
#include "ui/qt/FormWindow.h"
#include "ui/qt/QtBackend.h"
#include "ui/qt/QtText.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace kv::ui::qt {

MenuPeer::MenuPeer(QtBackend&, Menu& menu) : m_menu(menu)
{
    m_action = new QAction();
    QObject::connect(m_action, &QAction::triggered, m_action, [this] { m_menu.userClick(); });
}

MenuPeer::~MenuPeer()
{
    // The item may be going while its own drop-down is still handling the
    // click that unloads the window (File > Exit): Qt objects are only ever
    // released through the event loop, and what a parent already took with it
    // is gone from the guarded pointers.
    if (m_dropDown) {
        m_dropDown->blockSignals(true);
        m_dropDown->deleteLater();
    }
    if (m_action) {
        m_action->blockSignals(true);
        m_action->deleteLater();
    }
}

QMenu* MenuPeer::dropDown()
{
    if (!m_dropDown && m_action) {
        // Owned by the window, so it can never outlive it.
        m_dropDown = new QMenu(QtBackend::windowOf(m_menu.form()));
        m_action->setMenu(m_dropDown.data());
    }
    return m_dropDown;
}

void MenuPeer::attach()
{
    if (m_attached || !m_action)
        return;
    if (Menu* parent = m_menu.parentMenu()) {
        auto* parentPeer = dynamic_cast<MenuPeer*>(parent->peer());
        if (!parentPeer || !parentPeer->dropDown())
            return;
        m_action->setParent(parentPeer->dropDown());
        parentPeer->dropDown()->addAction(m_action);
    } else {
        FormWindow* window = QtBackend::windowOf(m_menu.form());
        if (!window)
            return;
        m_action->setParent(window->menuBar());
        window->menuBar()->addAction(m_action);
    }
    m_attached = true;
}

void MenuPeer::update(Aspect aspect)
{
    attach();
    if (!m_action)
        return;
    if (aspect == Aspect::DropDown) {
        if (FormWindow* window = QtBackend::windowOf(m_menu.form()); window && m_dropDown)
            window->menuBar()->setActiveAction(m_action);
        return;
    }
    const bool separator = m_menu.caption() == "-";
    m_action->setSeparator(separator);
    // A separator with a text would be drawn as a section heading showing "-".
    // A menu caption's "&" marks its access key as Qt's own do, so the menu bar
    // opens "&File" on Alt+F and an open drop-down takes the marked letters.
    // The item's key is written after a tab, where menus show it; the form
    // itself answers the key (a shortcut of the action would answer it twice).
    QString text = qtText(m_menu.caption());
    if (!m_menu.shortcut().empty())
        text += QLatin1Char('\t') + qtText(m_menu.shortcut());
    m_action->setText(separator ? QString() : text);
    m_action->setVisible(m_menu.visible());
    m_action->setEnabled(m_menu.enabled());
    m_action->setCheckable(m_menu.checked());
    m_action->setChecked(m_menu.checked());
}

}
