#pragma once

// The maths markup renderer: draws an equation text ("x sub 2 + y super 2",
// "1 over 2", "pi r sup 2", "\\12 alpha") onto a surface, the question canvas
// or a printed page. Tokens and their classes: MathMarkupTokens.h.
//
// Layout, token by token, in the surface's units (twips):
// - the pen starts at (x, y); x is the equation's left margin, and every line
//   (after "crlf" or a line break inside a token) starts there again;
// - tokens after the first get a space before them, except special signs,
//   size tokens and what sub, super and over consume;
// - Symbol characters are drawn at 14 points at least, raised so that they
//   stand on the baseline of the smaller text;
// - a subscript goes 0.5 x the height of "0" down, a superscript 0.3 x up,
//   both 4 points smaller but not below 7 points (text of 7 points or less
//   keeps its own size in a script);
// - a fraction centres numerator and denominator over the wider one's width
//   around the middle line y + h / 2 (h the height of "0") with a bar of line
//   width 2 for "over", none for "over-noline"; the pen then stands a space's
//   width behind it, so that what follows does not touch the bar;
// - "\\NN" sets the size NN; a size token without a number ("\\8") or with a
//   size below 1 point is ignored.
// The renderer keeps no state between calls.

#include "ui/Geometry.h"
#include "ui/Surface.h"

#include <string_view>

namespace kv::render {

struct EquationExtent {
    ui::Rect bounds;  // what is (or would be) drawn; at (x, y) with no size when nothing is
    ui::Point end;    // the pen afterwards
};

// Draws `equation` (the marker already removed) starting at (x, y). Afterwards
// the pen stands behind the last token and the font is what the last token
// left (callers set their own size again). With `draw` false nothing is drawn
// but the pen and font move as if it were.
EquationExtent DrawEquation(ui::Surface& surface, std::string_view equation, double x, double y, bool draw = true);

// Where DrawEquation would draw, leaving the surface's pen, font, colour and
// line width as they were.
EquationExtent MeasureEquation(ui::Surface& surface, std::string_view equation, double x, double y);

}
