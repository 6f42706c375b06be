#pragma once

// Nine-slice drawing of the skinned button's looks. The skin is one picture of
// cells, one cell per look, each 18 x 21 pixels with a 3-pixel border. Drawing a
// look copies the cell's four corners unscaled, stretches its four edges along
// one axis and its centre along both, so the border keeps its width at any size.

#include <array>
#include <optional>

namespace kv::ui {

struct PixelRect {
    int x { 0 };
    int y { 0 };
    int width { 0 };
    int height { 0 };

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// One copy of the nine: `source` inside the skin picture, `destination` on the button.
struct SliceCopy {
    PixelRect source;
    PixelRect destination;
};

// The looks, numbered as the skin's cells.
enum class SkinLook {
    Normal = 0,
    Pressed = 1,
    Disabled = 2,
    Hovered = 3,
    Focused = 4,  // also the look of the default button
};

constexpr int kSkinCellWidth = 18;
constexpr int kSkinCellHeight = 21;
constexpr int kSkinBorder = 3;
constexpr int kSkinLookCount = 5;

// Where a look's cell lies in a skin picture that holds `cellsPerRow` cells per row.
PixelRect skinCell(SkinLook look, int cellsPerRow);

// The nine copies that draw `cell` onto a button of `width` x `height` pixels:
// corners, then the top, right, left and bottom edges, then the centre.
// Nothing (std::nullopt) when the button is too small for the two borders;
// the button then shows its caption only.
std::optional<std::array<SliceCopy, 9>> nineSlice(int width, int height, PixelRect cell);

}
