#include "render/MathMarkup.h"

#include "render/MathMarkupSymbols.h"
#include "render/MathMarkupTokens.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kv::render {

namespace {

constexpr double kMinimumSymbolSize = 14;
constexpr double kScriptSizeReduction = 4;
// Scripts are not made smaller than this (nor larger than the text they sit on):
// four points less than small text would leave a figure too small to read.
constexpr double kMinimumScriptSize = 7;
constexpr double kSubscriptDrop = 0.5;
constexpr double kSuperscriptRise = 0.3;
constexpr double kNumeratorRise = 1.1;
constexpr double kDenominatorGap = 0.05;
constexpr int kFractionBarWidth = 2;

int whole(double value) { return static_cast<int>(std::lround(value)); }

// How far a line's drawing reaches above and below the pen's y on that line.
struct LineReach {
    int above { 0 };
    int below { 0 };
};

class EquationLayout {
public:
    // `plan`: the reach of every line, from a first pass over the same
    // equation; without it each line break moves down by one text line.
    EquationLayout(ui::Surface& surface, bool draw, int startX, int startY, const std::vector<LineReach>* plan = nullptr)
        : m_surface(surface), m_draw(draw), m_startX(startX),
          m_savedFont(surface.font()), m_savedColor(surface.foreColor()), m_savedDrawWidth(surface.drawWidth()),
          m_plan(plan), m_lineY(startY), m_lines(1)
    {
        m_bounds = { startX, startY, 0, 0 };
    }

    const std::vector<LineReach>& lines() const { return m_lines; }

    void run(const std::vector<std::string>& words)
    {
        m_tokens.reserve(words.size());
        for (const std::string& word : words)
            m_tokens.push_back(ClassifyMathToken(word));

        for (std::size_t k = 0; k < m_tokens.size(); ++k) {
            if (m_surface.currentX() < m_startX)
                m_surface.setCurrentX(m_startX);
            // The token before a fraction operator is its numerator, drawn with it.
            if (tokenAt(k + 1).isFraction())
                continue;
            const MathToken& token = m_tokens[k];
            const bool first = k == 0;
            switch (token.kind) {
            case MathTokenKind::Symbol:
                if (!first)
                    put(" ");
                drawSymbol(token);
                break;
            case MathTokenKind::Special:
                drawInSymbolFace(token.symbols);
                restoreFont();
                break;
            case MathTokenKind::LineBreak:
                drawInSymbolFace("\r\n");
                restoreFont();
                break;
            case MathTokenKind::NoSpace:
                stepBackOneSpace();
                restoreFont();
                break;
            case MathTokenKind::FontSize:
                setSize(token.size);
                break;
            case MathTokenKind::Sub:
            case MathTokenKind::Super:
                drawScript(tokenAt(k + 1), token.kind == MathTokenKind::Sub);
                ++k;
                break;
            case MathTokenKind::Over:
            case MathTokenKind::OverNoLine:
                if (k >= 2)
                    put(" ");
                drawFraction(tokenAt(k - 1), tokenAt(k + 1), token.kind == MathTokenKind::Over);
                ++k;
                break;
            case MathTokenKind::Text:
                if (!first)
                    put(" ");
                put(token.text);
                break;
            }
        }
    }

    EquationExtent extent() const { return { m_bounds, { m_surface.currentX(), m_surface.currentY() } }; }

private:
    // Positions before the first and after the last token give an empty token.
    const MathToken& tokenAt(std::size_t k) const { return k < m_tokens.size() ? m_tokens[k] : m_empty; }

    void restoreFont()
    {
        m_surface.setFont(m_savedFont);
        m_surface.setForeColor(m_savedColor);
        m_surface.setDrawWidth(m_savedDrawWidth);
    }

    void setFace(std::string_view face)
    {
        ui::Font font = m_surface.font();
        font.name = std::string(face);
        m_surface.setFont(font);
    }

    // Sizes below one point are refused; the surface keeps its size.
    bool setFontSize(double size)
    {
        if (!(size >= 1))
            return false;
        ui::Font font = m_surface.font();
        font.size = size;
        m_surface.setFont(font);
        return true;
    }

