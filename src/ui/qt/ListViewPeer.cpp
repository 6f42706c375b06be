#include "ui/qt/ListViewPeer.h"

#include "ui/ListView.h"
#include "ui/qt/QtText.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace kv::ui::qt {

ListViewPeer::ListViewPeer(QtBackend& backend, ListView& view) : QtControlPeer(backend, view), m_view(view)
{
    m_tree = new QTreeWidget();
    m_tree->setRootIsDecorated(false);
    m_tree->setUniformRowHeights(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(m_tree, &QTreeWidget::itemClicked, m_tree, [this](QTreeWidgetItem* item, int) {
        if (!syncing())
            (void)m_view.userSelect(m_tree->indexOfTopLevelItem(item));
    });
    setWidget(m_tree, Clicks::FromWidget);
}

void ListViewPeer::updateKind(Aspect aspect)
{
    const bool all = aspect == Aspect::All;
    if (all || aspect == Aspect::Items || aspect == Aspect::Style) {
        QStringList headers;
        for (const ListView::Column& column : m_view.columns())
            headers << qtText(column.text);
        m_tree->clear();
        m_tree->setColumnCount(std::max<int>(1, headers.size()));
        m_tree->setHeaderLabels(headers);
        m_tree->setHeaderHidden(headers.isEmpty());
        for (int i = 0; i < static_cast<int>(m_view.columns().size()); ++i)
            m_tree->setColumnWidth(i, twipsToPixels(m_view.columns()[i].width));
        for (const std::vector<std::string>& row : m_view.rows()) {
            QStringList texts;
            for (const std::string& text : row)
                texts << qtText(text);
            m_tree->addTopLevelItem(new QTreeWidgetItem(texts));
        }
        m_tree->setAllColumnsShowFocus(m_view.fullRowSelect());
    }
    if (all || aspect == Aspect::Items || aspect == Aspect::Value) {
        const int row = m_view.selectedRow();
        m_tree->setCurrentItem(row >= 0 ? m_tree->topLevelItem(row) : nullptr);
    }
}

}
