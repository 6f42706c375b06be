#include "render/HtmlDocument.h"

#include "base/Vb.h"
#include "render/HtmlTags.h"
#include "render/HtmlText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kv::render {

namespace {

// Pictures larger than this are refused, so pixel and twip positions stay in range.
constexpr int kMaxPictureSide = 65535;

// A whole number within [low, high]; false when the text is not a number or
// falls outside (the field then keeps what it has).
bool wholeNumber(std::string_view text, int& out, int low = -32768, int high = 32767)
{
    double value = 0;
    if (!base::convertToNumber(text, value))
        return false;
    value = base::roundHalfEven(value);
    if (!(value >= low && value <= high))
        return false;
    out = static_cast<int>(value);
    return true;
}

bool number(std::string_view text, double& out)
{
    double value = 0;
    if (!base::convertToNumber(text, value) || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

// "50%" is 0.5, "120" is 120.
bool widthValue(std::string_view text, double& out)
{
    const std::size_t percent = text.find('%');
    if (percent == std::string_view::npos)
        return number(text, out);
    if (!number(base::trimSpaces(text.substr(0, percent)), out))
        return false;
    out /= 100;
    return true;
}

}

void HtmlDocument::setBaseFont(std::string name, double size)
{
    m_baseFontName = std::move(name);
    m_baseFontSize = size;
}

void HtmlDocument::parse(std::string_view text)
{
    m_text = NormaliseHtml(text);
    m_textColour = ui::Color::rgb(0, 0, 0);
    m_linkColour = ui::Color::rgb(0, 0, 255);
    tokenise();
    m_backgroundPicture.clear();
    m_anchors.clear();
    for (HtmlElement& element : m_elements) {
        classify(element);
        if (m_anchorsEnabled && element.isTag && element.kind == kHtmlLink)
            m_anchors.push_back(element.ownIndex);
    }
    buildTree();
}

void HtmlDocument::tokenise()
{
    m_elements.clear();
    const std::string& text = m_text;
    // At most a tag and the text after it for every "<": room for them all at once.
    const auto opens = static_cast<std::size_t>(std::count(text.begin(), text.end(), '<'));
    m_elements.reserve(std::min<std::size_t>(2 * opens, kMaxElements));
    auto append = [this](std::string raw) {
        HtmlElement element;
        element.rawText = std::move(raw);
        element.ownIndex = count();
        m_elements.push_back(std::move(element));
    };
    std::size_t cursor = 0;
    while (count() < kMaxElements) {
        const std::size_t open = text.find('<', cursor);
        if (open == std::string::npos)
            break;
        std::size_t end = std::string::npos;
        if (text.compare(open, 4, "<!--") == 0) {
            const std::size_t close = text.find("-->", open);
            if (close != std::string::npos)
                end = close + 2;
        } else {
            end = text.find('>', open);
        }
        if (end == std::string::npos)
            break;  // a tag without its end ends the document
        append(text.substr(open, end - open + 1));
        cursor = end + 1;
        const std::size_t next = text.find('<', cursor);
        if (next == std::string::npos)
            break;  // text after the last tag is not kept
        if (next > cursor && count() < kMaxElements) {
            std::string between = text.substr(cursor, next - cursor);
            if (!base::trimSpaces(between).empty())
                append(std::move(between));
        }
        cursor = next;
    }
}

void HtmlDocument::classify(HtmlElement& element)
{
    const std::string& raw = element.rawText;
    element.isTag = raw.size() >= 2 && raw.front() == '<' && raw.back() == '>';
    if (!element.isTag) {
        element.kind = kHtmlText;
        const std::string cleaned = CleanHtmlText(raw);
        element.words.clear();
        std::size_t start = 0;
        for (;;) {
            const std::size_t space = cleaned.find(' ', start);
            element.words.push_back(cleaned.substr(start, space == std::string::npos ? std::string::npos : space - start));
            if (space == std::string::npos)
                break;
            start = space + 1;
        }
        return;
    }
    const std::string name = HtmlTagName(raw);
    element.kind = HtmlKindOfTag(name);
    const double base = m_baseFontSize;
    switch (element.kind) {
    case kHtmlHeading:
        element.fontSize = base + 1.2 * (7 - (name.back() - '0'));
        return;
    case kHtmlBig:
        element.fontSize = base + 1;
        return;
    case kHtmlSmall:
        element.fontSize = base - 1;
        return;
    case kHtmlBody:
    case kHtmlTable:
    case kHtmlCell:
    case kHtmlFont:
    case kHtmlLink:
    case kHtmlImage:
        break;
    default:
        return;
    }

    const HtmlAttributes attributes = ExtractHtmlAttributes(raw);
    switch (element.kind) {
    case kHtmlTable:
        element.cellSpacing = 2;
        element.cellPadding = 2;
        element.tableWidth = 1;
        break;
    case kHtmlCell:
        element.columnSpan = 1;
        element.cellWidth = 1;
        break;
    case kHtmlFont:
        element.fontFace = m_baseFontName;
        element.colour = m_textColour;
        element.fontSize = base;
        break;
    case kHtmlLink:
        element.top = element.left = element.bottom = element.right = -1;
        break;
    case kHtmlImage:
        element.horizontalSpace = 2;
        element.verticalSpace = 2;
        break;
    default:
        break;
    }

    // A value that does not convert ends this element's reading; what was read stays.
    for (int i = 0; i < attributes.count(); ++i) {
        const std::string& key = attributes.names[static_cast<std::size_t>(i)];
        const std::string& value = attributes.values[static_cast<std::size_t>(i)];
        bool ok = true;
        switch (element.kind) {
        case kHtmlBody:
            if (key == "BGCOLOR")
                m_backColour = ParseHtmlColour(value);
            else if (key == "TEXT")
                m_textColour = ParseHtmlColour(value);
            else if (key == "LINK")
                m_linkColour = ParseHtmlColour(value);
            else if (key == "BACKGROUND")
                m_backgroundPicture = value;
            break;
        case kHtmlTable:
            if (key == "WIDTH")
                ok = widthValue(value, element.tableWidth);
            else if (key == "BORDER")
                ok = wholeNumber(value, element.border);
            else if (key == "CELLPADDING")
                ok = wholeNumber(value, element.cellPadding);
            else if (key == "CELLSPACING")
                ok = wholeNumber(value, element.cellSpacing);
            else if (key == "ALIGN" && base::equalsNoCase(value, "CENTER"))
                element.centred = true;
            break;
        case kHtmlCell:
            if (key == "WIDTH")
                ok = widthValue(value.find('%') == std::string::npos ? base::replaceAll(value, "px", "") : value,
                                element.cellWidth);
            else if (key == "COLSPAN")
                ok = wholeNumber(value, element.columnSpan);
            else if (key == "ALIGN" && base::equalsNoCase(value, "CENTER"))
                element.centred = true;
            else if (key == "ALIGN" && base::equalsNoCase(value, "RIGHT"))
                element.rightAligned = true;
            break;
        case kHtmlFont:
            if (key == "FACE") {
                const std::size_t comma = value.find(',');
                element.fontFace = comma != std::string::npos && comma >= 1 ? value.substr(0, comma) : value;
            } else if (key == "COLOR") {
                element.colour = ParseHtmlColour(value);
            } else if (key == "SIZE") {
                double size = 0;
                if (number(value, size)) {
                    const bool relative = !value.empty() && (value.front() == '+' || value.front() == '-');
                    element.fontSize = relative ? base + 1.2 * size : base + 1.2 * (size - 3);
                }
            }
            break;
        case kHtmlLink:
            if (key == "HREF")
                element.linkAddress = CleanHtmlText(value);
            else if (key == "ID" || key == "NAME")
                element.anchorName = value;
            else if (key == "TITLE")
                element.linkTitle = value;
            break;
        case kHtmlImage:
            if (key == "SRC")
                element.pictureSource = CleanHtmlText(value);
            else if (key == "ALT")
                element.pictureAlternative = CleanHtmlText(value);
            else if (key == "WIDTH")
                ok = wholeNumber(value, element.pictureWidth, 0, kMaxPictureSide);
            else if (key == "HEIGHT")
                ok = wholeNumber(value, element.pictureHeight, 0, kMaxPictureSide);
            else if (key == "HSPACE")
                ok = wholeNumber(value, element.horizontalSpace);
            else if (key == "VSPACE")
                ok = wholeNumber(value, element.verticalSpace);
            else if (key == "BORDER")
                ok = wholeNumber(value, element.border);
            break;
        default:
            break;
        }
        if (!ok)
            return;
    }
}

// The tree over the list. Element 0 is the root; every container collects
// what follows until a closing tag ends it (whatever the container's kind).
// The walk keeps its own stack, so deep nesting cannot exhaust the call
// stack, and a stray closing tag at the top level ends nothing: the root has
// no closing tag, and the elements after it stay in the tree.
void HtmlDocument::buildTree()
{
    if (m_elements.empty())
        return;
    std::vector<int> open { 0 };
    for (int i = 1; i < count(); ++i) {
        HtmlElement& element = m_elements[static_cast<std::size_t>(i)];
        HtmlElement& parent = m_elements[static_cast<std::size_t>(open.back())];
        element.parent = open.back();
        element.positionInParent = static_cast<int>(parent.children.size());
        parent.children.push_back(i);
        if (!element.isTag)
            ++parent.childCount;
        else if (IsHtmlContainer(element.kind)) {
            ++parent.childCount;
            open.push_back(i);
        } else if (HtmlKindClosesLevel(element.kind)) {
            if (open.size() > 1)
                open.pop_back();
            else
                ++parent.childCount;
        } else {
            ++parent.childCount;
        }
    }
}

std::string HtmlDocument::title() const
{
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        if (m_elements[i].isTag && m_elements[i].kind == kHtmlTitle) {
            // An empty title (the closing tag follows at once) has no text.
            if (i + 1 < m_elements.size() && !m_elements[i + 1].isTag)
                return CleanHtmlText(m_elements[i + 1].rawText);
            break;
        }
    }
    return "Unknown";
}

int HtmlDocument::parentOf(int index) const
{
    if (index <= 0 || index >= count())
        return -1;
    const int parent = m_elements[static_cast<std::size_t>(index)].parent;
    return parent == 0 ? -1 : parent;
}

int HtmlDocument::firstChildOf(int index) const
{
    if (index < 0 || index >= count())
        return -1;
    const HtmlElement& element = m_elements[static_cast<std::size_t>(index)];
    return element.childCount > 0 ? element.children.front() : -1;
}

int HtmlDocument::nextSiblingOf(int index) const
{
    if (index <= 0 || index >= count())
        return -1;
    const HtmlElement& element = m_elements[static_cast<std::size_t>(index)];
    const HtmlElement& parent = m_elements[static_cast<std::size_t>(element.parent)];
    const int next = element.positionInParent + 1;
    return next < parent.childCount ? parent.children[static_cast<std::size_t>(next)] : -1;
}

}
