#pragma once

// The few glyphs of the Marlett symbol font that windows use, drawn as
// shapes: no such font is installed, and a stand-in face would show the
// letter itself. "n" is the round marker (the hot spot's mark), "o" the
// size grip of a window's bottom right corner.

#include <QColor>
#include <QRect>

#include <string_view>

class QPainter;

namespace kv::ui::qt {

class MarlettGlyph {
public:
    // Whether `face` names the Marlett font.
    static bool isMarlett(std::string_view face);
    // Draws `text` (its first character) into `area` in `colour`; false for a
    // character this class does not know, which is then left undrawn.
    static bool draw(QPainter& painter, const QRect& area, std::string_view text, const QColor& colour);
};

}
