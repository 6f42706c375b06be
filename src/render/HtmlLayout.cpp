#include "render/HtmlLayout.h"

#include "render/HtmlMeasuringSurface.h"
#include "ui/Geometry.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kv::render {

namespace {

constexpr int kPx = ui::kTwipsPerPixel;

int half(int value)
{
    return static_cast<int>(std::lround(value / 2.0));
}

bool isCell(const HtmlElement& e)
{
    return e.isTag && e.kind == kHtmlCell;
}

}

HtmlLayout::HtmlLayout(HtmlDocument& document, ui::Surface& surface, int width, int height)
    : m_document(document), m_surface(surface), m_width(width), m_height(height)
    , m_keepsNothing(dynamic_cast<const HtmlMeasuringSurface*>(&surface) != nullptr)
{
}

void HtmlLayout::layOut()
{
    run(true, 0);
}

void HtmlLayout::paint(int scrollOffset)
{
    run(false, scrollOffset);
}

int HtmlLayout::width(std::string_view text) const
{
    return ui::twipsToPixels(m_surface.textWidth(text));
}

int HtmlLayout::xHeight() const
{
    return ui::twipsToPixels(m_surface.textHeight("X"));
}

void HtmlLayout::refreshLineHeight()
{
    m_lineHeight = xHeight() + 4;
}

void HtmlLayout::resetFont()
{
    m_font = ui::Font {};
    m_font.name = m_document.baseFontName();
    m_font.size = m_document.baseFontSize();
    m_colour = m_document.textColour();
    m_surface.setFont(m_font);
}

int HtmlLayout::drawText(int x, int y, std::string_view text, int knownWidth)
{
    m_surface.setFont(m_font);
    m_surface.setForeColor(m_colour);
    m_surface.setCurrentX(m_originX + x * kPx);
    m_surface.setCurrentY(m_originY + y * kPx);
    if (!m_keepsNothing)
        m_surface.print(text, false);
    m_drawnY = y + ui::twipsToPixels(m_surface.textHeight(text));
    m_contentY = y;
    return knownWidth >= 0 ? ui::twipsToPixels(knownWidth) : width(text);
}

void HtmlLayout::drawPiece(std::string piece, ui::TextMetrics::WordWidth known)
{
    if (m_underlinePending) {
        if (!piece.empty() && piece.front() == ' ') {
            m_x += drawText(m_x, m_y, " ");
            piece.erase(0, 1);
        }
        m_font.underline = true;
        m_underlinePending = false;
    }
    const bool spaced = !piece.empty() && piece.front() == ' ';
    m_x += drawText(m_x, m_y, piece, spaced ? known.spaced : known.alone);
}

bool HtmlLayout::startOwnLine(HtmlElement& e)
{
    const bool breaks = m_layout && m_alignedY == m_y && lineHoldsContent();
    m_alignedY = kNoLine;
    if (breaks) {
        m_y += m_lineHeight;
        refreshLineHeight();
        e.top = m_y;
    }
    return breaks;
}

void HtmlLayout::drawLine(int x1, int y1, int x2, int y2, ui::Color colour)
{
    m_surface.line(m_originX + x1 * kPx, m_originY + y1 * kPx, m_originX + x2 * kPx, m_originY + y2 * kPx, colour);
    m_drawnY = y2;
}

void HtmlLayout::drawFrame(int left, int top, int right, int bottom, bool raised)
{
    const ui::Color dark = ui::Color::system(ui::SystemColor::ButtonShadow);
    const bool whiteBack = m_document.backColour().resolved() == ui::Rgb { 255, 255, 255 };
    const ui::Color light = whiteBack ? ui::colors::ButtonFace : ui::colors::White;
    const ui::Color topLeft = raised ? light : dark;
    const ui::Color bottomRight = raised ? dark : light;
    drawLine(left, top, right, top, topLeft);
    drawLine(left, top, left, bottom, topLeft);
    drawLine(right, top, right, bottom, bottomRight);
    drawLine(left, bottom, right + 1, bottom, bottomRight);
    m_surface.setForeColor(m_colour);
}

