#include "session/MainWindowLayout.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::session;

namespace {

MainWindowGeometry designed()
{
    MainWindowGeometry g;
    g.titleBar = { 135, 135, 0, 390 };
    g.scorePanel = { 0, 180, 2985, 300 };
    g.clockPanel = { 0, 180, 2220, 300 };
    g.mainPanel = { 135, 570, 0, 0 };
    g.sizeGrip = { 0, 0, 195, 195 };
    g.frame = { 120, 405, 0, 0 };
    g.print = g.help = { 0, 45, 900, 330 };
    g.textSizeLabel = { 0, 90, 780, 255 };
    g.textSize = { 0, 45, 255, 330 };
    g.prompt = { 120, 0, 0, 285 };
    g.explanation = { 0, 0, 1200, 345 };
    g.showAnswers = { 0, 0, 1300, 345 };
    g.back = g.next = { 0, 0, 1050, 345 };
    g.end = { 0, 0, 900, 345 };
    g.scrollBar = { 0, 0, 255, 0 };
    return g;
}

}

TEST(MainWindowLayout, ControlsFollowTheWindowWithoutOverlapping)
{
    struct Case {
        int width, height;
        bool print;
    };
    for (const Case& c : { Case { 9600, 7200, true }, Case { 9600, 7200, false }, Case { 15375, 11535, true },
                           Case { 8500, 3750, false } }) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        MainWindowGeometry g = designed();
        MainWindowLayout::anchor(g, c.width, c.height, c.print);
        // Everything stays inside the window.
        EXPECT_EQ(g.titleBar.right(), c.width - 135);
        EXPECT_EQ(g.mainPanel.bottom(), c.height - 120);
        EXPECT_EQ(g.scorePanel.right(), g.titleBar.right() - 45);
        EXPECT_EQ(g.clockPanel.right(), g.scorePanel.left - 60);
        // The top row ends at the frame's right edge, in the order text size, label, Help, Print.
        const ui::Rect& last = c.print ? g.print : g.help;
        EXPECT_EQ(last.right(), g.frame.right());
        if (c.print) {
            EXPECT_EQ(g.help.right(), g.print.left - 30);
        }
        EXPECT_LT(g.textSizeLabel.right(), g.help.left);
        EXPECT_LT(g.textSize.right(), g.textSizeLabel.left);
        // The bottom row: the prompt, then the buttons, End at the frame's right edge, on one line below the frame.
        EXPECT_EQ(g.end.right(), g.frame.right());
        const ui::Rect* row[] = { &g.prompt, &g.explanation, &g.showAnswers, &g.back, &g.next, &g.end };
        for (int i = 1; i < 6; ++i) {
            EXPECT_LT(row[i - 1]->right(), row[i]->left) << i;
            EXPECT_EQ(row[i]->top, g.prompt.top);
        }
        EXPECT_GE(g.prompt.top, g.frame.bottom());
        EXPECT_LE(g.end.bottom(), g.mainPanel.height);
        // The canvas fills the frame's width and the scroll bar stands at its right edge.
        EXPECT_EQ(g.canvas.width, g.frame.width);
        EXPECT_EQ(g.scrollBar.right(), g.frame.width);
        EXPECT_EQ(g.scrollBar.height, g.frame.height - 30);
        EXPECT_EQ(g.sizeGrip.left, c.width - 210);
        EXPECT_EQ(g.sizeGrip.top, c.height - 195);
    }
}

TEST(MainWindowLayout, SizeGripKeepsTheWindowWithinItsRange)
{
    const ui::Rect grip { 9390, 7005, 195, 195 };
    const ui::Size now { 9600, 7200 };
    struct Case {
        int x, y;
        ui::Size expected;
    };
    const Case cases[] = {
        { 100, 100, { 9390 + 195 + 15 + 100, 7005 + 195 + 15 + 100 } },
        { -5850, -3465, { 3750, 3750 } },           // exactly the smallest
        { -5851, -3466, now },                      // below it: unchanged
        { 5775, 4320, { 15375, 11535 } },           // exactly the largest
        { 5776, 100, { 9600, 7315 } },              // too wide: only the height follows
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainWindowLayout::gripSize(grip, c.x, c.y, now), c.expected) << c.x << "," << c.y;
}
