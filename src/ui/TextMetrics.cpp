#include "ui/TextMetrics.h"

#include "base/LineEnd.h"

#include <string>

namespace kv::ui {

int TextMetrics::textHeight(const Font& font, std::string_view text) const
{
    // CR LF, CR and LF each start a line.
    int lines = 1;
    for (std::size_t at = base::findLineEnd(text); at != std::string_view::npos; at = base::findLineEnd(text, at)) {
        ++lines;
        at += text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
    }
    return lines * lineHeight(font);
}

int TextMetrics::wrappedHeight(const Font& font, std::string_view text, int width) const
{
    int lines = 0;
    std::size_t start = 0;
    for (;;) {
        // One paragraph: up to the next line end.
        std::size_t end = base::findLineEnd(text, start);
        const std::string_view paragraph = text.substr(start, end == std::string_view::npos ? end : end - start);
        ++lines;
        std::size_t lineStart = 0;
        std::size_t lastBreak = std::string_view::npos;
        for (std::size_t at = 0; at <= paragraph.size(); ++at) {
            if (at < paragraph.size() && paragraph[at] != ' ')
                continue;
            // The line so far with the word just ended: too wide, it breaks before the word.
            if (lastBreak != std::string_view::npos && lastBreak >= lineStart
                && textWidth(font, paragraph.substr(lineStart, at - lineStart)) > width) {
                ++lines;
                lineStart = lastBreak + 1;
            }
            lastBreak = at;
        }
        if (end == std::string_view::npos)
            break;
        if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines * lineHeight(font);
}

void TextMetrics::wordWidths(const Font& font, std::string_view text, std::vector<WordWidth>& widths) const
{
    measureWordByWord(text, widths, [&](std::string_view piece) { return textWidth(font, piece); });
}

void TextMetrics::measureWordByWord(std::string_view text, std::vector<WordWidth>& widths,
    const std::function<int(std::string_view)>& width)
{
    widths.clear();
    std::string spaced;
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = text.find(' ', start);
        const std::string_view word = text.substr(start, blank == std::string_view::npos ? blank : blank - start);
        spaced.assign(1, ' ');
        spaced += word;
        widths.push_back({ width(word), width(spaced) });
        if (blank == std::string_view::npos)
            break;
        start = blank + 1;
    }
}

}
