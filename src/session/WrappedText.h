#pragma once

// Word-wrapped text on a drawing surface, as the question canvas and printed
// pages print a block of text: each line of the text (CR LF, CR or LF end a
// line) is broken before the last word that would pass the right margin and
// every piece starts at the left margin. A word longer than the room is
// broken where it no longer fits. Afterwards the pen stands at the start of
// the line below the text.

#include "ui/Surface.h"

#include <string_view>

namespace kv::session {

// Prints `text` between `left` and `pageWidth - right` (twips) from the pen's y.
void printWrapped(ui::Surface& surface, std::string_view text, int left, int right, int pageWidth);

}
