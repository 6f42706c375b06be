#include "render/TextBlock.h"

#include "ui/DisplayList.h"
#include "ui/RecordingSurface.h"
#include "ui/headless/HeadlessMetrics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kv;
using namespace kv::render;

namespace kv::render {
void PrintTo(const TextBlockLine& line, std::ostream* out)
{
    *out << "\"" << line.text << "\"" << (line.lineEnd ? " + line end" : "");
}
}

namespace {

// One unit per character of the widest line.
int characters(std::string_view text)
{
    int widest = 0, current = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            current = 0;
            continue;
        }
        widest = std::max(widest, ++current);
    }
    return widest;
}

struct Page {
    ui::headless::HeadlessMetrics metrics;
    ui::DisplayList list;
    ui::RecordingSurface surface { metrics, list };

    // Every text drawn as "text x y".
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const ui::DisplayItem& item : list.items())
            out.push_back(item.text + " " + std::to_string(item.rect.left) + " " + std::to_string(item.rect.top));
        return out;
    }
};

}

TEST(TextBlock, WrapsAtTheLastSpaceThatFits)
{
    using Lines = std::vector<TextBlockLine>;
    struct Case { const char* text; int room; Lines lines; };
    const Case cases[] = {
        // A text that fits is printed and its line ended...
        { "short", 10, { { "short", true } } },
        { "exactly 10", 10, { { "exactly 10", true } } },
        { "", 10, { { "", true } } },
        // ...unless it holds a line end: then none follows its last character.
        { "line one\r\nline two", 10, { { "line one", true }, { "line two", false } } },
        { "abc\r\n", 10, { { "abc", true }, { "", false } } },
        { " \r\n", 10, { { " ", true }, { "", false } } },
        { "a\nb\rc", 10, { { "a", true }, { "b", true }, { "c", false } } },
        { "\r\n\r\n", 10, { { "", true }, { "", true }, { "", false } } },
        // Wrapped lines keep their space at the end.
        { "the quick brown fox", 10, { { "the quick ", true }, { "brown fox", true } } },
        { "the quick brown fox jumps over", 10,
          { { "the quick ", true }, { "brown fox ", true }, { "jumps over", true } } },
        { "aaaa bbbb  cccc", 10, { { "aaaa bbbb ", true }, { " cccc", true } } },
        // Line ends inside a wrapped text start new lines; widths are those of the widest line.
        { "one two\r\nthree four five", 10, { { "one two", true }, { "three ", true }, { "four five", true } } },
        { "one two three four five\r\n", 10,
          { { "one two ", true }, { "three ", true }, { "four five", true }, { "", false } } },
        // A word wider than the room is broken where the room ends.
        { "abcdefghijklmnop", 10, { { "abcdefghij", true }, { "klmnop", true } } },
        { "a abcdefghijklmnopqrstuvwxyz b", 10,
          { { "a ", true }, { "abcdefghij", true }, { "klmnopqrst", true }, { "uvwxyz b", true } } },
        // No room at all: one character a line, and the wrapping still ends.
        { "ab c", 0, { { "a", true }, { "b", true }, { " ", true }, { "c", true } } },
        { "xy", -500, { { "x", true }, { "y", true } } },
        // A line end is never split from its CR.
        { "ab\r\ncd", 0, { { "a", true }, { "b", true }, { "", true }, { "", true }, { "c", true }, { "d", true } } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapTextBlock(c.text, c.room, characters), c.lines) << c.text << " in " << c.room;
}

TEST(TextBlock, PrintsWithDefaultsBelowTheTopMargin)
{
    // Defaults: margins 1000, Arial 10 (100 twips a character, 240 a line).
    struct Case { int startY; int top; int expectedY; };
    const Case cases[] = {
        { 0, 0, 500 },       // the very top of a page: the top margin
        { 3000, 0, 3000 },   // continues at the current position
        { 3000, 2000, 2000 }, // an explicit top
        { 3000, 100, 500 },  // never above the top margin
    };
    for (const Case& c : cases) {
        Page page;
        page.surface.setCurrentY(c.startY);
        PrintTextBlock(page.surface, 12240, "Hello", 0, 0, "", 0, false, c.top);
        ASSERT_EQ(page.list.items().size(), 1u);
        const ui::DisplayItem& item = page.list.items()[0];
        EXPECT_EQ(item.rect.left, 1000);
        EXPECT_EQ(item.rect.top, c.expectedY) << c.startY << " " << c.top;
        EXPECT_EQ(item.font.name, "Arial");
        EXPECT_EQ(item.font.size, 10);
        EXPECT_FALSE(item.font.bold);
        EXPECT_EQ(page.surface.currentY(), c.expectedY + 240);
    }
}

TEST(TextBlock, PrintsWrappedLinesAtTheLeftMargin)
{
    // Tahoma 10 bold: 101 twips a character; margins 400 and 400 on a page
    // 2420 wide leave 1620 twips, 16 characters.
    Page page;
    page.surface.setCurrentY(1000);
    PrintTextBlock(page.surface, 2420, "1) What is the sum of these numbers?\r\n", 400, 400, "Tahoma", 10, true, 0);
    EXPECT_EQ(page.texts(),
              (std::vector<std::string> { "1) What is the  400 1000", "sum of these  400 1240", "numbers? 400 1480" }));
    EXPECT_EQ(page.list.items()[0].font, (ui::Font { "Tahoma", 10, true }));
    // The CR LF at the end gives the last line end; nothing more follows.
    EXPECT_EQ(page.surface.currentY(), 1720);
    EXPECT_EQ(page.surface.currentX(), 400);

    // The next block continues on the line below.
    PrintTextBlock(page.surface, 2420, "(A) 42", 1000, 400, "tahoma", 10, false, 0);
    EXPECT_EQ(page.texts().back(), "(A) 42 1000 1720");
    EXPECT_EQ(page.surface.currentY(), 1960);
}

TEST(TextBlock, MeasuredHeightIsWhatPrintingTakes)
{
    const char* texts[] = {
        "", "one line", "a\r\nb", "a\r\nb\r\n", "the quick brown fox jumps over the lazy dog",
        "averyveryveryverylongwordthatneverends and more", "para one\r\n\r\npara two is a little longer\r\n",
    };
    for (const char* text : texts) {
        Page page;
        ui::Font font { "Arial", 12, false };
        page.surface.setFont(font);
        page.surface.setCurrentY(800);
        const int height = WrappedTextHeight(page.surface, text, 100, 400, 2500);
        EXPECT_TRUE(page.list.empty());
        PrintWrappedText(page.surface, text, 100, 400, 2500);
        EXPECT_EQ(page.surface.currentY() - 800, height) << text;
        for (const ui::DisplayItem& item : page.list.items()) {
            EXPECT_EQ(item.rect.left, 100) << text;
            EXPECT_LE(item.rect.right(), 2500 - 400) << text;
        }
    }
}

TEST(TextBlock, WrappingALongTextMeasuresItInLinearTime)
{
    // A question text of megabytes: the wrap never measures the whole rest of
    // the text for each line, so the characters measured grow with the text,
    // not with its square. The pieces are the same as for a short text.
    for (const std::string& unit : { std::string("word "), std::string("line\r\n"), std::string("x") }) {
        std::string text;
        while (text.size() < 200000)
            text += unit;
        std::size_t measured = 0;
        const auto counting = [&](std::string_view part) {
            measured += part.size();
            return characters(part);
        };
        const auto pieces = WrapTextBlock(text, 60, counting);
        EXPECT_LT(measured, 40 * text.size()) << "unit \"" << unit << "\"";
        std::string joined;
        for (const TextBlockLine& piece : pieces) {
            EXPECT_LE(characters(piece.text), 60);
            joined += piece.text;
        }
        EXPECT_EQ(joined.size() + (unit == "line\r\n" ? 2 * (pieces.size() - 1) : 0), text.size());
    }
}

// Whatever the probes, each wrapped line is cut from the longest prefix that
// fits, found by measuring every prefix in turn: words of any width in
// proportional widths (a character's width from its code), at many widths.
TEST(TextBlock, WrapFindsTheLongestPrefixThatFits)
{
    const auto width = [](std::string_view part) {
        int w = 0;
        for (char c : part)
            w += 3 + static_cast<unsigned char>(c) % 11;
        return w;
    };
    std::string text;
    unsigned seed = 11;
    while (text.size() < 3000) {
        seed = seed * 1103515245u + 12345u;
        text += std::string(1 + (seed >> 16) % 14, static_cast<char>('a' + (seed >> 8) % 26));
        text += (seed >> 20) % 9 == 0 ? "  " : " ";
    }
    for (int room : { 5, 20, 97, 200, 641, 1500 }) {
        SCOPED_TRACE(room);
        std::string_view rest = text;
        for (const TextBlockLine& piece : WrapTextBlock(text, room, width)) {
            // The reference: the longest prefix of the rest that fits, then the cut after its last space.
            std::size_t fits = 0;
            while (fits < rest.size() && width(rest.substr(0, fits + 1)) <= room)
                ++fits;
            std::size_t cut = fits;
            if (fits < rest.size()) {
                std::size_t space = rest.substr(0, fits).rfind(' ');
                cut = space != std::string_view::npos ? space + 1 : std::max<std::size_t>(fits, 1);
            }
            ASSERT_EQ(piece.text, std::string(rest.substr(0, cut)));
            rest = rest.substr(cut);
        }
        EXPECT_TRUE(rest.empty());
    }
}

// Widths that are not the sum of the characters' widths (pairs kerned closer,
// the line's width rounded once) still wrap each line at the last space where
// the prefix fits, and line ends inside the text count the widest line: the
// cut found by measuring every prefix in turn, at many widths.
TEST(TextBlock, WrapWithKernedWidthsCutsWhereThePrefixFits)
{
    const auto kerned = [](std::string_view part) {
        int widest = 0, tenths = 0;
        char before = 0;
        for (char c : part) {
            if (c == '\r' || c == '\n') {
                tenths = 0;
                before = 0;
                continue;
            }
            tenths += 25 + static_cast<unsigned char>(c) % 11 * 7;
            if (before && (before * 31 + c) % 5 == 0)
                tenths -= 12;
            before = c;
            widest = std::max(widest, (tenths + 5) / 10);
        }
        return widest;
    };
    std::string text;
    unsigned seed = 7;
    while (text.size() < 4000) {
        seed = seed * 1103515245u + 12345u;
        text += std::string(1 + (seed >> 16) % 9, static_cast<char>('A' + (seed >> 8) % 58));
        const unsigned gap = (seed >> 22) % 23;
        text += gap == 0 ? "\r\n" : gap == 1 ? "  " : gap == 2 ? " \r\n" : " ";
    }
    for (int room : { 0, 6, 31, 77, 150, 333, 800, 5000 }) {
        SCOPED_TRACE(room);
        std::string_view rest = text;
        std::vector<TextBlockLine> expected;
        while (true) {
            std::size_t fits = 0;
            while (fits < rest.size() && kerned(rest.substr(0, fits + 1)) <= room)
                ++fits;
            if (fits == rest.size())
                break;
            std::size_t cut = std::max<std::size_t>(fits, 1);
            if (std::size_t space = rest.substr(0, fits).rfind(' '); fits > 0 && space != std::string_view::npos)
                cut = space + 1;
            else if (rest[cut - 1] == '\r' && cut < rest.size() && rest[cut] == '\n')
                ++cut;
            std::string_view piece = rest.substr(0, cut);
            for (std::size_t end; (end = piece.find_first_of("\r\n")) != std::string_view::npos;) {
                expected.push_back({ std::string(piece.substr(0, end)), true });
                piece = piece.substr(end + (piece.substr(end, 2) == "\r\n" ? 2 : 1));
            }
            expected.push_back({ std::string(piece), true });
            rest = rest.substr(cut);
        }
        const auto pieces = WrapTextBlock(text, room, kerned);
        ASSERT_GE(pieces.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(pieces[i], expected[i]) << "piece " << i;
    }
}