void HtmlLayout::run(bool layout, int scrollOffset)
{
    m_layout = layout;
    m_surface.clear();
    m_surface.fillRect({ m_originX, m_originY, m_width * kPx, m_height * kPx }, m_document.backColour());
    resetFont();
    refreshLineHeight();
    refreshIndentUnit();
    m_rightLimit = m_width;
    m_leftEdge = 4;
    m_x = m_y = 4;
    m_indent = m_wrapOffset = m_rightExtent = 0;
    m_baseSize = m_document.baseFontSize();
    m_justBroken = m_centre = m_rightAlign = m_suppressed = m_underlinePending = m_inTable = false;
    m_openLink = -1;
    m_linkDrawn = false;
    m_linkEnd = kNoLine;
    m_levels = {};
    m_level = 0;
    m_tables = {};
    m_depth = 0;
    m_drawnY = 0;
    m_contentY = m_alignedY = m_alignedBreakY = kNoLine;
    if (!layout)
        scrollOffset = std::max(scrollOffset, 0);

    if (!m_document.backgroundPicture().empty() && m_loader) {
        const ui::Picture tile = m_loader(m_document.backgroundPicture());
        if (!tile.isEmpty()) {
            const int tileWidth = tile.widthPixels();
            const int tileHeight = tile.heightPixels();
            for (int top = -(scrollOffset % tileHeight); top < m_height; top += tileHeight)
                for (int left = 0; left < m_width; left += tileWidth)
                    m_surface.image(tile, { m_originX + left * kPx, m_originY + top * kPx, tileWidth * kPx, tileHeight * kPx });
        }
    }

    // Drawing starts at the first BODY; the first element counts too, so a
    // document that starts with its BODY is shown.
    const int count = m_document.count();
    int start = -1;
    for (int i = 0; i < count && start < 0; ++i)
        if (element(i).isTag && element(i).kind == kHtmlBody)
            start = i;
    if (start < 0)
        return;

    if (!layout) {
        // Skip what lies above the view, keeping the fonts in force.
        while (start < count && element(start).bottom < scrollOffset) {
            const HtmlElement& e = element(start);
            if (e.isTag && e.kind == kHtmlFont) {
                m_font.name = e.fontFace;
                m_font.size = e.fontSize;
                m_colour = e.colour;
                m_baseSize = e.fontSize;
            } else if (e.isTag && e.kind == kHtmlFontEnd) {
                resetFont();
                m_baseSize = m_document.baseFontSize();
            }
            ++start;
        }
        if (start >= count)
            return;
        m_surface.setFont(m_font);
        refreshLineHeight();
        refreshIndentUnit();
        m_indent = std::max(0, element(start).left - 4);
    }

    if (layout)
        measureAhead(start);

    for (int i = start; i < count; ++i) {
        HtmlElement& e = element(i);
        if (!layout) {
            if (m_y > m_height && m_depth == 0)
                break;
            m_y = e.top - scrollOffset;
            m_x = e.left;
        } else {
            e.top = m_y;
            e.lineIndent = 0;
            e.left = m_x;
            if (m_centre)
                e.centred = true;
        }
        m_lineHeightBefore = m_lineHeight;
        handle(i);
        if (layout && !(e.isTag && e.kind == kHtmlComment)) {
            e.bottom = m_y + m_lineHeight + 4;
            e.right = m_rightExtent;
        }
    }
}

