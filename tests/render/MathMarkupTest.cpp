#include "render/MathMarkup.h"

#include "ui/DisplayList.h"
#include "ui/RecordingSurface.h"
#include "ui/headless/HeadlessMetrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace kv;

namespace kv::ui {
void PrintTo(const Point& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }
void PrintTo(const Rect& r, std::ostream* out)
{
    *out << "{" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << "}";
}
}
using namespace kv::render;

namespace {

// Under the fixed metrics a 10-point character is 100 twips wide and a line
// 240 twips high; "0" is 240 high, so a subscript drops 120 and a superscript
// rises 72. A Symbol character below 14 points is drawn at 14 (140 wide, 336
// high) and lifted by the difference of the heights.
struct Canvas {
    ui::headless::HeadlessMetrics metrics;
    ui::DisplayList list;
    ui::RecordingSurface surface { metrics, list };

    Canvas()
    {
        ui::Font font;
        font.name = "Arial";
        font.size = 10;
        surface.setFont(font);
        surface.setForeColor(ui::Color::rgb(0, 0, 128));
    }

    // Every text drawn as "text x y size", Symbol-face texts as "S:code x y size".
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const ui::DisplayItem& item : list.items()) {
            if (item.kind != ui::DisplayItem::Kind::Text)
                continue;
            std::string text = item.text;
            if (item.font.name == "Symbol") {
                text = "S:";
                for (std::size_t i = 0; i < item.text.size(); ++i)
                    text += (i ? "," : "") + std::to_string(static_cast<unsigned char>(item.text[i]));
            }
            out.push_back(text + " " + std::to_string(item.rect.left) + " " + std::to_string(item.rect.top) + " "
                          + std::to_string(static_cast<int>(item.font.size)));
        }
        return out;
    }

    std::vector<ui::DisplayItem> lines() const
    {
        std::vector<ui::DisplayItem> out;
        for (const ui::DisplayItem& item : list.items())
            if (item.kind == ui::DisplayItem::Kind::Line)
                out.push_back(item);
        return out;
    }
};

struct LayoutCase {
    const char* equation;
    std::vector<std::string> texts;
    ui::Point end;
};

}

TEST(MathMarkup, TokensAreLaidOutWithTheFixedMetrics)
{
    const LayoutCase cases[] = {
        { "x sub 2 + y super 2",
          { "x 100 1000 10", "2 200 1120 7", "  270 1000 10", "+ 370 1000 10", "  470 1000 10", "y 570 1000 10",
            "2 670 928 7" },
          { 740, 1000 } },
        // A subscript followed by a superscript on the same base.
        { "x sub i sup 2", { "x 100 1000 10", "i 200 1120 7", "2 270 928 7" }, { 340, 1000 } },
        // pi at 14 points, lifted by 336 - 240 = 96; then " r" and a raised 2.
        { "pi r sup 2", { "S:112 100 904 14", "  240 1000 10", "r 340 1000 10", "2 440 928 7" }, { 510, 1000 } },
        // nospace steps back by a space of the Symbol face, so y follows x without a gap.
        { "x nospace y", { "x 100 1000 10", "  100 1000 10", "y 200 1000 10" }, { 300, 1000 } },
        // The size token changes the size; the space before alpha is 12 points, alpha 14, lifted by 48.
        { "\\\\12 alpha", { "  100 1000 12", "S:97 220 952 14" }, { 360, 1000 } },
        { "ALPHA", { "S:97 100 904 14" }, { 240, 1000 } },
        { "Sqrt x", { "S:214 100 904 14", "  240 1000 10", "x 340 1000 10" }, { 440, 1000 } },
        { "&#165&", { "S:165 100 904 14" }, { 240, 1000 } },
        // Symbols keep 14 points inside a superscript: 7-point text, lifted by 336 - 168.
        { "e sup omega", { "e 100 1000 10", "S:119 200 760 14" }, { 340, 1000 } },
        // Special signs: no space before them, drawn in the Symbol face at the text's size.
        { "90 deg", { "90 100 1000 10", "S:176 300 1000 10" }, { 400, 1000 } },
        { "a +/- b", { "a 100 1000 10", "S:177 200 1000 10", "  300 1000 10", "b 400 1000 10" }, { 500, 1000 } },
        { "a times b", { "a 100 1000 10", "S:32,180 200 1000 10", "  400 1000 10", "b 500 1000 10" }, { 600, 1000 } },
        { "a divide b", { "a 100 1000 10", "S:32,184 200 1000 10", "  400 1000 10", "b 500 1000 10" }, { 600, 1000 } },
        { "therefore x", { "S:92 100 1000 10", "  200 1000 10", "x 300 1000 10" }, { 400, 1000 } },
        { "a ~ b", { "a 100 1000 10", "S:32 200 1000 10", "  300 1000 10", "b 400 1000 10" }, { 500, 1000 } },
        // A line break goes back to the equation's left margin, one line down.
        { "a crlf b", { "a 100 1000 10", "  100 1240 10", "b 200 1240 10" }, { 300, 1240 } },
        { "a\r\nbc d", { "a 100 1000 10", "bc 100 1240 10", "  300 1240 10", "d 400 1240 10" }, { 500, 1240 } },
        // Capitalised operators are text; the word before them stays.
        { "a OVER b", { "a 100 1000 10", "  200 1000 10", "OVER 300 1000 10", "  700 1000 10", "b 800 1000 10" },
          { 900, 1000 } },
        { "x SUB 2", { "x 100 1000 10", "  200 1000 10", "SUB 300 1000 10", "  600 1000 10", "2 700 1000 10" },
          { 800, 1000 } },
        // Runs of spaces count as one, blanks at the ends are dropped.
        { "   a    b  ", { "a 100 1000 10", "  200 1000 10", "b 300 1000 10" }, { 400, 1000 } },
        // Sizes without a number, or below 1 point, are ignored.
        { "\\\\8 x", { "  100 1000 10", "x 200 1000 10" }, { 300, 1000 } },
        { "\\\\00 x", { "  100 1000 10", "x 200 1000 10" }, { 300, 1000 } },
        // Codes that name no character draw nothing (the space before still stands).
        { "a &#999& b", { "a 100 1000 10", "  200 1000 10", "  300 1000 10", "b 400 1000 10" }, { 500, 1000 } },
        { "", {}, { 100, 1000 } },
    };
    for (const LayoutCase& c : cases) {
        Canvas canvas;
        const EquationExtent extent = DrawEquation(canvas.surface, c.equation, 100, 1000);
        EXPECT_EQ(canvas.texts(), c.texts) << c.equation;
        EXPECT_EQ(extent.end, c.end) << c.equation;
        EXPECT_EQ((ui::Point { canvas.surface.currentX(), canvas.surface.currentY() }), c.end) << c.equation;
        EXPECT_TRUE(canvas.lines().empty()) << c.equation;
    }
}

