#pragma once

// Where the main window's controls go for a window size: the title bar and
// its two panels along the top, the main panel and the question frame below,
// the row of Help, Print and the text-size control above the frame, the
// prompt and the navigation buttons along the bottom, and the size grip in
// the corner. Sizes of the controls stay as they are; positions (and the
// widths and heights that follow the window) are computed here.

#include "ui/Geometry.h"

namespace kv::session {

struct MainWindowGeometry {
    // On the window.
    ui::Rect titleBar, scorePanel, clockPanel, mainPanel, sizeGrip;
    // On the main panel.
    ui::Rect frame, print, help, textSizeLabel, textSize, prompt;
    ui::Rect explanation, end, back, next, showAnswers;
    // In the frame.
    ui::Rect canvas, scrollBar;
};

class MainWindowLayout {
public:
    static constexpr int kMinimumWidth = 3750;
    static constexpr int kMaximumWidth = 15375;
    static constexpr int kMinimumHeight = 3750;
    static constexpr int kMaximumHeight = 11535;

    // Re-anchors `g` to a window of `width` x `height`; Help takes Print's place when Print is hidden.
    static void anchor(MainWindowGeometry& g, int width, int height, bool printVisible);

    // The window size a drag of the size grip asks for: the pointer at (x, y)
    // inside the grip. A dimension outside its range keeps `current`.
    static ui::Size gripSize(const ui::Rect& grip, int x, int y, ui::Size current);
};

}
