#include "ui/NineSlice.h"

namespace kv::ui {

PixelRect skinCell(SkinLook look, int cellsPerRow)
{
    const int index = static_cast<int>(look);
    const int perRow = cellsPerRow > 0 ? cellsPerRow : 1;
    return { (index % perRow) * kSkinCellWidth, (index / perRow) * kSkinCellHeight, kSkinCellWidth, kSkinCellHeight };
}

std::optional<std::array<SliceCopy, 9>> nineSlice(int width, int height, PixelRect cell)
{
    constexpr int b = kSkinBorder;
    if (width < 2 * b || height < 2 * b || cell.width < 2 * b || cell.height < 2 * b)
        return std::nullopt;

    const int w = width;
    const int h = height;
    const int cw = cell.width;
    const int ch = cell.height;
    // Source offsets are relative to the cell; the cell's origin is added below.
    std::array<SliceCopy, 9> copies { {
        { { 0, 0, b, b }, { 0, 0, b, b } },                                   // top-left corner
        { { cw - b, 0, b, b }, { w - b, 0, b, b } },                          // top-right corner
        { { cw - b, ch - b, b, b }, { w - b, h - b, b, b } },                 // bottom-right corner
        { { 0, ch - b, b, b }, { 0, h - b, b, b } },                          // bottom-left corner
        { { b, 0, cw - 2 * b, b }, { b, 0, w - 2 * b, b } },                  // top edge
        { { cw - b, b, b, ch - 2 * b }, { w - b, b, b, h - 2 * b } },         // right edge
        { { 0, b, b, ch - 2 * b }, { 0, b, b, h - 2 * b } },                  // left edge
        { { b, ch - b, cw - 2 * b, b }, { b, h - b, w - 2 * b, b } },         // bottom edge
        { { b, b, cw - 2 * b, ch - 2 * b }, { b, b, w - 2 * b, h - 2 * b } }, // centre
    } };
    for (SliceCopy& copy : copies) {
        copy.source.x += cell.x;
        copy.source.y += cell.y;
    }
    return copies;
}

}
