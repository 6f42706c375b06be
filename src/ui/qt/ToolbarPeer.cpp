#include "ui/qt/ToolbarPeer.h"

#include "ui/Toolbar.h"
#include "ui/qt/QtPictureData.h"
#include "ui/qt/QtText.h"

#include <QAction>
#include <QPixmap>
#include <QToolBar>

namespace kv::ui::qt {

ToolbarPeer::ToolbarPeer(QtBackend& backend, Toolbar& toolbar) : QtControlPeer(backend, toolbar), m_toolbar(toolbar)
{
    m_bar = new QToolBar();
    m_bar->setMovable(false);
    m_bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setWidget(m_bar, Clicks::FromWidget);
}

void ToolbarPeer::updateKind(Aspect aspect)
{
    if (aspect != Aspect::All && aspect != Aspect::Items)
        return;
    m_bar->clear();
    const auto& buttons = m_toolbar.buttons();
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        const Toolbar::Button& button = buttons[i];
        QAction* action = m_bar->addAction(qtCaption(button.caption));
        action->setToolTip(qtText(button.toolTip));
        action->setEnabled(button.enabled);
        action->setVisible(button.visible);
        if (const QImage* image = QtPictureData::imageOf(button.picture))
            action->setIcon(QPixmap::fromImage(*image));
        const int index = i + 1;
        QObject::connect(action, &QAction::triggered, m_bar, [this, index] { m_toolbar.userPress(index); });
    }
}

}
