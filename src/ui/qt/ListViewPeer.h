#pragma once

#include "ui/qt/QtControlPeer.h"

#include <QIcon>
#include <QList>

class QTreeWidget;

namespace kv::ui {
class ListView;
}

namespace kv::ui::qt {

// A report-style list view: column headers over rows of texts, each row in its
// own colour with its small icon. A header click is the view's column click;
// moving the current row with the keys changes the selection.
class ListViewPeer : public QtControlPeer {
public:
    ListViewPeer(QtBackend& backend, ListView& view);

protected:
    void updateKind(Aspect aspect) override;

private:
    void rebuild();
    void applyColumnWidths();
    void showSelection();
    QIcon iconOf(int smallIcon) const;

    ListView& m_view;
    QTreeWidget* m_tree { nullptr };
    QList<QIcon> m_icons;
};

}