TEST(MathMarkup, FractionsStackAroundTheMiddleLine)
{
    // h = 240, middle line m = y + 120; numerator top m - 264, denominator top m + 12.
    struct Case {
        const char* equation;
        std::vector<std::string> texts;
        int barLeft, barWidth;  // barWidth 0: no bar
        ui::Point end;
    };
    const Case cases[] = {
        // The pen stands a space (100) behind the fraction.
        { "1 over 2", { "1 100 856 10", "2 100 1132 10" }, 100, 100, { 300, 1000 } },
        { "a over-noline b", { "a 100 856 10", "b 100 1132 10" }, 0, 0, { 300, 1000 } },
        // Both parts centred on the wider one.
        { "123 over 4", { "123 100 856 10", "4 200 1132 10" }, 100, 300, { 500, 1000 } },
        { "1 over 2345", { "1 250 856 10", "2345 100 1132 10" }, 100, 400, { 600, 1000 } },
        // A space before a fraction that does not start the equation; after it the
        // gap of the fraction and the next word's own space keep the word off the bar.
        { "x = 1 over 2 y",
          { "x 100 1000 10", "  200 1000 10", "= 300 1000 10", "  400 1000 10", "1 500 856 10", "2 500 1132 10",
            "  700 1000 10", "y 800 1000 10" },
          500, 100, { 900, 1000 } },
        // A Symbol numerator is as wide as it is drawn: 140 at 14 points, lifted by 96.
        { "pi over 2", { "S:112 100 760 14", "2 120 1132 10" }, 100, 140, { 340, 1000 } },
        // A missing part is empty.
        { "over 2", { "2 100 1132 10" }, 100, 100, { 300, 1000 } },
        { "3 over", { "3 100 856 10" }, 100, 100, { 300, 1000 } },
    };
    for (const Case& c : cases) {
        Canvas canvas;
        const EquationExtent extent = DrawEquation(canvas.surface, c.equation, 100, 1000);
        EXPECT_EQ(canvas.texts(), c.texts) << c.equation;
        EXPECT_EQ(extent.end, c.end) << c.equation;
        const auto bars = canvas.lines();
        if (c.barWidth == 0) {
            EXPECT_TRUE(bars.empty()) << c.equation;
        } else {
            ASSERT_EQ(bars.size(), 1u) << c.equation;
            EXPECT_EQ(bars[0].rect, (ui::Rect { c.barLeft, 1120, c.barWidth, 0 })) << c.equation;
            EXPECT_EQ(bars[0].lineWidth, 2) << c.equation;
            EXPECT_EQ(bars[0].color, ui::Color::rgb(0, 0, 128)) << c.equation;
        }
        // The bar's width is not left behind.
        EXPECT_EQ(canvas.surface.drawWidth(), 1) << c.equation;
    }
}

