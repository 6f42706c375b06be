#pragma once

// Colours as the Basic heritage stores them: a 32-bit long &H00BBGGRR, or a
// system colour &H800000nn that follows the desktop's colour scheme.

#include <cstdint>

namespace kv::ui {

enum class SystemColor : int {
    ScrollBar = 0, Desktop = 1, ActiveCaption = 2, InactiveCaption = 3, Menu = 4, Window = 5,
    WindowFrame = 6, MenuText = 7, WindowText = 8, CaptionText = 9, ActiveBorder = 10,
    InactiveBorder = 11, AppWorkspace = 12, Highlight = 13, HighlightText = 14, ButtonFace = 15,
    ButtonShadow = 16, GrayText = 17, ButtonText = 18, InactiveCaptionText = 19,
    ButtonHighlight = 20, ThreeDDarkShadow = 21, ThreeDLight = 22, InfoText = 23, InfoBackground = 24,
};

struct Rgb {
    int red { 0 };
    int green { 0 };
    int blue { 0 };
    bool operator==(const Rgb&) const = default;
};

class Color {
public:
    constexpr Color() = default;
    constexpr explicit Color(std::int32_t value) : m_value(value) { }

    static constexpr Color rgb(int red, int green, int blue)
    {
        return Color(static_cast<std::int32_t>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16)));
    }
    static constexpr Color system(SystemColor which)
    {
        return Color(static_cast<std::int32_t>(0x80000000u | static_cast<std::uint32_t>(which)));
    }

    // The long as the Basic heritage shows it (system colours are negative).
    constexpr std::int32_t value() const { return m_value; }
    constexpr bool isSystem() const { return (static_cast<std::uint32_t>(m_value) & 0xFFFFFF00u) == 0x80000000u; }
    // The colour to paint: system colours resolved with the classic desktop scheme.
    Rgb resolved() const;

    constexpr bool operator==(const Color&) const = default;

private:
    std::int32_t m_value { 0 };
};

namespace colors {
constexpr Color Black = Color::rgb(0, 0, 0);
constexpr Color White = Color::rgb(255, 255, 255);
constexpr Color ButtonFace = Color::system(SystemColor::ButtonFace);
constexpr Color ButtonText = Color::system(SystemColor::ButtonText);
constexpr Color WindowBackground = Color::system(SystemColor::Window);
constexpr Color WindowText = Color::system(SystemColor::WindowText);
constexpr Color ActiveCaption = Color::system(SystemColor::ActiveCaption);
constexpr Color CaptionText = Color::system(SystemColor::CaptionText);
}

}
