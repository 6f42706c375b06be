#pragma once

#include "ui/qt/QtControlPeer.h"

namespace kv::ui {
class Label;
}

namespace kv::ui::qt {

// A label drawn as the Basic heritage draws one: words wrapped within its
// width from the top left, transparent unless BackStyle is 1.
class LabelPeer : public QtControlPeer {
public:
    LabelPeer(QtBackend& backend, Label& label);

protected:
    void updateKind(Aspect aspect) override;
    void createWidget() override;

private:
    void paint(QPainter& painter);
    Label& m_label;
};

}
