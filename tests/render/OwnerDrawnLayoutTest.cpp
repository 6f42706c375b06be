#include "render/FramedPanelLayout.h"
#include "render/ProgressBarLayout.h"

#include <gtest/gtest.h>

using namespace kv::render;

TEST(ProgressBarLayout, BarWidthIsValueOverMaxOfTheFullBar)
{
    struct Case { double value; int max; int width; };
    const Case cases[] = {
        { 25, 100, 600 },
        { 0, 100, 0 },
        { 50, 100, 1200 },
        { 100, 100, 2400 },
        { 1, 7, 343 },      // 342.86 rounds to a whole twip
        { 3, 8, 900 },
        { 150, 100, 2400 }, // never beyond the frame
        { -5, 100, 0 },
        { 10, 0, 0 },       // no range: no bar rather than a division by zero
        { 10, -20, 0 },
    };
    for (const Case& c : cases) {
        ProgressBarLayout bar;
        bar.setMax(c.max);
        bar.setValue(c.value);
        EXPECT_EQ(bar.barWidth(), c.width) << c.value << " of " << c.max;
        EXPECT_EQ(bar.bar().left, 30);
        EXPECT_EQ(bar.bar().width, c.width);
        EXPECT_EQ(bar.endMark().left, 30 + c.width);
        EXPECT_LE(bar.endMark().left + bar.endMark().width, bar.frame().width);
    }
}

TEST(ProgressBarLayout, MinTakesNoPartAndTheSizeIsFixed)
{
    ProgressBarLayout bar;
    EXPECT_EQ(bar.barWidth(), 1200);  // the default Value 50 of Max 100
    bar.setMin(50);
    bar.setValue(25);
    EXPECT_EQ(bar.barWidth(), 600);
    EXPECT_EQ(bar.frame(), (TwipsRect { 0, 0, 2460, 165 }));
}

TEST(FramedPanelLayout, BackgroundIsInsetByFifteenTwips)
{
    struct Case { int width, height; TwipsRect background; };
    const Case cases[] = {
        { 3000, 1500, { 15, 15, 2970, 1470 } },
        { 30, 30, { 15, 15, 0, 0 } },
        { 20, 400, { 15, 15, 0, 370 } },
    };
    for (const Case& c : cases) {
        FramedPanelLayout panel;
        panel.resize(c.width, c.height);
        EXPECT_EQ(panel.border(), (TwipsRect { 0, 0, c.width, c.height }));
        EXPECT_EQ(panel.background(), c.background) << c.width << " x " << c.height;
    }
    FramedPanelLayout panel;
    EXPECT_EQ(panel.backColour(), (RgbColour { 200, 247, 249 }));
}