    void setSize(double size)
    {
        if (setFontSize(size))
            m_savedFont.size = m_surface.font().size;
    }

    void include(const ui::Rect& rect)
    {
        LineReach& line = m_lines.back();
        line.above = std::max(line.above, m_lineY - rect.top);
        line.below = std::max(line.below, rect.bottom() - m_lineY);
        if (!m_drewSomething) {
            m_bounds = rect;
            m_drewSomething = true;
            return;
        }
        const int left = std::min(m_bounds.left, rect.left);
        const int top = std::min(m_bounds.top, rect.top);
        const int right = std::max(m_bounds.right(), rect.right());
        const int bottom = std::max(m_bounds.bottom(), rect.bottom());
        m_bounds = { left, top, right - left, bottom - top };
    }

    // Prints `text` at the pen in the current font; the pen moves behind it.
    // A line break inside the text continues at the equation's left margin.
    void put(std::string_view text)
    {
        std::size_t start = 0;
        while (true) {
            std::size_t end = text.find_first_of("\r\n", start);
            std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
            if (!line.empty()) {
                const int width = m_surface.textWidth(line);
                include({ m_surface.currentX(), m_surface.currentY(), width, m_surface.textHeight(line) });
                if (m_draw)
                    m_surface.print(line, false);
                else
                    m_surface.setCurrentX(m_surface.currentX() + width);
            }
            if (end == std::string_view::npos)
                return;
            breakLine();
            start = end + 1;
            if (text[end] == '\r' && start < text.size() && text[start] == '\n')
                ++start;
        }
    }

    // Each line is as tall as its tallest part: the next line starts below
    // what this one drew (a denominator, a subscript) and far enough down for
    // what sticks up on it (a numerator, a superscript); a line of plain text
    // moves down by one text line, as the text itself would.
    void breakLine()
    {
        const std::size_t line = m_lines.size() - 1;
        m_lines.back().below = std::max(m_lines.back().below, m_surface.textHeight(""));
        int step = m_surface.textHeight("");
        if (m_plan && line + 1 < m_plan->size())
            step = (*m_plan)[line].below + (*m_plan)[line + 1].above;
        m_lines.emplace_back();
        m_lineY += step;
        m_surface.setCurrentY(m_surface.currentY() + step);
        m_surface.setCurrentX(m_startX);
    }

    void drawInSymbolFace(std::string_view symbols)
    {
        setFace(kSymbolFace);
        put(symbols);
    }

    void stepBackOneSpace()
    {
        setFace(kSymbolFace);
        m_surface.setCurrentX(m_surface.currentX() - m_surface.textWidth(" "));
    }

    // A Symbol character, never smaller than 14 points; when the text is
    // smaller the character is lifted so that it keeps the text's baseline.
    void drawSymbol(const MathToken& token)
    {
        if (!token.isDrawable())
            return;
        const std::string text = SymbolFaceText(token.code);
        setFace(kSymbolFace);
        int lift = 0;
        if (m_surface.font().size < kMinimumSymbolSize) {
            const int smallHeight = m_surface.textHeight(text);
            setFontSize(kMinimumSymbolSize);
            lift = m_surface.textHeight(text) - smallHeight;
            m_surface.setCurrentY(m_surface.currentY() - lift);
        }
        put(text);
        m_surface.setCurrentY(m_surface.currentY() + lift);
        restoreFont();
    }

    // The width of a numerator or denominator as it will be drawn.
    int operandWidth(const MathToken& token)
    {
        if (token.kind != MathTokenKind::Symbol)
            return m_surface.textWidth(token.text);
        if (!token.isDrawable())
            return 0;
        setFace(kSymbolFace);
        if (m_surface.font().size < kMinimumSymbolSize)
            setFontSize(kMinimumSymbolSize);
        const int width = m_surface.textWidth(SymbolFaceText(token.code));
        restoreFont();
        return width;
    }

    void drawOperand(const MathToken& token)
    {
        if (token.kind == MathTokenKind::Symbol)
            drawSymbol(token);
        else
            put(token.text);
    }

