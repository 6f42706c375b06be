#include "ui/qt/RangePeer.h"

#include "ui/ScrollBar.h"
#include "ui/Slider.h"

#include <QScrollBar>
#include <QSlider>

#include <algorithm>

namespace kv::ui::qt {

RangePeer::RangePeer(QtBackend& backend, Control& control) : QtControlPeer(backend, control)
{
    if (auto* bar = dynamic_cast<ScrollBar*>(&control)) {
        m_slider = new QScrollBar(bar->orientation() == ScrollBar::Orientation::Horizontal ? Qt::Horizontal : Qt::Vertical);
    } else {
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setTickPosition(QSlider::TicksBelow);
        m_slider = slider;
    }
    QObject::connect(m_slider, &QAbstractSlider::valueChanged, m_slider, [this](int value) {
        if (syncing())
            return;
        const int modelValue = m_descending ? -value : value;
        if (auto* bar = dynamic_cast<ScrollBar*>(&this->control()))
            (void)bar->setValue(modelValue);
        else if (auto* slider = dynamic_cast<Slider*>(&this->control()))
            (void)slider->setValue(modelValue);
    });
    setWidget(m_slider, Clicks::FromMouse);
}

void RangePeer::updateKind(Aspect)
{
    int min = 0, max = 0, value = 0, small = 1, large = 1;
    if (auto* bar = dynamic_cast<ScrollBar*>(&control())) {
        min = bar->min();
        max = bar->max();
        value = bar->value();
        small = bar->smallChange();
        large = bar->largeChange();
    } else if (auto* slider = dynamic_cast<Slider*>(&control())) {
        min = slider->min();
        max = slider->max();
        value = slider->value();
        large = std::max(1, (max - min) / 5);
        static_cast<QSlider*>(m_slider)->setTickInterval(slider->tickFrequency());
    }
    // Min always stands at the top (left) end and the arrow or key towards it
    // moves the value towards Min. Qt wants its minimum below its maximum, so a
    // range that runs downwards (Min 16 to Max 6) is shown negated: -16 .. -6.
    m_descending = min > max;
    if (m_descending) {
        min = -min;
        max = -max;
        value = -value;
    }
    m_slider->setRange(min, max);
    m_slider->setSingleStep(std::max(small, 1));
    m_slider->setPageStep(std::max(large, 1));
    m_slider->setValue(value);
}

}
