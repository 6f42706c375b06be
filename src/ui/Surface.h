#pragma once

// Where text and lines are drawn and measured: a picture box, a printed page,
// the invisible measuring page. Holds the pen as the Basic heritage does
// (CurrentX, CurrentY, font, colour, line width) and moves it like Print.
// Coordinates are twips from the surface's top left.

#include "ui/Color.h"
#include "ui/Font.h"
#include "ui/Geometry.h"
#include "ui/Picture.h"
#include "ui/TextMetrics.h"

#include <string_view>

namespace kv::ui {

class Surface {
public:
    virtual ~Surface() = default;

    int currentX() const { return m_currentX; }
    int currentY() const { return m_currentY; }
    void setCurrentX(int x) { m_currentX = x; }
    void setCurrentY(int y) { m_currentY = y; }
    const Font& font() const { return m_font; }
    void setFont(const Font& font) { m_font = font; }
    Color foreColor() const { return m_foreColor; }
    void setForeColor(Color color) { m_foreColor = color; }
    int drawWidth() const { return m_drawWidth; }  // screen pixels, or dots of a printer
    void setDrawWidth(int pixels) { m_drawWidth = pixels < 1 ? 1 : pixels; }

    // Measuring in the current font.
    virtual int textWidth(std::string_view text) const = 0;
    virtual int textHeight(std::string_view text) const = 0;
    // The widths of the blank-separated words of `text`, alone and after a
    // blank, as textWidth gives them (see TextMetrics::wordWidths).
    virtual void wordWidths(std::string_view text, std::vector<TextMetrics::WordWidth>& widths) const;

    // Print: draws `text` at the pen, line by line (CR LF, CR or LF end a line).
    // With `newLine` the pen then goes to the start of the next line (x = 0,
    // y + one line); without it (Print text;) it stays right after the text.
    // An empty text with `newLine` only moves the pen down one line.
    void print(std::string_view text, bool newLine = true);
    // A line from (x1, y1) to (x2, y2) in `color`, pen width drawWidth; the pen ends at (x2, y2).
    void line(int x1, int y1, int x2, int y2, Color color);
    // Line (x1, y1)-(x2, y2), , B / BF.
    void box(const Rect& rect, Color color, bool filled);
    void fillRect(const Rect& rect, Color color) { drawFilledRect(rect, color); }
    // A picture drawn into `rect`; an empty width/height takes the picture's own size.
    void image(const Picture& picture, Rect rect);
    // Cls: everything drawn is dropped; the pen goes to (0, 0).
    void clear();

protected:
    // Primitive operations of a concrete surface. Text is one line.
    virtual void drawText(int x, int y, std::string_view text) = 0;
    virtual void drawLine(int x1, int y1, int x2, int y2, Color color, int widthPixels) = 0;
    virtual void drawRect(const Rect& rect, Color color, int widthPixels) = 0;
    virtual void drawFilledRect(const Rect& rect, Color color) = 0;
    virtual void drawImage(const Picture& picture, const Rect& rect) = 0;
    virtual void clearAll() = 0;

private:
    int m_currentX { 0 };
    int m_currentY { 0 };
    Font m_font;
    Color m_foreColor { colors::Black };
    int m_drawWidth { 1 };
};

}
