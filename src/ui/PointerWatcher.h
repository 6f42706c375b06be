#pragma once

// A control that watches whether the pointer is still over it, at a short
// interval, because it must notice the pointer leaving (the skinned button's
// hover look). A backend with a real pointer asks `pointerWatchInterval()`
// after the control's input and, while it is above 0, calls `pointerWatch`
// at that interval with whether the pointer lies inside the control.

namespace kv::ui {

class PointerWatcher {
public:
    virtual ~PointerWatcher() = default;
    // Milliseconds between checks; 0 when no watch is needed.
    virtual int pointerWatchInterval() const = 0;
    virtual void pointerWatch(bool pointerInside) = 0;
};

}
