#pragma once

// The peer of a form: its top-level window.

#include "ui/Peer.h"

#include <QPointer>

namespace kv::ui {
class Form;
}

namespace kv::ui::qt {

class FormWindow;
class QtBackend;

class QtFormPeer : public FormPeer {
public:
    QtFormPeer(QtBackend& backend, Form& form);
    ~QtFormPeer() override;

    FormWindow* window() const { return m_window; }

    void update(Aspect aspect) override;
    void showWindow() override;
    void hideWindow() override;
    void activateWindow() override;
    void startSystemMove() override;

private:
    // Shows the form's MousePointer as the window's cursor.
    void applyPointer();

    QtBackend& m_backend;
    Form& m_form;
    QPointer<FormWindow> m_window;
};

}