void HtmlLayout::measureAhead(int start)
{
    // Words per font measured ahead, within what the metrics keep of one font.
    constexpr std::size_t kWordsAhead = 4096;
    m_ahead.clear();
    m_aheadOf.assign(static_cast<std::size_t>(m_document.count()), {});
    std::vector<std::string> texts;
    // The group of `font`, or -1 when it is full.
    auto groupOf = [this, &texts](const ui::Font& font) {
        std::size_t g = 0;
        while (g < m_ahead.size() && !(m_ahead[g].font == font))
            ++g;
        if (g == m_ahead.size()) {
            m_ahead.push_back({ font, {}, 0 });
            texts.emplace_back();
        }
        return m_ahead[g].words < kWordsAhead ? static_cast<int>(g) : -1;
    };
    auto add = [this, &texts](int g, const std::string& word) {
        std::string& text = texts[static_cast<std::size_t>(g)];
        if (!text.empty())
            text += ' ';
        text += word;
        ++m_ahead[static_cast<std::size_t>(g)].words;
    };

    // The fonts as handle() and handleText() set them: `font` is the one text
    // is drawn in, `shown` the surface's, which places a run's first word.
    ui::Font base;
    base.name = m_document.baseFontName();
    base.size = m_document.baseFontSize();
    ui::Font font = base;
    ui::Font shown = base;
    double baseSize = m_document.baseFontSize();
    bool suppressed = false;
    bool underlinePending = false;
    const bool anchors = m_document.anchorsEnabled();
    for (int i = start; i < m_document.count(); ++i) {
        const HtmlElement& e = element(i);
        if (!e.isTag) {
            std::size_t words = 0;
            for (const std::string& word : e.words)
                words += word.empty() ? 0 : 1;
            if (suppressed || words == 0)
                continue;
            const std::string& first = *std::find_if(e.words.begin(), e.words.end(), [](const std::string& w) { return !w.empty(); });
            if (underlinePending || !(shown == font)) {
                // The first word is placed by the width it has in the surface's font.
                if (const int g = groupOf(shown); g >= 0)
                    add(g, first);
            }
            if (underlinePending) {
                font.underline = true;
                underlinePending = false;
            }
            // The words are drawn, and all but a first one placed, in `font`.
            if (const int g = groupOf(font); g >= 0 && m_ahead[static_cast<std::size_t>(g)].words + words <= kWordsAhead) {
                m_aheadOf[static_cast<std::size_t>(i)] = { g, static_cast<int>(m_ahead[static_cast<std::size_t>(g)].words) };
                for (const std::string& word : e.words)
                    if (!word.empty())
                        add(g, word);
            }
            shown = font;
            continue;
        }
        switch (e.kind) {
        case kHtmlBold:
        case kHtmlBoldEnd:
            font.bold = e.kind == kHtmlBold;
            break;
        case kHtmlItalic:
        case kHtmlItalicEnd:
            font.italic = e.kind == kHtmlItalic;
            break;
        case kHtmlUnderline:
        case kHtmlUnderlineEnd:
            font.underline = e.kind == kHtmlUnderline;
            break;
        case kHtmlFont:
            font.name = e.fontFace;
            font.size = e.fontSize;
            baseSize = e.fontSize;
            shown = font;
            break;
        case kHtmlFontEnd:
            font = base;
            baseSize = base.size;
            shown = font;
            break;
        case kHtmlBig:
        case kHtmlSmall:
            font.size = e.fontSize;
            shown = font;
            break;
        case kHtmlHeading:
            font.size = e.fontSize;
            font.bold = true;
            shown = font;
            break;
        case kHtmlHeadingEnd:
        case kHtmlBigEnd:
        case kHtmlSmallEnd:
            font.size = baseSize;
            font.bold = false;
            shown = font;
            break;
        case kHtmlListItem:
            shown = font;  // its marker is drawn
            break;
        case kHtmlForm:
        case kHtmlScript:
        case kHtmlStyle:
            suppressed = true;
            break;
        case kHtmlFormEnd:
        case kHtmlScriptEnd:
        case kHtmlStyleEnd:
            suppressed = false;
            break;
        case kHtmlLink:
            underlinePending = underlinePending || (anchors && !e.linkAddress.empty());
            break;
        case kHtmlLinkEnd:
            if (anchors) {
                font.underline = false;
                underlinePending = false;
            }
            break;
        default:
            break;
        }
    }

    const ui::Font current = m_surface.font();
    for (std::size_t g = 0; g < m_ahead.size(); ++g) {
        m_surface.setFont(m_ahead[g].font);
        m_surface.wordWidths(texts[g], m_ahead[g].widths);
    }
    m_surface.setFont(current);
}

