#include "ui/Surface.h"

#include "base/LineEnd.h"

#include <string>
#include <vector>

namespace kv::ui {

namespace {

std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

}

void Surface::print(std::string_view text, bool newLine)
{
    if (!newLine && base::findLineEnd(text) == std::string_view::npos) {
        // One line, the pen staying after it: as below, without splitting.
        if (!text.empty())
            drawText(m_currentX, m_currentY, text);
        m_currentX += textWidth(text);
        return;
    }
    auto lines = splitLines(text);
    int lineHeight = textHeight("");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].empty())
            drawText(m_currentX, m_currentY, lines[i]);
        bool last = i + 1 == lines.size();
        if (!last || newLine) {
            m_currentX = 0;
            m_currentY += lineHeight;
        } else {
            m_currentX += textWidth(lines[i]);
        }
    }
}

void Surface::wordWidths(std::string_view text, std::vector<TextMetrics::WordWidth>& widths) const
{
    TextMetrics::measureWordByWord(text, widths, [this](std::string_view piece) { return textWidth(piece); });
}

void Surface::line(int x1, int y1, int x2, int y2, Color color)
{
    drawLine(x1, y1, x2, y2, color, m_drawWidth);
    m_currentX = x2;
    m_currentY = y2;
}

void Surface::box(const Rect& rect, Color color, bool filled)
{
    if (filled)
        drawFilledRect(rect, color);
    else
        drawRect(rect, color, m_drawWidth);
    m_currentX = rect.right();
    m_currentY = rect.bottom();
}

void Surface::image(const Picture& picture, Rect rect)
{
    if (rect.width <= 0)
        rect.width = picture.widthTwips();
    if (rect.height <= 0)
        rect.height = picture.heightTwips();
    drawImage(picture, rect);
}

void Surface::clear()
{
    clearAll();
    m_currentX = 0;
    m_currentY = 0;
}

}
