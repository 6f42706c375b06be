#include "render/TextBlock.h"

#include "base/Vb.h"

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

// Length of the longest prefix of `text` that ends with a space and fits; 0 when none does.
// Widths only grow as a prefix grows, so the search stops at the first space that does not fit.
std::size_t fittingSpacePrefix(std::string_view text, int room, const std::function<int(std::string_view)>& measure)
{
    std::size_t best = 0;
    for (std::size_t space = text.find(' '); space != std::string_view::npos; space = text.find(' ', space + 1)) {
        if (measure(text.substr(0, space + 1)) > room)
            break;
        best = space + 1;
    }
    return best;
}

// Length of the longest prefix that fits, at least one character (and never
// between a CR and its LF).
std::size_t fittingPrefix(std::string_view text, int room, const std::function<int(std::string_view)>& measure)
{
    std::size_t best = 1;
    for (std::size_t length = 2; length <= text.size(); ++length) {
        if (measure(text.substr(0, length)) > room)
            break;
        best = length;
    }
    if (text[best - 1] == '\r' && best < text.size() && text[best] == '\n')
        ++best;
    return best;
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
        if (rest.empty() || measure(rest) <= room) {
            appendPieces(pieces, rest, !hasLineEnd(rest));
            break;
        }
        std::size_t cut = fittingSpacePrefix(rest, room, measure);
        if (cut == 0)
            cut = fittingPrefix(rest, room, measure);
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