void HtmlLayout::handle(int index)
{
    HtmlElement& e = element(index);
    if (!e.isTag) {
        handleText(e);
        return;
    }
    switch (e.kind) {
    case kHtmlBold:
    case kHtmlBoldEnd:
        m_font.bold = e.kind == kHtmlBold;
        break;
    case kHtmlItalic:
    case kHtmlItalicEnd:
        m_font.italic = e.kind == kHtmlItalic;
        break;
    case kHtmlUnderline:
    case kHtmlUnderlineEnd:
        m_font.underline = e.kind == kHtmlUnderline;
        break;
    case kHtmlFont:
        m_font.name = e.fontFace;
        m_font.size = e.fontSize;
        m_colour = e.colour;
        m_baseSize = e.fontSize;
        m_surface.setFont(m_font);
        break;
    case kHtmlFontEnd:
        resetFont();
        m_baseSize = m_document.baseFontSize();
        refreshLineHeight();
        refreshIndentUnit();
        break;
    case kHtmlBig:
    case kHtmlSmall:
        m_font.size = e.fontSize;
        m_surface.setFont(m_font);
        break;
    case kHtmlHeading:
        m_x = lineStart();
        m_font.size = e.fontSize;
        m_font.bold = true;
        m_surface.setFont(m_font);
        refreshLineHeight();
        refreshIndentUnit();
        if (!m_inTable && m_depth == 0 && m_drawnY > 4)
            m_y += m_lineHeight;
        else if (m_layout && lineHoldsContent())
            newLine();  // in a cell no blank line comes first, but the heading starts below the text before it
        break;
    case kHtmlHeadingEnd:
    case kHtmlBigEnd:
    case kHtmlSmallEnd:
        m_x = lineStart();
        refreshLineHeight();
        newLine();
        m_font.size = m_baseSize;
        m_font.bold = false;
        m_surface.setFont(m_font);
        refreshLineHeight();
        refreshIndentUnit();
        break;
    case kHtmlParagraph:
        m_x = lineStart();
        if (m_layout)
            e.lineIndent = m_indent;
        m_wrapOffset = m_indent;
        newLine();
        refreshLineHeight();
        break;
    case kHtmlParagraphEnd:
        m_x = lineStart();
        if (m_layout)
            e.lineIndent = m_indent;
        m_wrapOffset = m_indent;
        if (m_justBroken) {
            m_justBroken = false;
        } else {
            refreshLineHeight();
            newLine();
            m_justBroken = true;
        }
        break;
    case kHtmlBreak:
        m_x = lineStart();
        refreshLineHeight();
        m_wrapOffset = m_indent;
        if (m_layout)
            e.lineIndent = m_indent;
        m_justBroken = false;
        newLine();
        break;
    case kHtmlRule:
        // The rule goes along the top of a line: after text on the same line
        // it takes the next one, rather than crossing that text.
        if (m_layout && lineHoldsContent()) {
            newLine();
            refreshLineHeight();
        }
        m_x = m_leftEdge;
        if (m_layout)
            e.top = m_y;
        drawLine(m_leftEdge, m_y, m_rightLimit - 4, m_y, m_colour);
        m_y += 5;
        break;
    case kHtmlBulletList:
    case kHtmlNumberedList: {
        if (m_level + 1 >= kListLevels)
            break;  // deeper than the fixed levels: the list adds no level
        ++m_level;
        ListLevel& level = m_levels[static_cast<std::size_t>(m_level)];
        level.ordered = e.kind == kHtmlNumberedList;
        if (level.ordered)
            level.counter = 0;
        if (m_layout)
            e.lineIndent = m_indent + 2 * m_indentUnit;
        if (m_level == 1 && !m_justBroken) {
            refreshLineHeight();
            newLine();
            m_justBroken = true;
        } else {
            m_justBroken = false;
        }
        m_wrapOffset = m_indent + 2 * m_indentUnit;
        m_indent += m_indentUnit;
        break;
    }
    case kHtmlBulletListEnd:
    case kHtmlNumberedListEnd:
        if (m_level <= 0)
            break;  // a list end without a list
        m_levels[static_cast<std::size_t>(m_level)].ordered = false;
        --m_level;
        m_wrapOffset = std::max(0, m_indent - m_indentUnit);
        if (m_layout)
            e.lineIndent = m_wrapOffset;
        m_indent = m_wrapOffset;
        if (m_level == 0 && !m_justBroken) {
            refreshLineHeight();
            newLine();
            m_justBroken = true;
            m_x = lineStart();  // what follows the list starts its new line at the left
        } else {
            m_justBroken = false;
        }
        break;
    case kHtmlListItem: {
        m_x = lineStart();
        refreshLineHeight();
        if (m_layout) {
            // The item's box starts on its new line; the paint pass starts there.
            newLine();
            e.top = m_y;
            e.lineIndent = m_indent;
            ListLevel& level = m_levels[static_cast<std::size_t>(m_level)];
            if (level.ordered) {
                ++level.counter;
                e.orderedItem = true;
                e.itemNumber = level.counter;
            }
        }
        const int at = m_leftEdge + e.lineIndent;
        if (e.orderedItem) {
            drawText(at, m_y, std::to_string(e.itemNumber) + ". ");
            m_x = at + width("W. ");
        } else {
            const std::string bullet = std::string(1, kBullet) + "  ";
            m_x = at + drawText(at, m_y, bullet);
        }
        m_wrapOffset = m_x - m_leftEdge;
        break;
    }
    case kHtmlQuote:
        if (m_justBroken) {
            m_y += m_lineHeight;
        } else {
            m_y += 2 * m_lineHeight;
            refreshLineHeight();
        }
        m_indent += m_indentUnit;
        m_wrapOffset = m_indent;
        if (m_layout)
            e.lineIndent = m_indent;
        m_x = m_leftEdge + m_indent;
        break;
    case kHtmlQuoteEnd:
        refreshLineHeight();
        m_indent = std::max(0, m_indent - m_indentUnit);
        m_wrapOffset = m_indent;
        if (m_layout)
            e.lineIndent = m_indent;
        newLine();
        m_x = m_leftEdge + m_indent;
        break;
    case kHtmlCenter:
    case kHtmlCenterEnd:
        // Centred text is placed across the whole line: what the line already
        // holds (text, a link, a picture's ALT text) keeps its line, and the
        // centred block, or what follows it, starts below. Blocks that start
        // their own line anyway (headings, paragraphs, tables) add no other.
        if (m_layout && lineHoldsContent())
            m_alignedY = m_y;
        m_centre = e.kind == kHtmlCenter;
        m_rightAlign = false;
        m_x = lineStart();
        if (m_layout)
            e.centred = m_centre;
        break;
    case kHtmlForm:
    case kHtmlScript:
    case kHtmlStyle:
        m_suppressed = true;
        break;
    case kHtmlFormEnd:
    case kHtmlScriptEnd:
    case kHtmlStyleEnd:
        m_suppressed = false;
        break;
    case kHtmlLink:
        if (m_document.anchorsEnabled()) {
            if (!e.linkAddress.empty()) {
                m_colour = m_document.linkColour();
                m_underlinePending = true;
            }
            m_openLink = index;
            m_linkDrawn = false;
            m_linkEnd = kNoLine;
            m_rightExtent = m_x;
        }
        break;
    case kHtmlLinkEnd:
        if (m_document.anchorsEnabled()) {
            m_font.underline = false;
            m_underlinePending = false;
            m_colour = m_document.textColour();
            if (m_openLink >= 0 && m_layout) {
                HtmlElement& link = element(m_openLink);
                link.bottom = m_linkEnd != kNoLine ? m_linkEnd : m_y + m_lineHeight - 4;
                link.right = m_rightExtent;
            }
            m_openLink = -1;
        }
        break;
    case kHtmlImage:
        handlePicture(e);
        break;
    case kHtmlTable:
        handleTable(index);
        break;
    case kHtmlRow:
        handleRow(e);
        break;
    case kHtmlCell:
        handleCell(e);
        break;
    case kHtmlCellEnd:
        handleCellEnd();
        break;
    case kHtmlRowEnd:
        handleRowEnd();
        break;
    case kHtmlTableEnd:
        handleTableEnd();
        break;
    default:
        break;  // head, title, body, comments, unknown tags and the like change nothing
    }
}

