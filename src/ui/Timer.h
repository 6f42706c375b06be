#pragma once

#include "ui/Control.h"

namespace kv::ui {

// A timer: while Enabled with an Interval above 0 (milliseconds) and its form
// loaded, the backend fires it every Interval; each tick raises onTimer.
// Setting Enabled or Interval starts the count afresh.
class Timer : public Control {
public:
    Timer(Form& form, std::string name, int index = -1);

    int interval() const { return m_interval; }
    base::Status setInterval(int milliseconds);  // 0..65535, else 380
    bool isRunning() const;  // enabled, interval > 0, form loaded

    // Called by the backend at each tick.
    void fire();
    std::function<void()> onTimer;

    const PropertyTable& properties() const override;
    std::string typeName() const override { return "Timer"; }

private:
    int m_interval { 0 };
};

}
