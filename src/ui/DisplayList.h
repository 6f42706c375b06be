#pragma once

// A retained list of drawing operations in twips: what a picture box shows
// (redrawn by the backend on paint) or what a printed page holds.

#include "ui/Color.h"
#include "ui/Font.h"
#include "ui/Geometry.h"
#include "ui/Picture.h"

#include <string>
#include <vector>

namespace kv::ui {

struct DisplayItem {
    enum class Kind { Text, Line, Rect, FillRect, Image };
    Kind kind { Kind::Text };
    Rect rect;            // Text: left/top of the text, width/height measured; Line: from (left, top) to (right(), bottom())
    Color color;          // text, line or fill colour
    int lineWidth { 1 };  // pixels, for Line and Rect
    Font font;            // Text
    std::string text;     // Text (one line, no line ends)
    Picture picture;      // Image, drawn into rect (scaled to it)
};

class DisplayList {
public:
    void add(DisplayItem item) { m_items.push_back(std::move(item)); }
    void clear() { m_items.clear(); }
    const std::vector<DisplayItem>& items() const { return m_items; }
    bool empty() const { return m_items.empty(); }
    // Every text item's text, joined with "\n" in drawing order (for tests and the driver).
    std::string allText() const;

private:
    std::vector<DisplayItem> m_items;
};

}
