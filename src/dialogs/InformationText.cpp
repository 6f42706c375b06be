#include "dialogs/InformationText.h"

#include "base/Vb.h"
#include "ui/Font.h"
#include "ui/TextMetrics.h"

#include <vector>

namespace kv::dialogs {

namespace {

constexpr std::string_view kAddressStarts[] = { "http://", "file:///" };

bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

// Length of the address starting at `at`, 0 when none starts there.
std::size_t addressLength(std::string_view text, std::size_t at)
{
    for (std::string_view start : kAddressStarts) {
        if (base::startsWithNoCase(text.substr(at), start)) {
            std::size_t end = at;
            while (end < text.size() && text[end] != ' ' && !isLineBreak(text[end]))
                ++end;
            return end - at;
        }
    }
    return 0;
}

// The paragraphs of a text: split at CR LF, CR or LF.
std::vector<std::string_view> paragraphsOf(std::string_view text)
{
    std::vector<std::string_view> paragraphs;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isLineBreak(text[i])) {
            paragraphs.push_back(text.substr(start, i - start));
            if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    return paragraphs;
}

int wrappedLines(std::string_view paragraph, const ui::Font& font, const ui::TextMetrics& metrics, int width)
{
    int lines = 1;
    std::string line;
    std::size_t i = 0;
    while (i < paragraph.size()) {
        // The next word with the spaces before it.
        std::size_t wordEnd = i;
        while (wordEnd < paragraph.size() && paragraph[wordEnd] == ' ')
            ++wordEnd;
        while (wordEnd < paragraph.size() && paragraph[wordEnd] != ' ')
            ++wordEnd;
        std::string_view word = paragraph.substr(i, wordEnd - i);
        std::string candidate = line + std::string(word);
        if (line.empty() || metrics.textWidth(font, candidate) <= width) {
            line = std::move(candidate);
        } else {
            ++lines;
            line = base::trimLeftSpaces(word);
        }
        // A word wider than the box is broken where it reaches the edge.
        while (line.size() > 1 && metrics.textWidth(font, line) > width) {
            std::size_t fits = 1;
            while (fits + 1 < line.size() && metrics.textWidth(font, std::string_view(line).substr(0, fits + 1)) <= width)
                ++fits;
            line.erase(0, fits);
            ++lines;
        }
        i = wordEnd;
    }
    return lines;
}

}

bool InformationText::showsAsHtml(std::string_view text)
{
    return base::findNoCase(text, "[link]") != std::string_view::npos
        || base::findNoCase(text, "http://") != std::string_view::npos;
}

std::string InformationText::htmlDocument(std::string_view text)
{
    std::string body;
    bool inTag = false;
    for (std::size_t i = 0; i < text.size();) {
        char c = text[i];
        if (inTag) {
            // Quotes inside the author's tags become double quotes, which the
            // label reads; apostrophes in the text itself stay as written.
            body += c == '\'' ? '"' : c;
            inTag = c != '>';
            ++i;
            continue;
        }
        if (std::size_t length = addressLength(text, i)) {
            std::string address(text.substr(i, length));
            body += "<a href=\"" + address + "\">" + address + "</a>";
            i += length;
            continue;
        }
        if (c == '\r' || c == '\n') {
            body += "<br>";
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        inTag = c == '<';
        body += c;
        ++i;
    }
    return "<html><body>" + body + "</body></html>";
}

int InformationText::wrappedLineCount(std::string_view text, const ui::Font& font, const ui::TextMetrics& metrics,
                                      int boxWidth)
{
    int lines = 0;
    for (std::string_view paragraph : paragraphsOf(text))
        lines += wrappedLines(paragraph, font, metrics, boxWidth);
    return lines;
}

bool InformationText::needsScrolling(std::string_view text, const ui::Font& font, const ui::TextMetrics& metrics,
                                     int boxWidth, int boxHeight)
{
    return wrappedLineCount(text, font, metrics, boxWidth) * metrics.lineHeight(font) > boxHeight;
}

}
