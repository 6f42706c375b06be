#pragma once

// The peer of a control: one widget that shows it. This base applies what
// every control shares (geometry in twips, visibility, enabled, font,
// colours, tool tip, pointer, z-order) and relays the user's mouse and focus
// to the model; each kind's peer creates its widget and applies the rest.

#include "ui/Peer.h"

#include <QPointer>
#include <QWidget>

class QTimer;

namespace kv::ui {
class Control;
}

namespace kv::ui::qt {

class QtBackend;

class QtControlPeer : public ControlPeer {
public:
    QtControlPeer(QtBackend& backend, Control& control);
    ~QtControlPeer() override;

    QWidget* widget() const { return m_widget; }
    Control& control() const { return m_control; }
    QtBackend& backend() const { return m_backend; }

    void update(Aspect aspect) final;
    void takeFocus() override;

    // How the user's mouse reaches the model: custom-drawn widgets make a
    // press and release into a click; native buttons report their own clicks.
    enum class Clicks { FromMouse, FromWidget };
    Clicks clicks() const { return m_clicks; }
    // Called by the input relay.
    void mouseInput(QWidget* source, QEvent* event);
    void focusArrived();

protected:
    // Takes `widget` as the control's widget (parented to the control's
    // container, shown by the update of every aspect that follows).
    void setWidget(QWidget* widget, Clicks clicks);
    // For kinds whose widget costs much to make and which are often hidden
    // (the client keeps many boxes for other kinds of question): called by
    // the kind's constructor instead of making its widget. A visible control
    // gets its widget at once; a hidden one the first time it is visible,
    // when every property the model holds then is applied. Until then
    // nothing is applied: the model keeps the state.
    void createWidgetWhenShown();
    // Makes the widget (with setWidget); called at most once through
    // createWidgetWhenShown.
    virtual void createWidget() { }
    // A child widget (and its own children) whose mouse input the widget itself
    // turns into the control's events: its presses are no longer relayed.
    void stopRelaying(QWidget* child);
    // The kind's own aspects (All included); the common ones are applied already.
    virtual void updateKind(Aspect aspect) = 0;
    // Geometry in pixels the widget gets (some kinds enlarge it).
    virtual QRect pixelGeometry() const;
    // True while the peer itself changes the widget: its signals are not user input.
    bool syncing() const { return m_syncing; }
    struct Syncing {
        explicit Syncing(QtControlPeer& peer) : m_peer(peer), m_was(peer.m_syncing) { peer.m_syncing = true; }
        ~Syncing() { m_peer.m_syncing = m_was; }
        QtControlPeer& m_peer;
        bool m_was;
    };

private:
    void applyCommon(Aspect aspect);
    // Puts the widget in the control's container; true when it moved there
    // (hidden then, as Qt hides a widget given a new parent).
    bool ensureParent();
    void watchPointer();

    QtBackend& m_backend;
    Control& m_control;
    QPointer<QWidget> m_widget;
    QObject* m_relay { nullptr };
    QTimer* m_pointerWatch { nullptr };
    Clicks m_clicks { Clicks::FromMouse };
    bool m_syncing { false };
    bool m_pressed { false };
    bool m_widgetPending { false };  // no widget yet: made once the control is visible
};

}
