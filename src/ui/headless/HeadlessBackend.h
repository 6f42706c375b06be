#pragma once

// The forms runtime without a display. Forms and controls get peers that
// only record; timers run on a virtual clock that moves only when a test or
// drive script advances it; a modal loop or the main loop hands control to
// the input waiter (the driver, or a test's handler) until the form closes.
// A loop that waits with nobody to serve it ends the process with status 5
// (a window opened without a step to serve it). Pictures are read from file
// headers (GIF, PNG, JPEG, BMP, ICO) for their size only.

#include "ui/Backend.h"
#include "ui/headless/HeadlessMetrics.h"
#include "ui/headless/HeadlessPlatform.h"
#include "ui/headless/VirtualClock.h"

#include <functional>
#include <string>

namespace kv::base {
class Clock;
}

namespace kv::ui::headless {

class HeadlessBackend : public Backend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    std::string name() const override { return "headless"; }
    std::unique_ptr<FormPeer> createFormPeer(Form& form) override;
    std::unique_ptr<ControlPeer> createControlPeer(Control& control) override;
    void runModalLoop(Form& form) override;
    void endModalLoop(Form& form) override;
    int runMainLoop() override;
    void quit(int status) override;
    void processEvents() override { }
    void wait(double seconds) override;
    std::int64_t milliseconds() const override { return m_clock.now(); }
    bool isSynchronous() const override { return true; }
    const TextMetrics& textMetrics() const override { return m_metrics; }
    base::Result<Picture> loadPicture(const std::string& path) override;
    Platform& platform() override { return m_platform; }
    base::Status saveSnapshot(Form& form, const std::string& pngPath) override;

    HeadlessPlatform& headlessPlatform() { return m_platform; }
    VirtualClock& clock() { return m_clock; }
    // Moves the virtual clock (timers fire); also moves `followingClock` when set.
    void advance(double seconds);
    // The program's own clock, kept in step with the virtual one.
    void setFollowingClock(base::Clock* clock);

    // For tests without a driver: called whenever the program waits for input.
    void setWaitHandler(std::function<void()> handler) { m_waitHandler = std::move(handler); }
    // What happens when nobody serves a wait (default: message and exit 5).
    void setUnservedHandler(std::function<void(const std::string& message)> handler) { m_unserved = std::move(handler); }

private:
    void serveWait(const char* where);

    HeadlessMetrics m_metrics;
    HeadlessPlatform m_platform;
    VirtualClock m_clock;
    base::Clock* m_followingClock { nullptr };
    std::function<void()> m_waitHandler;
    std::function<void(const std::string&)> m_unserved;
    int m_shownCount { 0 };
    bool m_quit { false };
    int m_quitStatus { 0 };
};

}
