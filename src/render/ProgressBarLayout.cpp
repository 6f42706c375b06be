#include "render/ProgressBarLayout.h"

#include "base/Vb.h"

#include <algorithm>

namespace kv::render {

namespace {

constexpr int kBarTop = 30;
constexpr int kBarHeight = ProgressBarLayout::kHeight - 2 * kBarTop;

}

void ProgressBarLayout::setMax(int max)
{
    m_max = max;
    place();
}

void ProgressBarLayout::setValue(double value)
{
    m_value = value;
    place();
}

void ProgressBarLayout::place()
{
    if (m_max <= 0 || !(m_value > 0)) {
        m_barWidth = 0;
        return;
    }
    const double width = base::roundHalfEven(m_value / m_max * kFullBar);
    m_barWidth = static_cast<int>(std::clamp(width, 0.0, static_cast<double>(kFullBar)));
}

TwipsRect ProgressBarLayout::bar() const
{
    return { kBarLeft, kBarTop, m_barWidth, kBarHeight };
}

TwipsRect ProgressBarLayout::endMark() const
{
    return { kBarLeft + m_barWidth, kBarTop, kEndMarkWidth, kBarHeight };
}

}
