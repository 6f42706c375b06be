#include "ui/Timer.h"

#include "ui/Form.h"
#include "ui/PropertyRows.h"

namespace kv::ui {

Timer::Timer(Form& form, std::string name, int index) : Control(form, ControlKind::Timer, std::move(name), index)
{
    setVisible(false);
    setTabStop(false);
}

base::Status Timer::setInterval(int milliseconds)
{
    if (milliseconds < 0 || milliseconds > 65535)
        return vberr::failure(vberr::InvalidPropertyValue);
    m_interval = milliseconds;
    changed(Aspect::Timer);
    return {};
}

bool Timer::isRunning() const { return enabled() && m_interval > 0 && form().isLoaded(); }

void Timer::fire()
{
    if (!isRunning())
        return;
    if (onTimer) {
        // Copied: the handler may replace itself.
        auto handler = onTimer;
        handler();
    }
}

const PropertyTable& Timer::properties() const
{
    static const PropertyTable table(&basicProperties(), {
        rows::boolean<Control>("Enabled", &Control::enabled, &Control::setEnabled),
        rows::number<Timer>("Interval", &Timer::interval, &Timer::setInterval),
    });
    return table;
}

}
