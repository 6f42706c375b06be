#pragma once

// The skinned button's own artwork (assets/skins/button.png), built into the
// program so a button never depends on a file beside it.

#include <string_view>

namespace kv::ui {

// The five looks side by side, one row of 18 x 21-pixel cells.
constexpr int kButtonSkinCellsPerRow = 5;

// The PNG file's bytes.
std::string_view buttonSkinPng();

}
