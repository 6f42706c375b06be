#include "ui/qt/ToolbarPeer.h"

#include "base/Vb.h"
#include "ui/Toolbar.h"
#include "ui/qt/QtPictureData.h"
#include "ui/qt/QtText.h"

#include <QAction>
#include <QApplication>
#include <QPixmap>
#include <QStyle>
#include <QToolBar>

namespace kv::ui::qt {

namespace {

QIcon standardIcon(Toolbar::StandardIcon icon)
{
    QStyle::StandardPixmap pixmap = QStyle::SP_CustomBase;
    switch (icon) {
    case Toolbar::StandardIcon::None:
        return {};
    case Toolbar::StandardIcon::Back:
        pixmap = QStyle::SP_ArrowBack;
        break;
    case Toolbar::StandardIcon::Forward:
        pixmap = QStyle::SP_ArrowForward;
        break;
    case Toolbar::StandardIcon::Accept:
        pixmap = QStyle::SP_DialogApplyButton;
        break;
    case Toolbar::StandardIcon::Reject:
        pixmap = QStyle::SP_DialogCancelButton;
        break;
    case Toolbar::StandardIcon::Summary:
        pixmap = QStyle::SP_FileDialogDetailedView;
        break;
    }
    return QApplication::style()->standardIcon(pixmap);
}

}

ToolbarPeer::ToolbarPeer(QtBackend& backend, Toolbar& toolbar) : QtControlPeer(backend, toolbar), m_toolbar(toolbar)
{
    m_bar = new QToolBar();
    m_bar->setMovable(false);
    m_bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_bar->setIconSize(QSize(16, 16));  // room for the caption under the icon in the bar's height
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
        if (button.caption.empty() && button.picture.isEmpty() && button.icon == Toolbar::StandardIcon::None) {
            m_bar->addSeparator()->setVisible(button.visible);
            continue;
        }
        QAction* action = m_bar->addAction(qtCaption(base::trimSpaces(button.caption)));
        action->setToolTip(qtText(button.toolTip));
        action->setEnabled(button.enabled);
        action->setVisible(button.visible);
        if (const QImage* image = QtPictureData::imageOf(button.picture))
            action->setIcon(QPixmap::fromImage(*image));
        else
            action->setIcon(standardIcon(button.icon));
        const int index = i + 1;
        QObject::connect(action, &QAction::triggered, m_bar, [this, index] { m_toolbar.userPress(index); });
    }
}

}