    void drawScript(const MathToken& token, bool lowered)
    {
        const int h = m_surface.textHeight("0");
        const int shift = lowered ? whole(kSubscriptDrop * h) : -whole(kSuperscriptRise * h);
        m_surface.setCurrentY(m_surface.currentY() + shift);
        const double size = m_surface.font().size;
        setFontSize(std::max(size - kScriptSizeReduction, std::min(size, kMinimumScriptSize)));
        drawOperand(token);
        restoreFont();
        m_surface.setCurrentY(m_surface.currentY() - shift);
    }

    void drawFraction(const MathToken& numerator, const MathToken& denominator, bool withBar)
    {
        const int x0 = m_surface.currentX();
        const int y0 = m_surface.currentY();
        const int numeratorWidth = operandWidth(numerator);
        const int denominatorWidth = operandWidth(denominator);
        const int w = std::max(numeratorWidth, denominatorWidth);
        const double h = m_surface.textHeight("0");
        const double middle = y0 + h / 2;

        m_surface.setCurrentX(whole(x0 + w / 2.0 - numeratorWidth / 2.0));
        m_surface.setCurrentY(whole(middle - kNumeratorRise * h));
        drawOperand(numerator);

        m_surface.setCurrentX(whole(x0 + w / 2.0 - denominatorWidth / 2.0));
        m_surface.setCurrentY(whole(middle + kDenominatorGap * h));
        drawOperand(denominator);

        if (withBar) {
            const int barY = whole(middle);
            include({ x0, barY, w, 0 });
            if (m_draw) {
                m_surface.setDrawWidth(kFractionBarWidth);
                m_surface.line(x0, barY, x0 + w, barY, m_surface.foreColor());
            }
        }
        restoreFont();
        // The bar runs the fraction's full width, so a word after it would
        // seem to touch it: the pen moves on by a space's width of the text.
        m_surface.setCurrentX(x0 + w + m_surface.textWidth(" "));
        m_surface.setCurrentY(y0);
    }

    ui::Surface& m_surface;
    bool m_draw;
    int m_startX;
    ui::Font m_savedFont;
    ui::Color m_savedColor;
    int m_savedDrawWidth;
    std::vector<MathToken> m_tokens;
    MathToken m_empty;
    ui::Rect m_bounds;
    bool m_drewSomething { false };
    const std::vector<LineReach>* m_plan;
    int m_lineY;  // the pen's y on the current line
    std::vector<LineReach> m_lines;
};

}

EquationExtent DrawEquation(ui::Surface& surface, std::string_view equation, double x, double y, bool draw)
{
    const int startX = whole(x);
    const int startY = whole(y);
    const std::vector<std::string> tokens = SplitEquationTokens(equation);
    const ui::Font font = surface.font();
    const ui::Color color = surface.foreColor();
    const int drawWidth = surface.drawWidth();

    // A first pass finds how far each line reaches up and down, so that the
    // second one can space the lines by their tallest parts.
    surface.setCurrentX(startX);
    surface.setCurrentY(startY);
    EquationLayout plan(surface, false, startX, startY);
    plan.run(tokens);
    const std::vector<LineReach> lines = plan.lines();

    surface.setFont(font);
    surface.setForeColor(color);
    surface.setDrawWidth(drawWidth);
    surface.setCurrentX(startX);
    surface.setCurrentY(startY);
    EquationLayout layout(surface, draw, startX, startY, &lines);
    layout.run(tokens);
    return layout.extent();
}

EquationExtent MeasureEquation(ui::Surface& surface, std::string_view equation, double x, double y)
{
    const int penX = surface.currentX();
    const int penY = surface.currentY();
    const ui::Font font = surface.font();
    const ui::Color color = surface.foreColor();
    const int drawWidth = surface.drawWidth();
    EquationExtent extent = DrawEquation(surface, equation, x, y, false);
    surface.setCurrentX(penX);
    surface.setCurrentY(penY);
    surface.setFont(font);
    surface.setForeColor(color);
    surface.setDrawWidth(drawWidth);
    return extent;
}

}