void HtmlLayout::handleText(HtmlElement& e)
{
    if (m_layout) {
        e.left = m_x;
        e.lineIndent = m_wrapOffset;
    }
    if (m_suppressed || std::all_of(e.words.begin(), e.words.end(), [](const std::string& w) { return w.empty(); }))
        return;
    HtmlElement* link = m_openLink >= 0 ? &element(m_openLink) : nullptr;
    const int lineBefore = m_y;
    // A link that opened on the line left behind, with nothing of it drawn
    // yet, starts where its text now does.
    if (startOwnLine(e) && link && !m_linkDrawn && link->top == lineBefore) {
        link->top = m_y;
        link->left = m_x;
    }

    if (e.centred || m_rightAlign) {
        const int room = m_rightLimit - 8;
        std::vector<std::string> lines;
        for (const std::string& word : e.words) {
            if (word.empty())
                continue;
            if (!lines.empty() && m_leftEdge + width(lines.back() + " " + word) <= room)
                lines.back() += " " + word;
            else
                lines.push_back(word);
        }
        for (const std::string& line : lines) {
            const int lineWidth = width(line);
            m_x = e.centred ? m_leftEdge + ((m_rightLimit - m_leftEdge) - lineWidth) / 2 : m_rightLimit - lineWidth;
            if (link) {
                // The box reaches from the link's first line to its last and
                // across the widest of them, not from the line start nor down
                // into the line below.
                if (m_layout) {
                    if (m_linkDrawn) {
                        link->left = std::min(link->left, m_x);
                    } else {
                        link->top = m_y;
                        link->left = m_x;
                    }
                    m_linkEnd = m_y + m_lineHeight - 4;
                }
                m_rightExtent = m_linkDrawn ? std::max(m_rightExtent, m_x + lineWidth) : m_x + lineWidth;
                m_linkDrawn = true;
            }
            if (m_underlinePending) {
                m_font.underline = true;
                m_underlinePending = false;
            }
            drawText(m_x, m_y, line);
            m_justBroken = false;
            m_y += m_lineHeight;
            refreshLineHeight();
        }
        m_alignedBreakY = m_y;
        return;
    }

    const int wrapStart = m_leftEdge + e.lineIndent;
    // The words are measured as one run (alone and after a blank) in the font
    // they are drawn in. The first word may be measured where the surface
    // still holds an earlier font, or before a link's underline starts: that
    // word is measured alone in the surface's font, as it is placed by that
    // width, and the run is measured in the font it is then drawn in.
    std::string run;
    std::vector<std::size_t> starts;
    for (const std::string& word : e.words) {
        if (word.empty())
            continue;
        if (!run.empty())
            run += ' ';
        starts.push_back(run.size());
        run += word;
    }
    std::vector<ui::TextMetrics::WordWidth> widths;
    std::size_t measuredFrom = starts.size();
    ui::Font measuredFont;
    std::size_t index = 0;
    // Measured ahead in the font asked for (see measureAhead)?
    const Ahead* ahead = nullptr;
    int aheadFrom = 0;
    if (m_layout && static_cast<std::size_t>(e.ownIndex) < m_aheadOf.size()) {
        const AheadOf& of = m_aheadOf[static_cast<std::size_t>(e.ownIndex)];
        if (of.group >= 0) {
            ahead = &m_ahead[static_cast<std::size_t>(of.group)];
            aheadFrom = of.first;
        }
    }
    auto runWidth = [&](const ui::Font& font) -> ui::TextMetrics::WordWidth {
        if (ahead && ahead->font == font)
            return ahead->widths[static_cast<std::size_t>(aheadFrom) + index];
        if (measuredFrom > index || !(measuredFont == font)) {
            measuredFrom = index;
            measuredFont = font;
            const ui::Font shown = m_surface.font();
            m_surface.setFont(font);
            m_surface.wordWidths(std::string_view(run).substr(starts[index]), widths);
            m_surface.setFont(shown);
        }
        return widths[index - measuredFrom];
    };
    bool first = true;
    for (const std::string& word : e.words) {
        if (word.empty())
            continue;
        const bool joined = m_x == wrapStart || word.front() == '.' || word.front() == ',';
        std::string piece = joined ? word : " " + word;
        // `known`: the word's widths in the font it is drawn in.
        int pieceWidth = 0;
        ui::TextMetrics::WordWidth known;
        if (m_underlinePending || !(m_surface.font() == m_font)) {
            pieceWidth = width(piece);
            ui::Font drawn = m_font;
            drawn.underline = drawn.underline || m_underlinePending;
            known = runWidth(drawn);
        } else {
            known = runWidth(m_font);
            pieceWidth = ui::twipsToPixels(joined ? known.alone : known.spaced);
        }
        ++index;
        // A line that holds nothing yet takes the word even when it is too wide:
        // wrapping would only leave an empty line above it.
        if (m_x + pieceWidth < m_rightLimit - 4 || m_x <= wrapStart) {
            drawPiece(piece, known);
            m_rightExtent = std::max(m_rightExtent, m_x);
        } else {
            if (piece.front() == ' ')
                piece.erase(0, 1);
            m_rightExtent = m_rightLimit - 4;
            m_x = wrapStart;
            m_y += m_lineHeight;
            refreshLineHeight();
            if (link && first && m_layout) {
                link->top = m_y;
                link->left = m_x;
            }
            drawPiece(piece, known);
            if (link && first)
                m_rightExtent = m_x;
        }
        m_justBroken = false;
        first = false;
        if (link) {
            m_linkDrawn = true;
            m_linkEnd = kNoLine;
        }
    }
}

