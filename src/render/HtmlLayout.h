#pragma once

// Lays out and paints an HTML label document onto a surface: flows words
// into lines, applies fonts and colours, indents lists and quotations, sizes
// and draws tables and pictures, and stores each element's box (in document
// pixels) for scrolling and link hit-testing.
//
// Two passes share one routine:
// - layOut() runs over the whole document from the top and stores in every
//   element its top, left, bottom, right and line indent;
// - paint(offset) redraws a view scrolled down by `offset` pixels from the
//   stored boxes: it starts at the first element that reaches into the view
//   and stops at the first one below it (tables are always finished).
//
// All geometry is in pixels; the surface is drawn in twips (15 to a pixel),
// and text is measured with the surface's metrics rounded to whole pixels.

#include "render/HtmlDocument.h"
#include "ui/Picture.h"
#include "ui/Surface.h"

#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace kv::render {

class HtmlLayout {
public:
    // Supplies the picture for an IMG source or the body's background; an
    // empty picture when there is none (the picture then shows as its ALT text).
    using PictureLoader = std::function<ui::Picture(std::string_view source)>;

    static constexpr int kListLevels = 17;
    static constexpr int kTableDepth = 16;
    static constexpr int kRowCells = 17;
    static constexpr char kBullet = '\x95';

    // `width` and `height`: the drawing area in pixels.
    HtmlLayout(HtmlDocument& document, ui::Surface& surface, int width, int height);

    void setPictureLoader(PictureLoader loader) { m_loader = std::move(loader); }
    // Where the drawing area's top left stands on the surface, in twips (a framed control's inside).
    void setOrigin(int xTwips, int yTwips)
    {
        m_originX = xTwips;
        m_originY = yTwips;
    }

    void layOut();
    void paint(int scrollOffset);

private:
    struct Cell {
        int left { 0 };
        int right { 0 };
    };
    struct Table {
        bool savedCentre { false };
        int border { 0 };
        int left { 0 };
        int top { 0 };
        int width { 0 };
        int height { 0 };
        int rowTop { 0 };
        int rowHeight { 0 };
        int xOffset { 0 };
        int contentRight { 0 };
        int column { 0 };
        std::array<Cell, kRowCells> cells {};
        int padding { 0 };
        int spacing { 0 };
        int element { 0 };
    };
    struct ListLevel {
        bool ordered { false };
        int counter { 0 };
    };

    void run(bool layout, int scrollOffset);
    // Before the layout pass: the words of the document grouped by the font
    // they will be measured in, each group measured as one run, so that the
    // metrics measure a few long runs rather than one per text. The fonts
    // follow the tags as the layout sets them; where that guess misses, the
    // width is measured when the layout asks for it, as ever.
    void measureAhead(int start);
    void handle(int index);
    void handleText(HtmlElement& element);
    void handlePicture(HtmlElement& element);
    void handleTable(int index);
    void handleRow(HtmlElement& element);
    void handleCell(HtmlElement& element);
    void handleCellEnd();
    void handleRowEnd();
    void handleTableEnd();
    void computeColumns(int tableIndex);

    // Pen and measuring helpers (pixels).
    int width(std::string_view text) const;
    int xHeight() const;
    void refreshLineHeight();
    void refreshIndentUnit() { m_indentUnit = 2 * width("W"); }
    void newLine() { m_y += m_lineHeightBefore; }
    int lineStart() const { return m_leftEdge + m_indent; }
    // Something (a word, a marker, a picture) already stands on the pen's line.
    bool lineHoldsContent() const { return m_contentY == m_y; }
    // Layout pass: after an alignment change on a line that holds something,
    // the next thing drawn starts a new line (and `e`, which draws it, its box
    // there) instead of landing on what the line holds.
    // True when it did.
    bool startOwnLine(HtmlElement& e);
    void resetFont();
    // Draws `text` with its left top at (x, y); returns its width, which is
    // `knownWidth` (twips) when that is given.
    int drawText(int x, int y, std::string_view text, int knownWidth = -1);
    // Draws a piece of a text run (a word, with or without the blank before
    // it) at the pen, starting a pending underline at its first letter;
    // `known`: the word's widths in the font it is drawn in.
    void drawPiece(std::string piece, ui::TextMetrics::WordWidth known);
    void drawLine(int x1, int y1, int x2, int y2, ui::Color colour);
    void drawFrame(int left, int top, int right, int bottom, bool raised);
    Table* currentTable() { return m_depth > 0 ? &m_tables[static_cast<std::size_t>(m_depth - 1)] : nullptr; }
    HtmlElement& element(int index) { return m_document.elements()[static_cast<std::size_t>(index)]; }

    HtmlDocument& m_document;
    ui::Surface& m_surface;
    int m_width;
    int m_height;
    PictureLoader m_loader;
    // The surface keeps nothing drawn (the label's layout pass): text is
    // measured, not drawn.
    bool m_keepsNothing;
    int m_originX { 0 };
    int m_originY { 0 };

    bool m_layout { true };
    int m_x { 4 };
    int m_y { 4 };
    int m_lineHeight { 0 };
    int m_lineHeightBefore { 0 };
    int m_indentUnit { 0 };
    int m_leftEdge { 4 };
    int m_rightLimit { 0 };
    int m_indent { 0 };
    int m_wrapOffset { 0 };
    int m_rightExtent { 0 };
    double m_baseSize { 10 };
    bool m_justBroken { false };
    bool m_centre { false };
    bool m_rightAlign { false };
    bool m_suppressed { false };
    bool m_underlinePending { false };
    int m_openLink { -1 };
    // The open link has drawn some of its text.
    bool m_linkDrawn { false };
    // The bottom of the open link's box when what it drew last was a centred
    // line (the pen has already gone on to the next line); kNoLine otherwise.
    int m_linkEnd { kNoLine };
    bool m_inTable { false };
    std::array<ListLevel, kListLevels> m_levels {};
    int m_level { 0 };
    std::array<Table, kTableDepth> m_tables {};
    int m_depth { 0 };
    ui::Font m_font;
    ui::Color m_colour;
    // The bottom of what was drawn last (text) or the end of the last line, as
    // the surface's pen would stand.
    int m_drawnY { 0 };
    // The y of the line on which a word, marker or picture was drawn last;
    // kNoLine, which is no line's, before anything and in a new cell.
    static constexpr int kNoLine = -0x40000000;
    int m_contentY { kNoLine };
    // The y of the line on which the alignment changed while it held something.
    int m_alignedY { kNoLine };
    // The y of the line a centred or right-aligned run broke to: the pen
    // stands there at the x where that run's last line started.
    int m_alignedBreakY { kNoLine };
    // Widths measured ahead of the layout pass: per font, its words' widths in
    // document order; per text element, its group and where its words start.
    struct Ahead {
        ui::Font font;
        std::vector<ui::TextMetrics::WordWidth> widths;
        std::size_t words { 0 };
    };
    struct AheadOf {
        int group { -1 };
        int first { 0 };
    };
    std::vector<Ahead> m_ahead;
    std::vector<AheadOf> m_aheadOf;
};

}
