#include "ui/NineSlice.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kv::ui;

namespace {

const PixelRect kFirstCell { 0, 0, kSkinCellWidth, kSkinCellHeight };

}

TEST(NineSlice, StretchesTheCentreOfAnEightyByTwentyTwoButton)
{
    const auto copies = nineSlice(80, 22, kFirstCell);
    ASSERT_TRUE(copies.has_value());
    const SliceCopy& centre = (*copies)[8];
    EXPECT_EQ(centre.source, (PixelRect { 3, 3, 12, 15 }));
    EXPECT_EQ(centre.destination, (PixelRect { 3, 3, 74, 16 }));
    // Corners are copied at their own size into the button's corners.
    EXPECT_EQ((*copies)[0].destination, (PixelRect { 0, 0, 3, 3 }));
    EXPECT_EQ((*copies)[1].destination, (PixelRect { 77, 0, 3, 3 }));
    EXPECT_EQ((*copies)[2].destination, (PixelRect { 77, 19, 3, 3 }));
    EXPECT_EQ((*copies)[3].destination, (PixelRect { 0, 19, 3, 3 }));
    EXPECT_EQ((*copies)[2].source, (PixelRect { 15, 18, 3, 3 }));
}

// At any size the nine destinations cover the button exactly once, and the nine
// sources cover the cell exactly once.
TEST(NineSlice, TilesButtonAndCellWithoutGapsOrOverlaps)
{
    struct Size { int width, height; };
    const Size sizes[] = { { 6, 6 }, { 18, 21 }, { 80, 22 }, { 7, 300 }, { 250, 9 } };
    for (const Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        const auto copies = nineSlice(size.width, size.height, kFirstCell);
        ASSERT_TRUE(copies.has_value());
        std::vector<int> button(size.width * size.height, 0);
        std::vector<int> cell(kSkinCellWidth * kSkinCellHeight, 0);
        for (const SliceCopy& copy : *copies) {
            for (int y = 0; y < copy.destination.height; ++y)
                for (int x = 0; x < copy.destination.width; ++x)
                    ++button.at((copy.destination.y + y) * size.width + copy.destination.x + x);
            for (int y = 0; y < copy.source.height; ++y)
                for (int x = 0; x < copy.source.width; ++x)
                    ++cell.at((copy.source.y + y) * kSkinCellWidth + copy.source.x + x);
        }
        for (int count : button)
            ASSERT_EQ(count, 1);
        for (int count : cell)
            ASSERT_EQ(count, 1);
    }
}

TEST(NineSlice, SourcesLieInTheLooksCell)
{
    struct Case { SkinLook look; int cellsPerRow; PixelRect cell; };
    const Case cases[] = {
        { SkinLook::Normal, 5, { 0, 0, 18, 21 } },
        { SkinLook::Hovered, 5, { 54, 0, 18, 21 } },
        { SkinLook::Focused, 5, { 72, 0, 18, 21 } },
        { SkinLook::Disabled, 2, { 0, 21, 18, 21 } },
        { SkinLook::Focused, 2, { 0, 42, 18, 21 } },
        { SkinLook::Pressed, 1, { 0, 21, 18, 21 } },
    };
    for (const Case& c : cases) {
        const PixelRect cell = skinCell(c.look, c.cellsPerRow);
        EXPECT_EQ(cell, c.cell) << static_cast<int>(c.look) << " in rows of " << c.cellsPerRow;
        const auto copies = nineSlice(40, 30, cell);
        ASSERT_TRUE(copies.has_value());
        for (const SliceCopy& copy : *copies) {
            EXPECT_GE(copy.source.x, cell.x);
            EXPECT_GE(copy.source.y, cell.y);
            EXPECT_LE(copy.source.x + copy.source.width, cell.x + cell.width);
            EXPECT_LE(copy.source.y + copy.source.height, cell.y + cell.height);
        }
    }
}

TEST(NineSlice, ButtonTooSmallForTheBordersDrawsNothing)
{
    EXPECT_FALSE(nineSlice(5, 22, kFirstCell).has_value());
    EXPECT_FALSE(nineSlice(80, 5, kFirstCell).has_value());
    EXPECT_FALSE(nineSlice(0, 0, kFirstCell).has_value());
    EXPECT_FALSE(nineSlice(-10, 22, kFirstCell).has_value());
}
