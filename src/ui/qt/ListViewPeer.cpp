#include "ui/qt/ListViewPeer.h"

#include "ui/ListView.h"
#include "ui/qt/PainterDrawing.h"
#include "ui/qt/QtBackend.h"
#include "ui/qt/QtColors.h"
#include "ui/qt/QtText.h"

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>

namespace kv::ui::qt {

namespace {

// The icon's drawing on a transparent 16 x 16 pixmap, sharp on high-density screens too.
QIcon paintIcon(const DisplayList& icon, const TextMetrics& metrics, qreal ratio)
{
    const int side = twipsToPixels(ListView::kIconSize);
    QPixmap pixmap(static_cast<int>(side * ratio), static_cast<int>(side * ratio));
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing, true);
        PainterDrawing drawing(painter, metrics, 96.0 * ratio);
        drawing.displayList(icon);
    }
    pixmap.setDevicePixelRatio(ratio);
    return QIcon(pixmap);
}

}

ListViewPeer::ListViewPeer(QtBackend& backend, ListView& view) : QtControlPeer(backend, view), m_view(view)
{
    m_tree = new QTreeWidget();
    m_tree->setRootIsDecorated(false);
    m_tree->setUniformRowHeights(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setIconSize(QSize(twipsToPixels(ListView::kIconSize), twipsToPixels(ListView::kIconSize)));
    m_tree->header()->setSectionsClickable(true);
    m_tree->header()->setSectionsMovable(false);
    m_tree->header()->setStretchLastSection(false);
    QObject::connect(m_tree, &QTreeWidget::itemClicked, m_tree, [this](QTreeWidgetItem* item, int) {
        if (!syncing())
            (void)m_view.userSelect(m_tree->indexOfTopLevelItem(item));
    });
    // The keys move the current row: the selection follows, and the program
    // reads it when the key is released.
    QObject::connect(m_tree, &QTreeWidget::currentItemChanged, m_tree, [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
        if (syncing() || !item)
            return;
        const int row = m_tree->indexOfTopLevelItem(item);
        if (row != m_view.selectedRow())
            (void)m_view.setSelectedRow(row);
    });
    QObject::connect(m_tree->header(), &QHeaderView::sectionClicked, m_tree, [this](int column) {
        if (!syncing())
            (void)m_view.userColumnClick(column);
    });
    // A resized column keeps its new width in the model.
    QObject::connect(m_tree->header(), &QHeaderView::sectionResized, m_tree, [this](int column, int, int size) {
        if (!syncing())
            (void)m_view.setColumnWidth(column, pixelsToTwips(size));
    });
    setWidget(m_tree, Clicks::FromWidget);
    // The header widget reports its own clicks; the rows still relay their mouse input.
    stopRelaying(m_tree->header());
    m_view.setHeaderClicksByPosition(false);
}

QIcon ListViewPeer::iconOf(int smallIcon) const
{
    if (smallIcon < 1 || smallIcon > m_icons.size())
        return QIcon();
    return m_icons[smallIcon - 1];
}

void ListViewPeer::rebuild()
{
    m_icons.clear();
    const qreal ratio = m_tree->devicePixelRatioF();
    for (const DisplayList& icon : m_view.smallIcons())
        m_icons << paintIcon(icon, backend().textMetrics(), ratio);

    QStringList headers;
    for (const ListView::Column& column : m_view.columns())
        headers << qtText(column.text);
    m_tree->clear();
    m_tree->setColumnCount(std::max<int>(1, headers.size()));
    m_tree->setHeaderLabels(headers);
    m_tree->setHeaderHidden(headers.isEmpty() || m_view.view() != 3);
    applyColumnWidths();
    for (int r = 0; r < m_view.rowCount(); ++r) {
        QStringList texts;
        for (const std::string& text : m_view.rows()[static_cast<std::size_t>(r)])
            texts << qtText(text);
        auto* item = new QTreeWidgetItem(texts);
        const QColor colour = qtColor(m_view.rowColor(r));
        for (int c = 0; c < std::max<int>(1, texts.size()); ++c)
            item->setForeground(c, colour);
        item->setIcon(0, iconOf(m_view.rowLook(r).smallIcon));
        m_tree->addTopLevelItem(item);
    }
    m_tree->setAllColumnsShowFocus(m_view.fullRowSelect());
}

void ListViewPeer::applyColumnWidths()
{
    for (int i = 0; i < static_cast<int>(m_view.columns().size()); ++i)
        m_tree->setColumnWidth(i, twipsToPixels(m_view.columns()[static_cast<std::size_t>(i)].width));
}

void ListViewPeer::showSelection()
{
    const int row = m_view.selectedRow();
    QTreeWidgetItem* item = row >= 0 ? m_tree->topLevelItem(row) : nullptr;
    m_tree->setCurrentItem(item);
    if (item)
        m_tree->scrollToItem(item);
}

void ListViewPeer::updateKind(Aspect aspect)
{
    const bool all = aspect == Aspect::All;
    if (all || aspect == Aspect::Items || aspect == Aspect::Style)
        rebuild();
    else if (aspect == Aspect::Geometry)
        applyColumnWidths();
    if (all || aspect == Aspect::Items || aspect == Aspect::Value)
        showSelection();
}

}