void HtmlLayout::handlePicture(HtmlElement& e)
{
    ui::Picture picture;
    if (m_loader)
        picture = m_loader(e.pictureSource);
    if (picture.isEmpty()) {
        if (!e.pictureAlternative.empty()) {
            startOwnLine(e);
            // On the line a centred or right-aligned run broke to, the text
            // starts at the line start, not where that run's last line did.
            if (m_layout && m_y == m_alignedBreakY && !lineHoldsContent()) {
                m_x = lineStart();
                e.left = m_x;
            }
            const std::string text = "[" + e.pictureAlternative + "]";
            drawText(m_x, m_y, text);
            m_x += width(text + " ");
            m_rightExtent = m_x;
        }
        return;
    }
    if (!(m_inTable || m_depth > 0 || m_y <= 4 || m_justBroken)) {
        // The picture's box starts on its new line; the paint pass starts there.
        if (m_layout) {
            newLine();
            e.top = m_y;
        }
        refreshLineHeight();
    } else {
        startOwnLine(e);
    }
    int pictureWidth = e.pictureWidth > 0 ? e.pictureWidth : picture.widthPixels();
    int pictureHeight = e.pictureHeight > 0 ? e.pictureHeight : picture.heightPixels();
    if (m_layout) {
        e.pictureWidth = pictureWidth;
        e.pictureHeight = pictureHeight;
    }
    if (m_centre || e.centred) {
        if (m_layout)
            e.centred = true;
        m_x = std::max(m_leftEdge, m_leftEdge + (m_rightLimit - m_leftEdge - pictureWidth) / 2);
    }
    const int border = e.border;
    const int vspace = e.verticalSpace;
    m_x += e.horizontalSpace;
    if (border >= 1)
        drawFrame(m_x, m_y + vspace, m_x + pictureWidth + border, m_y + vspace + pictureHeight + border, false);
    if (border > 0) {
        m_x += border;
        m_y += border;
    }
    m_surface.image(picture, { m_originX + m_x * kPx, m_originY + (m_y + vspace) * kPx, pictureWidth * kPx, pictureHeight * kPx });
    m_contentY = m_y;
    m_x += pictureWidth + std::max(border, 0) + e.horizontalSpace;
    m_lineHeight = std::max(m_lineHeight, pictureHeight + 2 * std::max(border, 0) + 2 * vspace);
    m_rightExtent = m_x;
}

