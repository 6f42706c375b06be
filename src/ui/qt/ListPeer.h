#pragma once

#include "ui/qt/QtControlPeer.h"

class QComboBox;
class QListWidget;

namespace kv::ui {
class ListControl;
}

namespace kv::ui::qt {

// Combo boxes and list boxes. The items, the chosen item and the selection
// live in the model; the user's choice is passed to it and shown back.
class ListPeer : public QtControlPeer {
public:
    ListPeer(QtBackend& backend, ListControl& list);

protected:
    void updateKind(Aspect aspect) override;
    void createWidget() override;

private:
    void buildCombo();
    void buildList();
    void showItems();
    void showChoice();

    ListControl& m_list;
    QComboBox* m_combo { nullptr };
    QListWidget* m_listWidget { nullptr };
    bool m_builtEditable { false };
    int m_shownTopIndex { -1 };  // the TopIndex the list was last scrolled to
};

}
