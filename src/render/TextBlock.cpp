#include "render/TextBlock.h"

#include "base/Vb.h"

#include <algorithm>

namespace kv::render {

namespace {

constexpr int kDefaultMargin = 1000;
constexpr const char* kDefaultFontName = "Arial";
constexpr double kDefaultFontSize = 10;
constexpr int kPageTopMargin = 500;

bool hasLineEnd(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Splits `text` at its line ends; the last piece gets `lineEndAfter`.
void appendPieces(std::vector<TextBlockLine>& out, std::string_view text, bool lineEndAfter)
{
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            out.push_back({ std::string(text.substr(start)), lineEndAfter });
            return;
        }
        out.push_back({ std::string(text.substr(start, end - start)), true });
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
}

// Length of the longest prefix of `text` whose width fits `room` (0 when not
// even the first character does). Widths only grow as a prefix grows, so the
// length is found by doubling, then halving: the prefixes measured are never
// much longer than the one that fits, however long the text is, which keeps
// the wrap of a long text linear in its length.
std::size_t fittingLength(std::string_view text, int room, const std::function<int(std::string_view)>& measure)
{
    std::size_t fits = 0;           // a length known to fit
    std::size_t tooLong = 0;        // a length known not to fit; 0 while none is known
    for (std::size_t probe = 1; tooLong == 0; probe *= 2) {
        const std::size_t length = std::min(probe, text.size());
        if (measure(text.substr(0, length)) > room)
            tooLong = length;
        else if ((fits = length) == text.size())
            return fits;
    }
    while (tooLong - fits > 1) {
        const std::size_t middle = fits + (tooLong - fits) / 2;
        if (measure(text.substr(0, middle)) > room)
            tooLong = middle;
        else
            fits = middle;
    }
    return fits;
}

// Where a line that does not fit is cut, given the longest prefix that fits:
// after the last space inside it, or, without one, at its end (at least one
// character, and never between a CR and its LF).
std::size_t wrapCut(std::string_view text, std::size_t fits)
{
    if (fits > 0) {
        const std::size_t space = text.substr(0, fits).rfind(' ');
        if (space != std::string_view::npos)
            return space + 1;
    }
    std::size_t cut = std::max<std::size_t>(fits, 1);
    if (text[cut - 1] == '\r' && cut < text.size() && text[cut] == '\n')
        ++cut;
    return cut;
}

void printPieces(ui::Surface& surface, const std::vector<TextBlockLine>& pieces, int leftMargin)
{
    for (const TextBlockLine& piece : pieces) {
        surface.setCurrentX(leftMargin);
        if (!piece.text.empty())
            surface.print(piece.text, false);
        if (piece.lineEnd) {
            surface.print("", true);
            surface.setCurrentX(leftMargin);
        }
    }
}

}

std::vector<TextBlockLine> WrapTextBlock(std::string_view text, int room,
                                         const std::function<int(std::string_view)>& measure)
{
    std::vector<TextBlockLine> pieces;
    std::string_view rest = text;
    do {
        const std::size_t fits = rest.empty() ? 0 : fittingLength(rest, room, measure);
        if (fits == rest.size()) {
            appendPieces(pieces, rest, !hasLineEnd(rest));
            break;
        }
        const std::size_t cut = wrapCut(rest, fits);
        appendPieces(pieces, rest.substr(0, cut), true);
        rest = rest.substr(cut);
    } while (!rest.empty());
    return pieces;
}

void PrintWrappedText(ui::Surface& surface, std::string_view text, int leftMargin, int rightMargin, int pageWidth)
{
    const int room = pageWidth - leftMargin - rightMargin;
    const auto pieces = WrapTextBlock(text, room, [&](std::string_view part) { return surface.textWidth(part); });
    printPieces(surface, pieces, leftMargin);
}

int WrappedTextHeight(const ui::Surface& surface, std::string_view text, int leftMargin, int rightMargin, int pageWidth)
{
    const int room = pageWidth - leftMargin - rightMargin;
    const auto pieces = WrapTextBlock(text, room, [&](std::string_view part) { return surface.textWidth(part); });
    int lineEnds = 0;
    for (const TextBlockLine& piece : pieces)
        lineEnds += piece.lineEnd ? 1 : 0;
    return lineEnds * surface.textHeight("");
}

TextBlockMargins BeginTextBlock(ui::Surface& surface, int leftMargin, int rightMargin, std::string_view fontName,
                                double fontSize, bool bold, int top)
{
    if (leftMargin == 0)
        leftMargin = kDefaultMargin;
    if (rightMargin == 0)
        rightMargin = kDefaultMargin;
    std::string name = base::trimSpaces(fontName);
    if (name.empty())
        name = kDefaultFontName;
    if (!(fontSize > 0))
        fontSize = kDefaultFontSize;

    if (top != 0)
        surface.setCurrentY(top);
    if (surface.currentY() < kPageTopMargin)
        surface.setCurrentY(kPageTopMargin);

    ui::Font font = surface.font();
    font.size = fontSize;
    font.name = name;
    font.bold = bold;
    surface.setFont(font);
    surface.setCurrentX(leftMargin);
    return { leftMargin, rightMargin };
}

void PrintTextBlock(ui::Surface& surface, int pageWidth, std::string_view text, int leftMargin, int rightMargin,
                    std::string_view fontName, double fontSize, bool bold, int top)
{
    const TextBlockMargins margins = BeginTextBlock(surface, leftMargin, rightMargin, fontName, fontSize, bold, top);
    PrintWrappedText(surface, text, margins.left, margins.right, pageWidth);
}

void PrintTextBlock(ui::PrintJob& printer, std::string_view text, int leftMargin, int rightMargin,
                    std::string_view fontName, double fontSize, bool bold, int top)
{
    PrintTextBlock(printer, printer.pageWidth(), text, leftMargin, rightMargin, fontName, fontSize, bold, top);
}

}
