#pragma once

// The launcher's framed panel: a border label filling the control and a
// background label inset by 15 twips on every side, in the panel's colour.

#include "render/RgbColour.h"
#include "render/TwipsRect.h"

namespace kv::render {

class FramedPanelLayout {
public:
    static constexpr int kInset = 15;
    static constexpr RgbColour kBorderColour { 0, 192, 192 };
    static constexpr RgbColour kDefaultBackColour { 200, 247, 249 };

    void resize(int width, int height);

    const RgbColour& backColour() const { return m_backColour; }
    void setBackColour(RgbColour colour) { m_backColour = colour; }

    TwipsRect border() const { return m_border; }
    // Never negative: a panel narrower than its two borders shows the border only.
    TwipsRect background() const { return m_background; }

private:
    RgbColour m_backColour { kDefaultBackColour };
    TwipsRect m_border;
    TwipsRect m_background;
};

}
