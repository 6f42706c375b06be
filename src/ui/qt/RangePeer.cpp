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
        if (auto* bar = dynamic_cast<ScrollBar*>(&this->control()))
            (void)bar->setValue(value);
        else if (auto* slider = dynamic_cast<Slider*>(&this->control()))
            (void)slider->setValue(value);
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
    m_slider->setInvertedAppearance(min > max);
    m_slider->setInvertedControls(min > max);
    m_slider->setRange(std::min(min, max), std::max(min, max));
    m_slider->setSingleStep(std::max(small, 1));
    m_slider->setPageStep(std::max(large, 1));
    m_slider->setValue(value);
}

}