void HtmlLayout::handleTable(int index)
{
    HtmlElement& e = element(index);
    if (m_depth < 0)
        m_depth = 0;
    if (m_depth >= kTableDepth)
        return;  // deeper than the fixed levels: the table is drawn as plain cells of its parent
    if (m_layout) {
        // A table starts a line below what the pen's line holds: at the top
        // level always below the first line, and also on the first line or
        // inside a cell when text stands before it.
        if ((m_y > 4 && m_depth == 0) || lineHoldsContent()) {
            refreshLineHeight();
            newLine();
            e.top = m_y;
        }
    } else {
        refreshLineHeight();
    }
    m_inTable = true;
    if (m_layout) {
        const int available = m_rightLimit - m_leftEdge - 2 * e.border - e.cellSpacing - 8;
        const double wanted = e.tableWidth <= 1 ? available * e.tableWidth : e.tableWidth;
        e.computedWidth = static_cast<int>(std::lround(wanted));
        computeColumns(index);
    }
    Table& t = m_tables[static_cast<std::size_t>(m_depth)];
    t = Table {};
    t.top = m_y;
    t.border = e.border;
    t.rowTop = m_y + e.border;
    t.rowHeight = 0;
    t.height = e.border;
    t.spacing = e.cellSpacing;
    t.padding = e.cellPadding;
    t.element = index;
    t.width = e.computedWidth;
    const int plainLeft = m_depth == 0 ? m_leftEdge : m_leftEdge + t.padding;
    if (e.centred) {
        const int centred = m_leftEdge + (m_rightLimit - m_leftEdge - t.width) / 2;
        t.left = centred < m_leftEdge ? plainLeft : centred;
    } else {
        t.left = plainLeft;
    }
    t.savedCentre = m_centre;
    m_centre = false;
    ++m_depth;
}

void HtmlLayout::computeColumns(int tableIndex)
{
    HtmlElement& table = element(tableIndex);
    std::vector<int> rows;
    for (int i = 0; i < table.childCount && i < static_cast<int>(table.children.size()); ++i) {
        const int child = table.children[static_cast<std::size_t>(i)];
        if (element(child).isTag && element(child).kind == kHtmlRow)
            rows.push_back(child);
    }
    if (rows.empty())
        return;
    auto cellsOf = [this](int row) {
        std::vector<int> cells;
        const HtmlElement& r = element(row);
        for (int i = 0; i < r.childCount && i < static_cast<int>(r.children.size()); ++i) {
            const int child = r.children[static_cast<std::size_t>(i)];
            if (isCell(element(child)))
                cells.push_back(child);
        }
        return cells;
    };

    int columns = 0;
    for (int cell : cellsOf(rows.front()))
        columns += std::max(element(cell).columnSpan, 0);
    if (columns <= 0 || columns > 4096)
        return;  // a first row without cells: no columns to share out
    const int border = table.border;
    const int spacing = table.cellSpacing;
    const double available = table.computedWidth - 2.0 * border - 2.0 * border * columns - 1.0 * spacing * columns;

    std::vector<double> widths(static_cast<std::size_t>(columns), 0.0);
    int model = -1;
    for (int row : rows) {
        bool spans = false;
        for (int cell : cellsOf(row))
            spans = spans || element(cell).columnSpan > 1;
        if (!spans) {
            model = row;
            break;
        }
    }
    if (model < 0) {
        std::fill(widths.begin(), widths.end(), available / columns);
    } else {
        double given = 0;
        std::vector<std::size_t> open;
        std::size_t column = 0;
        for (int cell : cellsOf(model)) {
            if (column >= widths.size())
                break;
            const double w = element(cell).cellWidth;
            if (w < 1) {
                widths[column] = w * available;
                given += widths[column];
            } else if (w > 1) {
                widths[column] = w;
                given += w;
            } else {
                open.push_back(column);
            }
            ++column;
        }
        if (!open.empty()) {
            const int share = static_cast<int>(std::lround(available - given)) / static_cast<int>(open.size());
            for (std::size_t c : open)
                widths[c] = share;
        }
    }
    double total = 0;
    for (double w : widths)
        total += w;
    if (total > 1 && table.tableWidth > 1 && table.computedWidth < total)
        table.computedWidth = static_cast<int>(std::lround(total));
    else if (total > 0 && total < table.computedWidth)
        for (double& w : widths)
            w *= available / total;

    for (int row : rows) {
        std::size_t column = 0;
        for (int cell : cellsOf(row)) {
            HtmlElement& c = element(cell);
            const int span = std::max(c.columnSpan, 1);
            double covered = 0;
            for (int k = 0; k < span; ++k, ++column)
                if (column < widths.size())
                    covered += widths[column];
            c.cellSpanWidth = static_cast<int>(std::lround((span - 1) * (2.0 * border + spacing) + covered));
        }
    }
}

