#pragma once

// Input events as the forms runtime delivers them: mouse positions in twips
// relative to the control, key codes and shift masks of the Basic heritage.

namespace kv::ui {

enum class MouseButton : int { None = 0, Left = 1, Right = 2, Middle = 4 };

// Shift mask bits (vbShiftMask, vbCtrlMask, vbAltMask).
constexpr int kShiftMask = 1;
constexpr int kCtrlMask = 2;
constexpr int kAltMask = 4;

// Key codes (vbKey...). Letters and digits use their upper-case character code.
namespace keys {
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Menu = 18;  // Alt
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Delete = 46;
constexpr int F1 = 112;
}

enum class MouseAction { Down, Up, Move };

struct MouseEvent {
    MouseButton button { MouseButton::Left };
    int shift { 0 };
    int x { 0 };  // twips from the control's left edge
    int y { 0 };
};

// KeyDown / KeyUp: a handler may set keyCode to 0 to swallow the key.
struct KeyEvent {
    int keyCode { 0 };
    int shift { 0 };
};

// MousePointer values; Hand is this system's addition for links (drawn by the backend).
enum class MousePointer : int {
    Default = 0, Arrow = 1, Cross = 2, IBeam = 3, Icon = 4, Size = 5, SizeNESW = 6, SizeNS = 7,
    SizeNWSE = 8, SizeWE = 9, UpArrow = 10, Hourglass = 11, NoDrop = 12, ArrowHourglass = 13,
    ArrowQuestion = 14, SizeAll = 15, Hand = 98, Custom = 99,
};

}