// Scripts are 4 points smaller than their text, but never below 7 points
// unless the text itself is smaller; then they keep the text's size.
TEST(MathMarkup, ScriptsStayLegibleOnSmallText)
{
    const std::pair<const char*, double> cases[] = {
        { "16", 12 }, { "12", 8 }, { "11", 7 }, { "10", 7 }, { "08", 7 }, { "07", 7 }, { "06", 6 }, { "04", 4 },
    };
    for (const auto& [size, expected] : cases) {
        for (const char* script : { "sub", "sup" }) {
            Canvas canvas;
            DrawEquation(canvas.surface, std::string("\\\\") + size + " x " + script + " 2", 100, 1000);
            std::vector<double> sizes;
            for (const ui::DisplayItem& item : canvas.list.items())
                if (item.kind == ui::DisplayItem::Kind::Text && item.text == "2")
                    sizes.push_back(item.font.size);
            EXPECT_EQ(sizes, std::vector<double> { expected }) << size << " " << script;
        }
    }
}

TEST(MathMarkup, FontIsRestoredAfterSignsButSizeTokensStay)
{
    Canvas canvas;
    ui::Font font = canvas.surface.font();
    font.bold = true;
    font.italic = true;
    canvas.surface.setFont(font);
    DrawEquation(canvas.surface, "alpha sub beta deg x sup 2 1 over 2", 0, 0);
    EXPECT_EQ(canvas.surface.font(), font);

    DrawEquation(canvas.surface, "\\\\14 x sub 2", 0, 0);
    font.size = 14;
    EXPECT_EQ(canvas.surface.font(), font);
}

TEST(MathMarkup, QuestionSuffixEndsTwoLinesBelowAtTheTextSize)
{
    // The question window closes every equation with " \\8 " and two line
    // breaks; "\\8" holds no number, so the size stays and the following
    // content starts two full lines below the equation's line.
    Canvas canvas;
    const EquationExtent extent = DrawEquation(canvas.surface, "x super 2 = 4 \\\\8 \r\n\r\n", 100, 300);
    EXPECT_EQ(extent.end, (ui::Point { 100, 300 + 2 * 240 }));
    EXPECT_EQ(canvas.surface.font().size, 10);
}

TEST(MathMarkup, MeasuringDrawsNothingAndAgreesWithDrawing)
{
    const char* equations[] = {
        "x sub 2 + y super 2", "1 over 2", "pi r sup 2", "\\\\12 alpha crlf beta over gamma", "a\r\nb over c",
        "x nospace y", "123 over 4 = 30.75", "", "\\\\16 1 over 2 crlf x sub n",
    };
    for (const char* equation : equations) {
        Canvas drawn;
        const EquationExtent drawExtent = DrawEquation(drawn.surface, equation, 400, 2000);

        Canvas measured;
        measured.surface.setCurrentX(7);
        measured.surface.setCurrentY(9);
        const ui::Font font = measured.surface.font();
        const EquationExtent measureExtent = MeasureEquation(measured.surface, equation, 400, 2000);
        EXPECT_TRUE(measured.list.empty()) << equation;
        EXPECT_EQ(measured.surface.currentX(), 7) << equation;
        EXPECT_EQ(measured.surface.currentY(), 9) << equation;
        EXPECT_EQ(measured.surface.font(), font) << equation;

        EXPECT_EQ(measureExtent.bounds, drawExtent.bounds) << equation;
        EXPECT_EQ(measureExtent.end, drawExtent.end) << equation;

        // The bounds are exactly what was drawn.
        if (drawn.list.empty()) {
            EXPECT_EQ(drawExtent.bounds, (ui::Rect { 400, 2000, 0, 0 })) << equation;
            continue;
        }
        int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
        for (const ui::DisplayItem& item : drawn.list.items()) {
            left = std::min(left, item.rect.left);
            top = std::min(top, item.rect.top);
            right = std::max(right, item.rect.right());
            bottom = std::max(bottom, item.rect.bottom());
        }
        EXPECT_EQ(drawExtent.bounds, (ui::Rect { left, top, right - left, bottom - top })) << equation;
    }

    // The numerator reaches above the starting line: callers placing an
    // equation under other content learn that from the bounds.
    Canvas canvas;
    const EquationExtent extent = MeasureEquation(canvas.surface, "1 over 2", 100, 1000);
    EXPECT_EQ(extent.bounds, (ui::Rect { 100, 856, 100, 1132 + 240 - 856 }));
}

