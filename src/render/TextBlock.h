#pragma once

// The word-wrapping text block: prints a text between a left and a right
// margin, breaking lines at the last space that fits. The printed page and the
// question canvas share it.
//
// Line ends: CR LF, CR or LF each start a new line at the left margin. A text
// that holds a line end gets no line end after its last character (callers end
// their texts with CR LF where they want one); a text without one is printed
// and its line ended. A wrapped line keeps its space at the end and is
// followed by a line end; a single word wider than the room is broken where
// the room ends (at least one character a line, so wrapping always ends).

#include "ui/PrintJob.h"
#include "ui/Surface.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::render {

// One printed piece of a text block: `text` from the left margin, then a line
// end when `lineEnd` is set.
struct TextBlockLine {
    std::string text;
    bool lineEnd { false };
    bool operator==(const TextBlockLine&) const = default;
};

// The pieces `text` is printed as when `measure` gives a text's width (of its
// widest line) and `room` is the width between the margins.
std::vector<TextBlockLine> WrapTextBlock(std::string_view text, int room,
                                         const std::function<int(std::string_view)>& measure);

// Prints `text` wrapped between `leftMargin` and `pageWidth - rightMargin` in
// the surface's current font, starting at the current y.
void PrintWrappedText(ui::Surface& surface, std::string_view text, int leftMargin, int rightMargin, int pageWidth);

// The height PrintWrappedText would take, in the surface's current font.
int WrappedTextHeight(const ui::Surface& surface, std::string_view text, int leftMargin, int rightMargin, int pageWidth);

// PrintTextBlock: the printed text block. Zero or empty arguments take the
// defaults: margins 1000, font "Arial", size 10. A `top` of 0 continues at the
// current y. Nothing is printed above y 500 (the page's top margin).
// The start of a printed text block: zero or empty arguments take the
// defaults (margins 1000, Arial 10), a non-zero `top` moves the pen there,
// the pen never starts above the page's top margin (500), the font is set
// and the pen goes to the left margin. Gives the margins in use.
struct TextBlockMargins {
    int left;
    int right;
};
TextBlockMargins BeginTextBlock(ui::Surface& surface, int leftMargin, int rightMargin, std::string_view fontName,
                                double fontSize, bool bold, int top);

void PrintTextBlock(ui::Surface& surface, int pageWidth, std::string_view text, int leftMargin, int rightMargin,
                    std::string_view fontName, double fontSize, bool bold, int top);
void PrintTextBlock(ui::PrintJob& printer, std::string_view text, int leftMargin, int rightMargin,
                    std::string_view fontName, double fontSize, bool bold, int top);

}
