#pragma once

// The test client's progress bar: a light grey frame, a stretched bar picture
// that starts 30 twips from the left, and an end mark at the bar's right end.
// The control keeps one size whatever its host asks for.

#include "render/RgbColour.h"
#include "render/TwipsRect.h"

namespace kv::render {

class ProgressBarLayout {
public:
    static constexpr int kWidth = 2460;
    static constexpr int kHeight = 165;
    static constexpr int kBarLeft = 30;
    static constexpr int kFullBar = 2400;
    static constexpr int kEndMarkWidth = 15;
    static constexpr RgbColour kFrameColour { 192, 192, 192 };
    static constexpr RgbColour kBarColour { 64, 128, 210 };
    static constexpr RgbColour kEndMarkColour { 40, 72, 140 };

    int min() const { return m_min; }
    int max() const { return m_max; }
    double value() const { return m_value; }
    void setMin(int min) { m_min = min; }
    void setMax(int max);
    void setValue(double value);

    // (Value / Max) x 2400 twips as a whole number; `Min` takes no part. A Max of
    // 0 or less, or a negative Value, gives no bar; a Value beyond Max a full one.
    int barWidth() const { return m_barWidth; }

    TwipsRect frame() const { return { 0, 0, kWidth, kHeight }; }
    TwipsRect bar() const;
    TwipsRect endMark() const;

private:
    void place();

    int m_min { 0 };
    int m_max { 100 };
    double m_value { 50 };
    int m_barWidth { 1200 };
};

}