void HtmlLayout::handleRow(HtmlElement& e)
{
    Table* t = currentTable();
    if (!t)
        return;
    m_x = lineStart();
    if (m_layout)
        e.lineIndent = m_indent;
    t->rowTop += t->rowHeight;
    t->rowHeight = half(t->spacing);
    t->xOffset = 2 * t->border + half(t->spacing);
    t->column = 0;
}

void HtmlLayout::handleCell(HtmlElement& e)
{
    Table* t = currentTable();
    if (!t)
        return;
    m_centre = e.centred;
    m_rightAlign = e.rightAligned;
    m_leftEdge = t->left + t->xOffset + t->padding;
    m_rightLimit = t->left + t->xOffset + e.cellSpanWidth - t->padding;
    t->contentRight = m_rightLimit;
    m_x = m_leftEdge;
    const int cellRight = m_rightLimit + t->padding + t->border;
    if (t->column < kRowCells)
        t->cells[static_cast<std::size_t>(t->column)] = { t->left + t->xOffset, cellRight };
    if (cellRight + half(t->spacing) + t->border - t->left > t->width)
        t->width = cellRight + half(t->spacing) + t->border - t->left;
    ++t->column;
    m_y = t->rowTop + half(t->spacing) + t->border + t->padding;
    m_contentY = m_alignedBreakY = kNoLine;
}

void HtmlLayout::handleCellEnd()
{
    Table* t = currentTable();
    if (!t || t->column <= 0)
        return;
    if (m_lineHeight != xHeight() + 4 && m_y + m_lineHeight > m_drawnY)
        m_drawnY = m_y + m_lineHeight;
    refreshLineHeight();
    const int bottom = m_drawnY + half(t->padding) + t->border - t->rowTop;
    if (bottom > t->rowHeight)
        t->rowHeight = bottom;
    const int closed = std::min(t->column, kRowCells) - 1;
    t->xOffset = t->cells[static_cast<std::size_t>(closed)].right + t->spacing + t->border - t->left;
    m_centre = false;
    m_rightAlign = false;
}

void HtmlLayout::handleRowEnd()
{
    Table* t = currentTable();
    if (!t)
        return;
    m_x = lineStart();
    if (t->rowHeight > 0)
        t->height += t->rowHeight + half(t->spacing) + t->border;
    if (t->border >= 1)
        for (int c = 0; c < std::min(t->column, kRowCells); ++c) {
            const Cell& cell = t->cells[static_cast<std::size_t>(c)];
            drawFrame(cell.left, t->rowTop + half(t->spacing), cell.right, t->rowTop + t->rowHeight, false);
        }
    t->rowHeight += half(t->spacing) + t->border;
}

void HtmlLayout::handleTableEnd()
{
    Table* t = currentTable();
    if (!t)
        return;  // a closing table tag without an open table
    const Table closed = *t;
    if (closed.border >= 1)
        drawFrame(closed.left, closed.top, closed.left + closed.width, closed.top + closed.height, true);
    if (m_layout) {
        HtmlElement& table = element(closed.element);
        table.bottom = closed.top + closed.height + m_lineHeight + 3;
    }
    --m_depth;
    refreshLineHeight();
    if (Table* outer = currentTable()) {
        // Back inside the cell that holds the nested table.
        const int cell = std::clamp(outer->column - 1, 0, kRowCells - 1);
        m_leftEdge = outer->column > 0 ? outer->cells[static_cast<std::size_t>(cell)].left + outer->padding : outer->left;
        m_rightLimit = outer->contentRight;
    } else {
        m_rightLimit = m_width;
        m_inTable = false;
        m_leftEdge = 4;
    }
    m_centre = closed.savedCentre;
    m_y = closed.top + closed.height;
    // What follows a table starts on the line below it where the text's
    // wrapped lines start, without a blank before its first word, rather
    // than under the last cell.
    if (m_depth == 0)
        m_x = m_leftEdge + m_wrapOffset;
}

}
