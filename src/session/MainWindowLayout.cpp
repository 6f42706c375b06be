#include "session/MainWindowLayout.h"

#include <initializer_list>

namespace kv::session {

namespace {

// Puts `r` with its right edge `gap` twips left of `left`.
void leftOf(ui::Rect& r, const ui::Rect& other, int gap)
{
    r.left = other.left - gap - r.width;
}

}

void MainWindowLayout::anchor(MainWindowGeometry& g, int width, int height, bool printVisible)
{
    g.titleBar.width = width - 270;
    g.scorePanel.left = g.titleBar.right() - 45 - g.scorePanel.width;
    leftOf(g.clockPanel, g.scorePanel, 60);
    g.mainPanel.width = g.titleBar.width;
    g.mainPanel.height = height - 690;
    g.frame.width = g.mainPanel.width - 255;
    g.frame.height = g.mainPanel.height - 825;

    ui::Rect& rightmost = printVisible ? g.print : g.help;
    rightmost.left = g.frame.right() - rightmost.width;
    if (printVisible)
        leftOf(g.help, g.print, 30);
    leftOf(g.textSizeLabel, g.help, 120);
    leftOf(g.textSize, g.textSizeLabel, 60);

    g.canvas.width = g.frame.width;
    g.scrollBar.left = g.frame.width - g.scrollBar.width;
    g.scrollBar.height = g.frame.height - 30;

    g.prompt.top = g.mainPanel.height - 400;
    for (ui::Rect* button : { &g.explanation, &g.end, &g.back, &g.next, &g.showAnswers })
        button->top = g.prompt.top;
    g.end.left = g.frame.right() - g.end.width;
    leftOf(g.next, g.end, 360);
    leftOf(g.back, g.next, 90);
    leftOf(g.showAnswers, g.back, 90);
    leftOf(g.explanation, g.showAnswers, 90);
    g.prompt.width = g.explanation.left - 60 - g.prompt.left;

    g.sizeGrip.left = width - 210;
    g.sizeGrip.top = height - 195;
}

ui::Size MainWindowLayout::gripSize(const ui::Rect& grip, int x, int y, ui::Size current)
{
    ui::Size size = current;
    const int width = x + grip.width + grip.left + 15;
    const int height = y + grip.height + grip.top + 15;
    if (width >= kMinimumWidth && width <= kMaximumWidth)
        size.width = width;
    if (height >= kMinimumHeight && height <= kMaximumHeight)
        size.height = height;
    return size;
}

}
