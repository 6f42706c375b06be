#pragma once

// What shows the forms: creates the peers of forms and controls, runs modal
// loops and the main loop, fires timers, measures text, loads pictures and
// offers the platform services. Implementations: ui/qt (real windows) and
// ui/headless (no display, virtual clock, driven by tests or drive scripts).

#include "base/Result.h"
#include "ui/Peer.h"
#include "ui/Picture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kv::ui {

class Control;
class Form;
class Platform;
class TextMetrics;

// Told whenever the program waits for input (inside a modal loop or the main
// loop); the automation driver runs its steps from here. Backends call it
// again and again while they wait (headless: in a loop; Qt: from a short
// timer, e.g. every 10 ms, while the loop runs). A call may run a step that
// opens a nested modal loop, which calls it in turn.
class InputWaiter {
public:
    virtual ~InputWaiter() = default;
    virtual void programWaits() = 0;
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual std::string name() const = 0;  // "headless", "qt"

    virtual std::unique_ptr<FormPeer> createFormPeer(Form& form) = 0;
    // Timers get a peer too: it schedules Timer::fire.
    virtual std::unique_ptr<ControlPeer> createControlPeer(Control& control) = 0;

    // Runs until `form` is no longer shown (Form::isShown false). Nests.
    virtual void runModalLoop(Form& form) = 0;
    // `form` stopped being shown while a modal loop runs for it.
    virtual void endModalLoop(Form& form) = 0;
    // Runs until quit() or until no form is shown; gives quit's status (0 otherwise).
    virtual int runMainLoop() = 0;
    virtual void quit(int status) = 0;
    // DoEvents: handles what is pending (timers due under a real clock).
    virtual void processEvents() = 0;
    // A pause that lets window events and timers run: real time under Qt, the
    // virtual clock under headless.
    virtual void wait(double seconds) = 0;
    // Milliseconds since the backend started: virtual under headless.
    virtual std::int64_t milliseconds() const = 0;
    // True when nothing happens unless a step or test acts (headless): an
    // unmet expectation will never come true by waiting.
    virtual bool isSynchronous() const = 0;
    // A step that let the program run on its own for a while (advance) is
    // done: the input waiter is called again as soon as the program waits,
    // not at the backend's next tick. Backends that call it in a loop ignore it.
    virtual void serveWaiterSoon() { }

    virtual const TextMetrics& textMetrics() const = 0;
    // Loads GIF, JPEG, BMP, ICO or PNG with the picture's own size; error 481 or 53.
    virtual base::Result<Picture> loadPicture(const std::string& path) = 0;
    virtual Platform& platform() = 0;
    // Writes a PNG picture of the shown form (not every backend can).
    virtual base::Status saveSnapshot(Form& form, const std::string& pngPath) = 0;

    void setInputWaiter(InputWaiter* waiter) { m_waiter = waiter; }
    InputWaiter* inputWaiter() const { return m_waiter; }

private:
    InputWaiter* m_waiter { nullptr };
};

}
