#pragma once

#include "ui/qt/QtControlPeer.h"

class QTreeWidget;

namespace kv::ui {
class ListView;
}

namespace kv::ui::qt {

// A report-style list view: column headers over rows of texts.
class ListViewPeer : public QtControlPeer {
public:
    ListViewPeer(QtBackend& backend, ListView& view);

protected:
    void updateKind(Aspect aspect) override;

private:
    ListView& m_view;
    QTreeWidget* m_tree { nullptr };
};

}
