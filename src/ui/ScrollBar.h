#pragma once

#include "ui/Control.h"

namespace kv::ui {

// A horizontal or vertical scroll bar. Value stays within Min..Max (either
// order); a change fires Change.
class ScrollBar : public Control {
public:
    enum class Orientation { Horizontal, Vertical };
    ScrollBar(Form& form, std::string name, Orientation orientation, int index = -1);

    Orientation orientation() const { return m_orientation; }
    int min() const { return m_min; }
    int max() const { return m_max; }
    int value() const { return m_value; }
    int smallChange() const { return m_smallChange; }
    int largeChange() const { return m_largeChange; }
    void setMin(int v);
    void setMax(int v);
    base::Status setValue(int v);  // 380 outside Min..Max
    void setSmallChange(int v) { m_smallChange = v; }
    void setLargeChange(int v) { m_largeChange = v; }
    // The user moved the bar by `steps` small changes (negative: back), clamped.
    void userScroll(int steps);

    bool canFocus() const override { return true; }
    bool userNavigationKey(int keyCode, int shift) override;
    const PropertyTable& properties() const override;
    std::string typeName() const override { return m_orientation == Orientation::Horizontal ? "HScrollBar" : "VScrollBar"; }

private:
    Orientation m_orientation;
    int m_min { 0 };
    int m_max { 32767 };
    int m_value { 0 };
    int m_smallChange { 1 };
    int m_largeChange { 1 };
};

}
