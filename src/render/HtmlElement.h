#pragma once

// One element of an HTML label document: a tag or a run of text, with what
// the parser read from it, what the layout pass stores in it, and its place
// in the tree over the element list.

#include "ui/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv::render {

// Element kinds. An opening tag has a kind number and its closing tag the
// next one where the tag has a closing form.
enum HtmlKind : std::int32_t {
    kHtmlText = 0,
    kHtmlUnknown = 1,
    kHtmlHead = 2, kHtmlHeadEnd = 3,
    kHtmlTitle = 4, kHtmlTitleEnd = 5,
    kHtmlBody = 6, kHtmlBodyEnd = 7,
    kHtmlComment = 8, kHtmlCommentEnd = 9,
    kHtmlBold = 10, kHtmlBoldEnd = 11,
    kHtmlItalic = 12, kHtmlItalicEnd = 13,
    kHtmlUnderline = 14, kHtmlUnderlineEnd = 15,
    kHtmlParagraph = 16, kHtmlParagraphEnd = 17,
    kHtmlBreak = 18,
    kHtmlRule = 19,
    kHtmlBulletList = 20, kHtmlBulletListEnd = 21,
    kHtmlNumberedList = 22, kHtmlNumberedListEnd = 23,
    kHtmlListItem = 24,
    kHtmlTable = 25, kHtmlTableEnd = 26,
    kHtmlTableHead = 27, kHtmlTableHeadEnd = 28,
    kHtmlTableBody = 29, kHtmlTableBodyEnd = 30,
    kHtmlTableFoot = 31, kHtmlTableFootEnd = 32,
    kHtmlRow = 33, kHtmlRowEnd = 34,
    kHtmlCell = 35, kHtmlCellEnd = 36,
    kHtmlFont = 37, kHtmlFontEnd = 38,
    kHtmlLink = 39, kHtmlLinkEnd = 40,
    kHtmlImage = 41,
    kHtmlQuote = 42, kHtmlQuoteEnd = 43,
    kHtmlHeading = 44, kHtmlHeadingEnd = 45,
    kHtmlBig = 46, kHtmlBigEnd = 47,
    kHtmlSmall = 48, kHtmlSmallEnd = 49,
    kHtmlCenter = 50, kHtmlCenterEnd = 51,
    kHtmlSub = 52, kHtmlSubEnd = 53,
    kHtmlSup = 54, kHtmlSupEnd = 55,
    kHtmlForm = 56, kHtmlFormEnd = 57,
    kHtmlScript = 58, kHtmlScriptEnd = 59,
    kHtmlStyle = 60, kHtmlStyleEnd = 61,
};

struct HtmlElement {
    std::string rawText;  // the whole tag with its angle brackets, or the run of text
    bool isTag { false };
    std::int32_t kind { kHtmlText };
    std::string anchorName;          // A: ID or NAME
    std::vector<std::string> words;  // text runs: the cleaned text split at single spaces
    std::string fontFace;            // FONT
    double fontSize { 0 };           // FONT, H1..H6, BIG, SMALL
    ui::Color colour;                // FONT
    std::string linkAddress;         // A: HREF, cleaned
    std::string linkTitle;           // A: TITLE

    // Box in document pixels, set by the layout pass; a link starts at -1.
    int top { 0 };
    int left { 0 };
    int bottom { 0 };
    int right { 0 };
    int lineIndent { 0 };  // where wrapped lines start, from the block's left edge
    bool centred { false };
    bool rightAligned { false };

    std::string pictureSource;       // IMG: SRC, cleaned
    std::string pictureAlternative;  // IMG: ALT, cleaned
    int pictureWidth { 0 };          // IMG: 0 = the picture's own size
    int pictureHeight { 0 };
    int horizontalSpace { 2 };
    int verticalSpace { 2 };

    bool orderedItem { false };  // LI inside an OL
    int itemNumber { 0 };

    double tableWidth { 1 };  // TABLE: at most 1 a fraction of the room, above 1 pixels
    int computedWidth { 0 };  // TABLE: pixels, worked out by layout
    double cellWidth { 1 };   // TD/TH: below 1 a fraction, above 1 pixels, 1 = not given
    int cellSpanWidth { 0 };  // TD/TH: pixels including spanned columns
    int border { 0 };
    int cellPadding { 2 };
    int cellSpacing { 2 };
    int columnSpan { 1 };

    // The tree. Closing tags that end a level stand in their parent's children
    // after the counted ones.
    int childCount { 0 };
    std::vector<int> children;
    int parent { 0 };  // 0: the root, which also stands for no parent
    int positionInParent { 0 };
    int ownIndex { 0 };
};

}
