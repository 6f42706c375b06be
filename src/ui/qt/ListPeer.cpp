#include "ui/qt/ListPeer.h"

#include "ui/ComboBox.h"
#include "ui/ListBox.h"
#include "ui/qt/QtText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace kv::ui::qt {

namespace {

// Only a box that takes typed text gets a text field (and its text cursor).
bool takesTypedText(const ComboBox& combo) { return combo.style() != 2 && !combo.locked(); }

}

ListPeer::ListPeer(QtBackend& backend, ListControl& list) : QtControlPeer(backend, list), m_list(list)
{
    createWidgetWhenShown();
}

void ListPeer::createWidget()
{
    if (m_list.kind() == ControlKind::ComboBox)
        buildCombo();
    else
        buildList();
}

void ListPeer::buildCombo()
{
    QWidget* old = widget();
    auto& combo = static_cast<ComboBox&>(m_list);
    m_combo = new QComboBox();
    m_builtEditable = takesTypedText(combo);
    m_combo->setEditable(m_builtEditable);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(m_combo, &QComboBox::activated, m_combo, [this](int index) {
        if (syncing())
            return;
        (void)m_list.userSelect(index);
        Syncing syncing(*this);
        showChoice();
    });
    if (QLineEdit* edit = m_combo->lineEdit()) {
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this](const QString& text) {
            if (!syncing())
                (void)m_list.userSetText(systemText(text));
        });
    }
    setWidget(m_combo, Clicks::FromWidget);
    if (old) {
        old->hide();
        old->deleteLater();
    }
}

void ListPeer::buildList()
{
    m_listWidget = new QListWidget();
    m_listWidget->setUniformItemSizes(true);
    QObject::connect(m_listWidget, &QListWidget::itemClicked, m_listWidget, [this](QListWidgetItem* item) {
        if (syncing())
            return;
        const int row = m_listWidget->row(item);
        auto& box = static_cast<ListBox&>(m_list);
        if (box.style() == 1) {
            // A click on a check-box item toggles it.
            (void)box.setSelected(row, item->checkState() == Qt::Checked);
        }
        (void)m_list.userSelect(row);
        Syncing syncing(*this);
        showChoice();
    });
    QObject::connect(m_listWidget, &QListWidget::currentRowChanged, m_listWidget, [this](int row) {
        // Keys moving the current row choose as clicks do.
        if (syncing() || row < 0 || row == m_list.listIndex())
            return;
        (void)m_list.userSelect(row);
    });
    QObject::connect(m_listWidget, &QListWidget::itemSelectionChanged, m_listWidget, [this] {
        auto& box = static_cast<ListBox&>(m_list);
        if (syncing() || box.multiSelect() == 0)
            return;
        for (int i = 0; i < m_listWidget->count(); ++i)
            (void)box.setSelected(i, m_listWidget->item(i)->isSelected());
    });
    setWidget(m_listWidget, Clicks::FromMouse);
}

void ListPeer::showItems()
{
    // Emptying an empty list changes nothing (the client empties its lists for
    // every question); emptying an editable combo box also clears its edit
    // field, so one whose field holds a text is emptied still.
    if (m_list.items().empty()
        && (m_combo ? m_combo->count() == 0 && (!m_combo->isEditable() || m_combo->currentText().isEmpty())
                    : m_listWidget->count() == 0))
        return;
    QStringList texts;
    for (const std::string& item : m_list.items())
        texts << qtText(item);
    if (m_combo) {
        m_combo->clear();
        m_combo->addItems(texts);
    } else {
        m_listWidget->clear();
        m_listWidget->addItems(texts);
    }
}

void ListPeer::showChoice()
{
    if (m_combo) {
        auto& combo = static_cast<ComboBox&>(m_list);
        m_combo->setCurrentIndex(m_list.listIndex());
        if (m_combo->isEditable() && m_combo->currentText() != qtText(combo.text()))
            m_combo->setEditText(qtText(combo.text()));
        else if (!m_combo->isEditable())
            m_combo->setPlaceholderText(m_list.listIndex() < 0 ? qtText(combo.text()) : QString());
        return;
    }
    auto& box = static_cast<ListBox&>(m_list);
    const bool checks = box.style() == 1;
    for (int i = 0; i < m_listWidget->count(); ++i) {
        QListWidgetItem* item = m_listWidget->item(i);
        if (checks) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(box.selected(i) ? Qt::Checked : Qt::Unchecked);
        } else if (box.multiSelect() != 0) {
            item->setSelected(box.selected(i));
        }
    }
    if (box.multiSelect() == 0 || checks)
        m_listWidget->setCurrentRow(m_list.listIndex());
    // A new TopIndex scrolls the list to it; otherwise the current item is kept in
    // view, so the arrow keys never move the choice out of sight.
    const int top = box.topIndex();
    if (top != m_shownTopIndex && top >= 0 && top < m_listWidget->count()) {
        m_listWidget->scrollToItem(m_listWidget->item(top), QAbstractItemView::PositionAtTop);
        m_shownTopIndex = top;
    } else if (QListWidgetItem* current = m_listWidget->currentItem()) {
        m_listWidget->scrollToItem(current);
    }
}

void ListPeer::updateKind(Aspect aspect)
{
    const bool all = aspect == Aspect::All;
    if (m_combo && aspect == Aspect::Style && takesTypedText(static_cast<ComboBox&>(m_list)) != m_builtEditable) {
        buildCombo();
        update(Aspect::All);
        return;
    }
    if (m_listWidget && (all || aspect == Aspect::Style)) {
        const int mode = static_cast<ListBox&>(m_list).multiSelect();
        m_listWidget->setSelectionMode(mode == 1 ? QAbstractItemView::MultiSelection
                : mode == 2                      ? QAbstractItemView::ExtendedSelection
                                                 : QAbstractItemView::SingleSelection);
    }
    if (all || aspect == Aspect::Items || aspect == Aspect::Style)
        showItems();
    if (all || aspect == Aspect::Items || aspect == Aspect::Style || aspect == Aspect::Value || aspect == Aspect::Text)
        showChoice();
}

}
