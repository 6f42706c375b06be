#include "render/HtmlTags.h"

#include "render/HtmlElement.h"

#include <algorithm>
#include <array>

namespace kv::render {

namespace {

constexpr HtmlTagRow kTags[] = {
    { "HEAD", kHtmlHead }, { "/HEAD", kHtmlHeadEnd },
    { "TITLE", kHtmlTitle }, { "/TITLE", kHtmlTitleEnd },
    { "BODY", kHtmlBody }, { "NOFRAMES", kHtmlBody }, { "/BODY", kHtmlBodyEnd }, { "/NOFRAMES", kHtmlBodyEnd },
    { "!--", kHtmlComment }, { "--", kHtmlCommentEnd },
    { "STRONG", kHtmlBold }, { "B", kHtmlBold }, { "/STRONG", kHtmlBoldEnd }, { "/B", kHtmlBoldEnd },
    { "EM", kHtmlItalic }, { "I", kHtmlItalic }, { "/EM", kHtmlItalicEnd }, { "/I", kHtmlItalicEnd },
    { "U", kHtmlUnderline }, { "/U", kHtmlUnderlineEnd },
    { "P", kHtmlParagraph }, { "/P", kHtmlParagraphEnd },
    { "BR", kHtmlBreak },
    { "HR", kHtmlRule },
    { "UL", kHtmlBulletList }, { "/UL", kHtmlBulletListEnd },
    { "OL", kHtmlNumberedList }, { "/OL", kHtmlNumberedListEnd },
    { "LI", kHtmlListItem },
    { "TABLE", kHtmlTable }, { "/TABLE", kHtmlTableEnd },
    { "THEAD", kHtmlTableHead }, { "/THEAD", kHtmlTableHeadEnd },
    { "TBODY", kHtmlTableBody }, { "/TBODY", kHtmlTableBodyEnd },
    { "TFOOT", kHtmlTableFoot }, { "/TFOOT", kHtmlTableFootEnd },
    { "TR", kHtmlRow }, { "/TR", kHtmlRowEnd },
    { "TD", kHtmlCell }, { "TH", kHtmlCell }, { "/TD", kHtmlCellEnd }, { "/TH", kHtmlCellEnd },
    { "FONT", kHtmlFont }, { "/FONT", kHtmlFontEnd },
    { "A", kHtmlLink }, { "/A", kHtmlLinkEnd },
    { "IMG", kHtmlImage },
    { "BLOCKQUOTE", kHtmlQuote }, { "/BLOCKQUOTE", kHtmlQuoteEnd },
    { "H1", kHtmlHeading }, { "H2", kHtmlHeading }, { "H3", kHtmlHeading },
    { "H4", kHtmlHeading }, { "H5", kHtmlHeading }, { "H6", kHtmlHeading },
    { "/H1", kHtmlHeadingEnd }, { "/H2", kHtmlHeadingEnd }, { "/H3", kHtmlHeadingEnd },
    { "/H4", kHtmlHeadingEnd }, { "/H5", kHtmlHeadingEnd }, { "/H6", kHtmlHeadingEnd },
    { "BIG", kHtmlBig }, { "/BIG", kHtmlBigEnd },
    { "SMALL", kHtmlSmall }, { "/SMALL", kHtmlSmallEnd },
    { "CENTER", kHtmlCenter }, { "/CENTER", kHtmlCenterEnd },
    { "SUB", kHtmlSub }, { "/SUB", kHtmlSubEnd },
    { "SUP", kHtmlSup }, { "/SUP", kHtmlSupEnd },
    { "FORM", kHtmlForm }, { "/FORM", kHtmlFormEnd },
    { "SCRIPT", kHtmlScript }, { "/SCRIPT", kHtmlScriptEnd },
    { "STYLE", kHtmlStyle }, { "/STYLE", kHtmlStyleEnd },
};

constexpr std::int32_t kContainers[] = {
    kHtmlHead, kHtmlTitle, kHtmlBody, kHtmlBold, kHtmlItalic, kHtmlUnderline, kHtmlParagraph,
    kHtmlBulletList, kHtmlNumberedList, kHtmlTable, kHtmlRow, kHtmlCell, kHtmlFont, kHtmlLink,
    kHtmlQuote, kHtmlHeading, kHtmlBig, kHtmlSmall, kHtmlCenter,
};

// The closing tags of the kinds above; the closing tags of the others
// (THEAD, TBODY, TFOOT, SUB, SUP, FORM, SCRIPT, STYLE) end no level.
constexpr std::int32_t kLevelClosers[] = {
    kHtmlHeadEnd, kHtmlTitleEnd, kHtmlBodyEnd, kHtmlBoldEnd, kHtmlItalicEnd, kHtmlUnderlineEnd,
    kHtmlParagraphEnd, kHtmlBulletListEnd, kHtmlNumberedListEnd, kHtmlTableEnd, kHtmlRowEnd,
    kHtmlCellEnd, kHtmlFontEnd, kHtmlLinkEnd, kHtmlQuoteEnd, kHtmlHeadingEnd, kHtmlBigEnd,
    kHtmlSmallEnd, kHtmlCenterEnd,
};

}

std::span<const HtmlTagRow> HtmlTagTable()
{
    return kTags;
}

std::int32_t HtmlKindOfTag(std::string_view upperName)
{
    for (const HtmlTagRow& row : kTags)
        if (row.name == upperName)
            return row.kind;
    return kHtmlUnknown;
}

bool IsHtmlContainer(std::int32_t kind)
{
    return std::find(std::begin(kContainers), std::end(kContainers), kind) != std::end(kContainers);
}

bool HtmlKindClosesLevel(std::int32_t kind)
{
    return std::find(std::begin(kLevelClosers), std::end(kLevelClosers), kind) != std::end(kLevelClosers);
}

}
