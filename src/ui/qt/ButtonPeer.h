#pragma once

#include "ui/qt/QtControlPeer.h"

class QAbstractButton;

namespace kv::ui {
class CaptionedControl;
}

namespace kv::ui::qt {

// Command buttons, check boxes and option buttons as Qt buttons. The model
// decides the checked state: after the user's click the widget shows the
// model's Value again.
class ButtonPeer : public QtControlPeer {
public:
    ButtonPeer(QtBackend& backend, CaptionedControl& control);

protected:
    void updateKind(Aspect aspect) override;
    void createWidget() override { build(); }

private:
    void build();
    void showValue();

    CaptionedControl& m_captioned;
    QAbstractButton* m_button { nullptr };
    int m_builtStyle { -1 };
};

}
