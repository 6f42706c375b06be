#pragma once

// The pieces of window chrome the borderless windows of the client share:
// the drawn title bar that drags the window, the four 3D edge strips
// lbl3D(0..3) with the 3D mode's border colour, the refusal of the close
// box, and the placement from the window position table.

#include "dialogs/DialogSettings.h"
#include "dialogs/WindowPositions.h"
#include "ui/Geometry.h"

#include <array>
#include <span>
#include <string_view>

namespace kv::ui {
class Form;
class Label;
}

namespace kv::dialogs {

// lbl3D(0..3): the right, left, bottom and top edge, each 30 twips thick.
using EdgeStrips = std::array<ui::Label*, 4>;

// The title bar: `bar` (the caption colour, with a single border when
// `framed`) under the bold caption-coloured transparent `title`; a left
// press on either starts moving the window.
void setUpTitleBar(ui::Form& form, ui::Label& bar, const ui::Rect& barArea, ui::Label& title,
                   const ui::Rect& titleArea, bool framed = true);

// The close mark "x" on the title bar at `area`: bold Tahoma, white on the
// bar, yellow while the pointer is over it (moving over the bar or the
// window's own background turns it white again).
void setUpCloseMark(ui::Form& form, ui::Label& mark, const ui::Rect& area, ui::Label& titleBar);

// Places the strips along the edges of a window of `width` x `height`, right
// and bottom dark, left and top light, all hidden until the 3D mode shows them.
void setUpEdgeStrips(const EdgeStrips& strips, int width, int height);
// Keeps the strips on the edges of an inner area that has changed size.
void fitEdgeStrips(const EdgeStrips& strips, int innerWidth, int innerHeight);
// In 3D mode: shows `strips` and gives `form` the shared border colour.
void applyThreeD(ui::Form& form, const DialogSettings& settings, std::span<ui::Label* const> strips = {});

// For onQueryUnload of a window without a close box: the user's close
// (unloadMode 1) is refused, the program's own Unload passes.
void refuseCloseBox(bool& cancel, int unloadMode);
// For onQueryUnload of a window without a close box that the window manager
// can still close: the user's close presses the window's Cancel button, or its
// only button (OK) when it has one; a window with a choice of buttons and no
// Cancel stays open. The program's own Unload passes.
void closeAsCancel(ui::Form& form, bool& cancel, int unloadMode);

// When a stored position places a window instead of centring it.
enum class StoredPlacement {
    AnyStored,       // a stored left or top, even 0 (the message box, the text windows)
    NotBothZero,     // a stored left and top that are not both 0 (selectq, reviewq)
    NonZeroOnly,     // only non-zero values count, sizes too (the score report)
};

// Sizes and places `form` from the row of `family` in `positions`: a stored
// width or height replaces the window's own; a stored position (as `rule`
// reads it) places the window, otherwise it is centred on the screen.
void placeWindow(ui::Form& form, const WindowPositions& positions, std::string_view family,
                 StoredPlacement rule = StoredPlacement::AnyStored);

}
