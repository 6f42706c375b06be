#pragma once

// Where the preparation reports what it is doing: the message line and the
// progress bar of the background window's splash panel. Every hook does
// nothing by default, so this class is also the sink that shows nothing.

#include <string_view>

namespace kv::prep {

class PrepProgress {
public:
    virtual ~PrepProgress() = default;

    virtual void showMessage(std::string_view text) { (void)text; }
    virtual void setProgressRange(int low, int high) { (void)low, (void)high; }
    virtual void setProgressValue(int value) { (void)value; }
    // The hourglass pointer while the set is being built.
    virtual void setBusy(bool busy) { (void)busy; }
};

}
