#include "render/TextBlock.h"

#include "base/LineEnd.h"
#include "base/Vb.h"

#include <algorithm>
#include <array>

namespace kv::render {

namespace {

constexpr int kDefaultMargin = 1000;
constexpr const char* kDefaultFontName = "Arial";
constexpr double kDefaultFontSize = 10;
constexpr int kPageTopMargin = 500;

bool hasLineEnd(std::string_view text) { return base::findLineEnd(text) != std::string_view::npos; }

// Splits `text` at its line ends; the last piece gets `lineEndAfter`.
void appendPieces(std::vector<TextBlockLine>& out, std::string_view text, bool lineEndAfter)
{
    std::size_t start = 0;
    while (true) {
        std::size_t end = base::findLineEnd(text, start);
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
// length is bracketed between one that fits and one that does not, and the
// bracket is narrowed down to a single step. A probe goes where the widths
// measured so far say the room ends (a text is about as wide as it is long),
// and every other probe halves the bracket: a line takes a few measures of
// about its own length, however long the text is.
std::size_t fittingLength(std::string_view text, int room, const std::function<int(std::string_view)>& measure)
{
    if (text.empty())
        return 0;
    std::size_t fits = 0;     // a length known to fit
    int fitsWidth = 0;
    std::size_t tooLong = 0;  // a length known not to fit; 0 while none is known
    int tooLongWidth = 0;
    // Widening: a short first probe, then just past where the room should end.
    std::size_t probe = std::min<std::size_t>(8, text.size());
    while (tooLong == 0) {
        const int width = measure(text.substr(0, probe));
        if (width > room) {
            tooLong = probe;
            tooLongWidth = width;
            break;
        }
        fits = probe;
        fitsWidth = width;
        if (fits == text.size())
            return fits;
        const std::size_t estimate =
            width > 0 ? static_cast<std::size_t>(static_cast<double>(fits) * room / width * 1.125) + 1 : fits * 2;
        probe = std::min(text.size(), std::max(estimate, fits + 1));
    }
    bool halve = false;
    while (tooLong - fits > 1) {
        std::size_t middle = fits + (tooLong - fits) / 2;
        if (!halve && tooLongWidth > fitsWidth) {
            const double share = static_cast<double>(room - fitsWidth) / (tooLongWidth - fitsWidth);
            middle = std::clamp(fits + static_cast<std::size_t>(share * static_cast<double>(tooLong - fits)), fits + 1,
                                tooLong - 1);
        }
        halve = !halve;
        const int width = measure(text.substr(0, middle));
        if (width > room) {
            tooLong = middle;
            tooLongWidth = width;
        } else {
            fits = middle;
            fitsWidth = width;
        }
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

// Where the line that starts `text` ends when it is wrapped at a space: the
// length up to and with the last space whose prefix fits `room`, `text.size()`
// when all of it fits, or 0 when not even the text up to the first space does
// (the line then breaks inside a word, see fittingLength).
//
// Widths only grow as a prefix grows, so the prefixes that end after a space
// (and the whole text) fit up to one of them and no further: the answer is
// the last one that fits, and it is certain once it fits and the next one
// does not. Where that is, is first guessed by adding the widths of single
// characters (cheap, but off by kerning and rounding), then settled by
// measuring the guessed line and its neighbour: about two measures of a line
// each, where searching for the longest prefix that fits takes several.
std::size_t spaceCut(std::string_view text, int room, const std::function<int(std::string_view)>& measure,
                     std::array<int, 256>& charWidth)
{
    const std::size_t n = text.size();
    // The candidates: just after each space, and the end of the text.
    auto nextCandidate = [&](std::size_t after) {
        const std::size_t space = text.find(' ', after);
        return space == std::string_view::npos ? n : space + 1;
    };
    auto previousCandidate = [&](std::size_t before) -> std::size_t {
        if (before < 2)
            return 0;
        const std::size_t space = text.rfind(' ', before - 2);
        return space == std::string_view::npos ? 0 : space + 1;
    };

    // The guess: the last candidate whose characters' widths add up to the
    // room. `over` is the length whose characters add up to more.
    std::size_t guess = n;
    std::size_t over = n;
    int line = 0;
    int widest = 0;
    for (std::size_t i = 0, lastSpace = 0; i < n; ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            line = 0;
            continue;
        }
        int& width = charWidth[static_cast<unsigned char>(c)];
        if (width < 0)
            width = measure(text.substr(i, 1));
        line += width;
        widest = std::max(widest, line);
        if (widest > room) {
            guess = lastSpace;
            over = i + 1;
            break;
        }
        if (c == ' ')
            lastSpace = i + 1;
    }

    std::size_t fits = 0;     // the last candidate known to fit; 0 while none is known
    std::size_t tooLong = 0;  // the first candidate known not to fit; 0 while none is known
    // A candidate far past where the room should end is shown not to fit by a
    // prefix a little longer than that (what a prefix overflows, every longer
    // one does), so a long word or line is not measured to its end.
    const std::size_t shortProbe = over + 4 + over / 16;
    int shortProbeWidth = -1;
    auto fitsRoom = [&](std::size_t length) {
        if (length > shortProbe) {
            if (shortProbeWidth < 0)
                shortProbeWidth = std::max(0, measure(text.substr(0, shortProbe)));
            if (shortProbeWidth > room)
                return false;
        }
        return measure(text.substr(0, length)) <= room;
    };

    std::size_t probe = guess > 0 ? guess : nextCandidate(0);
    while (true) {
        if (fitsRoom(probe)) {
            fits = probe;
            if (fits == n)
                return n;
            const std::size_t up = nextCandidate(fits);
            if (up == tooLong)
                return fits;
            probe = up;
        } else {
            tooLong = probe;
            const std::size_t down = previousCandidate(tooLong);
            if (down == fits)
                return fits;
            probe = down;
        }
    }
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
                                         const std::function<int(std::string_view)>& measureText)
{
    // A text's width is that of its widest line: a part that holds line ends
    // is measured a line at a time, so that a line is measured once however
    // many probes take it in, in the very pieces that are printed (and that
    // a caching measure then knows). The parts are pieces of `text`, whose
    // line ends are found once, so a probe is not scanned for them again.
    std::vector<std::size_t> lineEnds;
    for (std::size_t at = base::findLineEnd(text); at != std::string_view::npos; at = base::findLineEnd(text, at + 1))
        lineEnds.push_back(at);
    auto holdsLineEnd = [&text, &lineEnds](std::string_view part) {
        const std::less<const char*> before;
        const char* begin = text.data();
        if (before(part.data(), begin) || before(begin + text.size(), part.data() + part.size()))
            return base::findLineEnd(part) != std::string_view::npos;
        const std::size_t from = static_cast<std::size_t>(part.data() - begin);
        const auto next = std::lower_bound(lineEnds.begin(), lineEnds.end(), from);
        return next != lineEnds.end() && *next < from + part.size();
    };
    const std::function<int(std::string_view)> measure = [&measureText, &holdsLineEnd](std::string_view part) {
        if (!holdsLineEnd(part))
            return measureText(part);
        int widest = 0;
        std::size_t start = 0;
        while (true) {
            const std::size_t end = base::findLineEnd(part, start);
            widest = std::max(widest, measureText(part.substr(start, end == std::string_view::npos ? end : end - start)));
            if (end == std::string_view::npos)
                return widest;
            start = end + (part[end] == '\r' && end + 1 < part.size() && part[end + 1] == '\n' ? 2 : 1);
        }
    };
    std::vector<TextBlockLine> pieces;
    std::string_view rest = text;
    std::array<int, 256> charWidth;  // single characters' widths, measured when first met
    charWidth.fill(-1);
    do {
        std::size_t fits = rest.empty() ? 0 : spaceCut(rest, room, measure, charWidth);
        if (fits > 0 && fits < rest.size()) {
            appendPieces(pieces, rest.substr(0, fits), true);
            rest = rest.substr(fits);
            continue;
        }
        if (fits == 0 && !rest.empty())
            fits = fittingLength(rest, room, measure);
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
