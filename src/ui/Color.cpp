#include "ui/Color.h"

#include <array>

namespace kv::ui {

namespace {

// The classic desktop scheme, indexed by SystemColor.
constexpr std::array<Rgb, 25> kSystemColors { {
    { 212, 208, 200 },  // ScrollBar
    { 58, 110, 165 },   // Desktop
    { 10, 36, 106 },    // ActiveCaption
    { 128, 128, 128 },  // InactiveCaption
    { 212, 208, 200 },  // Menu
    { 255, 255, 255 },  // Window
    { 0, 0, 0 },        // WindowFrame
    { 0, 0, 0 },        // MenuText
    { 0, 0, 0 },        // WindowText
    { 255, 255, 255 },  // CaptionText
    { 212, 208, 200 },  // ActiveBorder
    { 212, 208, 200 },  // InactiveBorder
    { 128, 128, 128 },  // AppWorkspace
    { 10, 36, 106 },    // Highlight
    { 255, 255, 255 },  // HighlightText
    { 212, 208, 200 },  // ButtonFace
    { 128, 128, 128 },  // ButtonShadow
    { 128, 128, 128 },  // GrayText
    { 0, 0, 0 },        // ButtonText
    { 212, 208, 200 },  // InactiveCaptionText
    { 255, 255, 255 },  // ButtonHighlight
    { 64, 64, 64 },     // ThreeDDarkShadow
    { 212, 208, 200 },  // ThreeDLight
    { 0, 0, 0 },        // InfoText
    { 255, 255, 225 },  // InfoBackground
} };

}

Rgb Color::resolved() const
{
    auto bits = static_cast<std::uint32_t>(m_value);
    if (isSystem()) {
        auto index = bits & 0xFFu;
        return index < kSystemColors.size() ? kSystemColors[index] : Rgb {};
    }
    return { static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF), static_cast<int>((bits >> 16) & 0xFF) };
}

}