TEST(MathMarkup, DrawFalseMovesThePenButDrawsNothing)
{
    Canvas canvas;
    const EquationExtent extent = DrawEquation(canvas.surface, "x sub 2 crlf 1 over 2", 100, 1000, false);
    EXPECT_TRUE(canvas.list.empty());
    // The second line starts below the subscript (7 points: 120 + 168) and
    // leaves room for the numerator above it (264 - 120).
    EXPECT_EQ(extent.end, (ui::Point { 400, 1000 + 288 + 144 }));
    EXPECT_EQ((ui::Point { canvas.surface.currentX(), canvas.surface.currentY() }), extent.end);
}

TEST(MathMarkup, EachLineIsAsTallAsItsTallestPart)
{
    // Lines after a line break never overlap: what a line draws below its
    // baseline (denominators, subscripts) ends where what the next line draws
    // above its own (numerators, superscripts) begins. Plain lines keep the
    // text's line height.
    struct Case { const char* equation; int lines; };
    const Case cases[] = {
        { "p a over b crlf q c over d", 2 },
        { "p x sub 2 crlf q y sup 2", 2 },
        { "p 1 over 2 crlf q 3 over 4 crlf r 5 over 6", 3 },
        { "\\\\16 p 1 over 2 crlf \\\\8 q x sup n", 2 },
        { "p alpha over beta \r\n q x sup 2", 2 },
    };
    for (const Case& c : cases) {
        Canvas canvas;
        DrawEquation(canvas.surface, c.equation, 100, 1000);
        // Each line starts with a plain word, or the space before it, at the left margin.
        std::vector<std::vector<ui::Rect>> lines;
        for (const ui::DisplayItem& item : canvas.list.items()) {
            if (item.kind != ui::DisplayItem::Kind::Text)
                continue;
            if (item.rect.left == 100)
                lines.emplace_back();
            lines.back().push_back(item.rect);
        }
        ASSERT_EQ(static_cast<int>(lines.size()), c.lines) << c.equation;
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            int bottom = -(1 << 30), top = 1 << 30;
            for (const ui::Rect& r : lines[i])
                bottom = std::max(bottom, r.bottom());
            for (const ui::Rect& r : lines[i + 1])
                top = std::min(top, r.top);
            EXPECT_LE(bottom, top) << c.equation << ": line " << i + 2 << " overlaps the one above";
        }
    }
    Canvas plain;
    const EquationExtent extent = DrawEquation(plain.surface, "a crlf b crlf c", 100, 1000);
    EXPECT_EQ(extent.end.y, 1000 + 2 * 240);
}

TEST(MathMarkup, MalformedMarkupNeverFails)
{
    std::string everyByte;
    for (int c = 1; c < 256; ++c)
        everyByte += static_cast<char>(c);
    const std::string garbage[] = {
        "over", "sub", "super", "sup", "over over over", "sub sub sub", "sup over sub", "over-noline over",
        "1 over 2 over 3 over", "x sub", "x sup", "\\\\", "\\\\\\\\", "\\\\-5 x", "\\\\.5 x", "\\\\99 x sub 2",
        "\\\\04 x sub y sub z", "&#&", "&##&", "&#12345&", "&#-12&", "&#abc&", "&#000& &#013& &#010&", "&#1e2&",
        "crlf crlf crlf", "nospace nospace nospace", "nospace", "x\r\n\r\n\r\n", "\r", "\n\n\n over \r",
        "{ ( [ unbalanced", "} ) ]", "x sub sub sub 2", "1 over sub 2", std::string(10000, 'w'),
        everyByte, "\t\t", std::string("a\0b over c", 10),
    };
    for (const std::string& equation : garbage) {
        Canvas canvas;
        const EquationExtent drawn = DrawEquation(canvas.surface, equation, 200, 500);
        Canvas measuring;
        const EquationExtent measured = MeasureEquation(measuring.surface, equation, 200, 500);
        EXPECT_EQ(drawn.end, measured.end) << equation;
        EXPECT_EQ(drawn.bounds, measured.bounds) << equation;
        for (const ui::DisplayItem& item : canvas.list.items()) {
            if (item.kind != ui::DisplayItem::Kind::Text)
                continue;
            EXPECT_GE(item.font.size, 1) << equation;
            EXPECT_FALSE(item.text.empty()) << equation;
            EXPECT_EQ(item.text.find_first_of("\r\n"), std::string::npos) << equation;
        }
    }
}
