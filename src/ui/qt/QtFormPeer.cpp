#include "ui/qt/QtFormPeer.h"

#include "ui/Form.h"
#include "ui/qt/FormWindow.h"
#include "ui/qt/QtBackend.h"
#include "ui/qt/QtCursors.h"
#include "ui/qt/WindowDragger.h"

#include <QWindow>

namespace kv::ui::qt {

QtFormPeer::QtFormPeer(QtBackend& backend, Form& form)
    : m_backend(backend), m_form(form), m_window(new FormWindow(backend, form))
{
}

QtFormPeer::~QtFormPeer()
{
    if (!m_window)
        return;
    m_window->detach();
    const bool wasVisible = m_window->isVisible();
    m_window->hide();
    // Deleted later: the form may be unloaded from inside one of the window's own events.
    m_window->deleteLater();
    if (wasVisible)
        m_backend.windowHidden();
}

void QtFormPeer::update(Aspect aspect)
{
    if (!m_window)
        return;
    switch (aspect) {
    case Aspect::All:
        m_window->applyFlags();
        m_window->applyGeometry();
        m_window->applyLook();
        applyPointer();
        break;
    case Aspect::Geometry:
        m_window->applyGeometry();
        break;
    case Aspect::Style:
        m_window->applyFlags();
        break;
    case Aspect::ZOrder:
        m_window->restack();
        break;
    case Aspect::Pointer:
        // Only the cursor changes, nothing is repainted: the client sets the
        // hourglass around every question it shows.
        applyPointer();
        break;
    default:
        m_window->applyLook();
        break;
    }
}

void QtFormPeer::applyPointer()
{
    // The window's cursor shows over the form and over every control that
    // keeps the default pointer (their widgets take their window's cursor).
    if (m_form.mousePointer() == MousePointer::Default)
        m_window->unsetCursor();
    else
        m_window->setCursor(qtCursor(m_form.mousePointer()));
}

void QtFormPeer::showWindow()
{
    if (!m_window)
        return;
    m_window->setWindowModality(m_form.isModal() ? Qt::ApplicationModal : Qt::NonModal);
    m_window->applyGeometry();
    m_window->restack();
    m_window->show();
    if (QtBackend::canRaiseWindows())
        m_window->raise();
    m_window->activateWindow();
}

void QtFormPeer::hideWindow()
{
    if (!m_window)
        return;
    m_window->hide();
    m_backend.windowHidden();
}

void QtFormPeer::activateWindow()
{
    // The window system's own activation reaches the form through the window's
    // ActivationChange, and the form then asks its peer to activate: asking the
    // window system again would queue a second activation. With two windows
    // shown, their queued activations would then answer each other for ever.
    if (!m_window || !m_window->isVisible() || m_window->isActiveWindow())
        return;
    if (QtBackend::canRaiseWindows())
        m_window->raise();
    m_window->activateWindow();
}

void QtFormPeer::startSystemMove()
{
    if (!m_window)
        return;
    // The window system moves the window where it can; elsewhere the window
    // follows the pointer until the button is released.
    if (!m_window->windowHandle() || !m_window->windowHandle()->startSystemMove())
        WindowDragger::start(*m_window);
}

}
