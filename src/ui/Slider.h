#pragma once

#include "ui/Control.h"

namespace kv::ui {

// A slider (track bar) with Min, Max and Value; a change fires Change (Scroll).
class Slider : public Control {
public:
    Slider(Form& form, std::string name, int index = -1);

    int min() const { return m_min; }
    int max() const { return m_max; }
    int value() const { return m_value; }
    void setMin(int v);
    void setMax(int v);
    base::Status setValue(int v);  // 380 outside Min..Max
    int tickFrequency() const { return m_tickFrequency; }
    void setTickFrequency(int v) { m_tickFrequency = v; changed(Aspect::Style); }

    bool canFocus() const override { return true; }
    const PropertyTable& properties() const override;
    std::string typeName() const override { return "Slider"; }

private:
    int m_min { 0 };
    int m_max { 10 };
    int m_value { 0 };
    int m_tickFrequency { 1 };
};

}
