#include "render/HtmlLabel.h"

#include "base/Vb.h"
#include "render/HtmlMeasuringSurface.h"
#include "ui/Desktop.h"
#include "ui/Form.h"
#include "ui/PropertyRows.h"

#include <algorithm>
#include <utility>

namespace kv::render {

namespace {

constexpr int kBarWidth = 255;        // twips: the standard vertical scroll bar
constexpr int kMinimumSizedHeight = 360;
constexpr int kScrollStep = 10;       // document pixels per step of the bar
constexpr int kClickDelay = 100;      // milliseconds
constexpr int kMaxCallArguments = 8;

bool quotedOpen(const std::string& piece)
{
    // An argument still inside its quotes: it begins with a quote that has
    // not been closed yet (leading spaces before the quote do not count).
    std::string trimmed = base::trimSpaces(piece);
    if (trimmed.empty() || (trimmed.front() != '"' && trimmed.front() != '\''))
        return false;
    return trimmed.size() < 2 || trimmed.back() != trimmed.front();
}

std::string unquoted(std::string_view piece)
{
    std::string trimmed = base::trimSpaces(piece);
    if (trimmed.size() >= 2 && (trimmed.front() == '"' || trimmed.front() == '\'') && trimmed.back() == trimmed.front())
        return trimmed.substr(1, trimmed.size() - 2);
    return trimmed;
}

}

HtmlLabel::HtmlLabel(ui::Form& form, std::string name, int index)
    : ui::OwnerDrawnControl(form, std::move(name), index)
{
    m_document.setBaseFont("Arial", 10);
    setAppearance(1);
    setBorderStyle(1);
    setBackColor(ui::colors::ButtonFace);
    // The view takes the keys for scrolling once clicked; it is not a tab stop.
    setFocusable(true);
    setTabStop(false);
    applySizing();
}

void HtmlLabel::setEnableScroll(bool on)
{
    m_enableScroll = on;
    if (on)
        (void)scrollBar();
    applySizing();
    if (m_bar && !on)
        m_bar->setVisible(false);
}

ui::ScrollBar& HtmlLabel::scrollBar()
{
    if (!m_bar) {
        m_bar = &form().add<ui::ScrollBar>(name() + "_vscScroll", ui::ScrollBar::Orientation::Vertical);
        m_bar->setContainer(this);
        m_bar->setVisible(false);
        m_bar->setMax(0);
        m_bar->setTabStop(false);
        m_bar->onChange = [this] {
            // Dragging or clicking the bar: paint the view at the new position.
            m_scrollOffset = kScrollStep * m_bar->value();
            invalidate();
        };
        placeBar();
    }
    return *m_bar;
}

ui::Timer& HtmlLabel::clickTimer()
{
    if (!m_timer) {
        m_timer = &form().add<ui::Timer>(name() + "_tmrHyperlinkClick");
        m_timer->setEnabled(false);
        (void)m_timer->setInterval(kClickDelay);
        m_timer->onTimer = [this] { followPendingLink(); };
    }
    return *m_timer;
}

void HtmlLabel::setDocumentHtml(std::string_view html)
{
    m_document.setBackColour(backColor());
    m_document.parse(html);
    // A BODY's BGCOLOR is the control's own background from now on.
    if (m_document.backColour() != backColor())
        setBackColor(m_document.backColour());
    refresh(false);
}

std::string HtmlLabel::documentTitle() const
{
    return m_document.count() == 0 ? std::string("Unknown") : m_document.title();
}

void HtmlLabel::setDefaultFontName(std::string name)
{
    m_document.setBaseFont(std::move(name), m_document.baseFontSize());
}

void HtmlLabel::setDefaultFontSize(double size)
{
    m_document.setBaseFont(m_document.baseFontName(), size);
}

int HtmlLabel::areaWidth() const { return std::max(0, ui::twipsToPixels(m_areaWidth)); }

int HtmlLabel::areaHeight() const { return std::max(0, ui::twipsToPixels(m_areaHeight)); }

void HtmlLabel::stateChanged(ui::Aspect aspect)
{
    if ((aspect == ui::Aspect::Geometry || aspect == ui::Aspect::All)
        && (width() != m_sizedWidth || height() != m_sizedHeight))
        applySizing();
}

void HtmlLabel::applySizing()
{
    // A control too small to hold anything, or a minimised window, keeps its last sizes.
    if (height() <= kMinimumSizedHeight && m_sizedHeight >= 0)
        return;
    if (form().windowState() == 1 && m_sizedHeight >= 0)
        return;
    m_sizedWidth = width();
    m_sizedHeight = height();
    const int margin = appearance() == 1 ? 60 : 30;
    if (m_enableScroll) {
        const int barLeft = width() - kBarWidth - margin;
        const int barHeight = height() - inset() - margin;
        m_areaWidth = std::max(0, barLeft - inset());
        m_areaHeight = std::max(0, barHeight);
    } else {
        const int frame = appearance() == 1 ? 30 : 0;
        m_areaWidth = std::max(0, width() - frame);
        m_areaHeight = std::max(0, height() - frame);
    }
    placeBar();
    scrollTo(0);
}

void HtmlLabel::placeBar()
{
    if (!m_bar)
        return;
    const int margin = appearance() == 1 ? 60 : 30;
    const int barLeft = width() - kBarWidth - margin;
    m_bar->move(barLeft, inset(), kBarWidth, std::max(0, height() - inset() - margin));
}

void HtmlLabel::scrollTo(int value)
{
    if (m_bar) {
        value = std::clamp(value, 0, std::max(0, m_bar->max()));
        (void)m_bar->setValue(value);
        m_scrollOffset = kScrollStep * m_bar->value();
    } else {
        m_scrollOffset = 0;
    }
    invalidate();
}

HtmlLayout::PictureLoader HtmlLabel::loader() const
{
    if (!onLoadImage)
        return {};
    return [this](std::string_view source) { return onLoadImage(source); };
}

void HtmlLabel::layOut()
{
    // The layout pass measures with the backend's metrics and stores every
    // element's box; what it draws is not kept (painting redraws from the boxes).
    HtmlMeasuringSurface surface(form().desktop().textMetrics());
    m_document.setBackColour(backColor());
    HtmlLayout layout(m_document, surface, areaWidth(), areaHeight());
    layout.setPictureLoader(loader());
    layout.layOut();
    m_laidOut = true;
}

void HtmlLabel::refresh(bool paintOnly)
{
    setMousePointer(ui::MousePointer::Hourglass);
    applySizing();
    if ((!paintOnly || !m_laidOut) && m_document.count() > 0)
        layOut();
    if (m_enableScroll) {
        ui::ScrollBar& bar = scrollBar();
        int maximum = 0;
        if (m_document.count() > 0)
            maximum = (m_document.elements().back().bottom + 20 - areaHeight()) / kScrollStep;
        (void)bar.setValue(0);
        bar.setMax(std::max(0, maximum));
        bar.setLargeChange(std::max(1, areaHeight() / kScrollStep));
        bar.setSmallChange(1);
        bar.setEnabled(maximum > 0);
        bar.setVisible(true);
        bar.zOrder(0);
    } else if (m_bar) {
        m_bar->setVisible(false);
    }
    m_scrollOffset = 0;
    invalidate();
    setMousePointer(ui::MousePointer::Default);
}

int HtmlLabel::linkAt(int x, int y, bool edgesIncluded) const
{
    if (!m_document.anchorsEnabled())
        return -1;
    const auto& elements = m_document.elements();
    for (int index : m_document.anchors()) {
        if (index < 0 || index >= m_document.count())
            continue;
        const HtmlElement& link = elements[static_cast<std::size_t>(index)];
        if (link.linkAddress.empty())
            continue;
        const int top = link.top - m_scrollOffset;
        const int bottom = link.bottom - m_scrollOffset;
        const bool inside = edgesIncluded
            ? (link.left <= x && x <= link.right && top <= y && y <= bottom)
            : (link.left < x && x < link.right && top < y && y < bottom);
        if (inside)
            return index;
    }
    return -1;
}

void HtmlLabel::toViewPixels(const ui::MouseEvent& event, int& x, int& y) const
{
    x = ui::twipsToPixels(event.x - inset());
    y = ui::twipsToPixels(event.y - inset());
}

void HtmlLabel::userMouse(ui::MouseAction action, const ui::MouseEvent& event)
{
    ui::OwnerDrawnControl::userMouse(action, event);
    if (!isEffectivelyVisible() || !isEffectivelyEnabled() || !m_document.anchorsEnabled())
        return;
    int x = 0;
    int y = 0;
    toViewPixels(event, x, y);
    if (action == ui::MouseAction::Move)
        pointerMoved(x, y);
    else if (action == ui::MouseAction::Up)
        released(x, y);
}

void HtmlLabel::pointerMoved(int x, int y)
{
    const int found = linkAt(x, y, false);
    if (found < 0) {
        if (mousePointer() != ui::MousePointer::Arrow)
            setMousePointer(ui::MousePointer::Arrow);
        if (!toolTipText().empty())
            setToolTipText({});
        return;
    }
    if (mousePointer() != ui::MousePointer::Hand)
        setMousePointer(ui::MousePointer::Hand);
    if (m_enableTooltips) {
        const HtmlElement& link = m_document.elements()[static_cast<std::size_t>(found)];
        const std::string& tip = link.linkTitle.empty() ? link.linkAddress : link.linkTitle;
        if (toolTipText() != tip)
            setToolTipText(tip);
    }
}

void HtmlLabel::released(int x, int y)
{
    const int found = linkAt(x, y, true);
    if (found < 0)
        return;
    const std::string address = m_document.elements()[static_cast<std::size_t>(found)].linkAddress;
    if (address.front() == '#' && m_enableScroll) {
        // An in-page anchor: the last element of that name decides where the view goes.
        const std::string_view target = std::string_view(address).substr(1);
        const int maximum = std::max(0, scrollBar().max());
        int value = -1;
        for (const HtmlElement& element : m_document.elements())
            if (element.anchorName == target)
                value = std::min(element.top / kScrollStep, maximum);
        if (value >= 0)
            scrollTo(value);
        return;
    }
    m_pendingLink = address;
    ui::Timer& timer = clickTimer();
    // A second click within the delay replaces the link and starts the count again.
    timer.setEnabled(false);
    timer.setEnabled(true);
}

void HtmlLabel::followPendingLink()
{
    if (m_timer)
        m_timer->setEnabled(false);
    const std::string address = std::exchange(m_pendingLink, std::string());
    if (address.empty())
        return;
    if (base::startsWithNoCase(address, "VB:")) {
        VbCall call = readVbCall(std::string_view(address).substr(3));
        if (call.name.empty())
            return;
        if (static_cast<int>(call.arguments.size()) > kMaxCallArguments)
            call.arguments.clear();
        // The host's own business: an unknown name or a failing call shows nothing.
        (void)form().callMethod(call.name, call.arguments);
        return;
    }
    if (onHyperlinkClick)
        onHyperlinkClick(address);
}

HtmlLabel::VbCall HtmlLabel::readVbCall(std::string_view text)
{
    VbCall call;
    std::string piece;
    bool named = false;
    auto endArgument = [&] {
        std::string argument = unquoted(piece);
        if (!argument.empty())
            call.arguments.push_back(std::move(argument));
        piece.clear();
    };
    for (char c : text) {
        if (!named) {
            if (c == ' ' || c == '(') {
                call.name = base::trimSpaces(piece);
                named = !call.name.empty();
                piece.clear();
            } else {
                piece += c;
            }
            continue;
        }
        if ((c == ',' || c == ')') && !quotedOpen(piece))
            endArgument();
        else
            piece += c;
    }
    if (!base::trimSpaces(piece).empty()) {
        if (!named)
            call.name = base::trimSpaces(piece);
        else
            endArgument();
    }
    return call;
}

bool HtmlLabel::userNavigationKey(int keyCode, int shift)
{
    if (!m_enableScroll || !m_bar || !isEffectivelyEnabled())
        return false;
    const int value = m_bar->value();
    const int minimum = std::min(m_bar->min(), m_bar->max());
    const int maximum = std::max(m_bar->min(), m_bar->max());
    const bool ctrl = (shift & ui::kCtrlMask) != 0;
    int target = value;
    switch (keyCode) {
    case ui::keys::PageUp: target = std::max(minimum, value - m_bar->largeChange()); break;
    case ui::keys::PageDown: target = std::min(maximum, value + m_bar->largeChange()); break;
    case ui::keys::Up: target = value > minimum ? value - m_bar->smallChange() : value; break;
    case ui::keys::Down: target = value < maximum ? value + m_bar->smallChange() : value; break;
    case ui::keys::Home:
        if (!ctrl)
            return false;
        target = minimum;
        break;
    case ui::keys::End:
        if (!ctrl)
            return false;
        target = maximum;
        break;
    default: return false;
    }
    (void)m_bar->setValue(std::clamp(target, minimum, maximum));
    return true;
}

void HtmlLabel::paint(ui::Surface& surface)
{
    const int inset = appearance() == 1 ? 15 : 0;
    m_document.setBackColour(backColor());
    if (!m_laidOut && m_document.count() > 0)
        layOut();
    HtmlLayout layout(m_document, surface, areaWidth(), areaHeight());
    layout.setPictureLoader(loader());
    layout.setOrigin(inset, inset);
    if (m_document.count() > 0) {
        layout.paint(m_scrollOffset);
    } else {
        surface.clear();
        surface.fillRect({ inset, inset, areaWidth() * 15, areaHeight() * 15 }, backColor());
    }
    // The face around the view is painted too, so nothing behind the label
    // shows; painting it after the document cuts off a last line that runs
    // past the view's lower edge.
    const int viewRight = inset + areaWidth() * 15;
    const int viewBottom = inset + areaHeight() * 15;
    surface.fillRect({ 0, viewBottom, width(), std::max(0, height() - viewBottom) }, m_document.backColour());
    surface.fillRect({ viewRight, 0, std::max(0, width() - viewRight), viewBottom }, m_document.backColour());
    if (appearance() == 1) {
        // A sunken frame around the drawing area.
        const int right = width() - 15;
        const int bottom = height() - 15;
        const ui::Color dark = ui::Color::system(ui::SystemColor::ButtonShadow);
        surface.line(0, 0, right, 0, dark);
        surface.line(0, 0, 0, bottom, dark);
        surface.line(right, 0, right, bottom, ui::colors::White);
        surface.line(0, bottom, right + 15, bottom, ui::colors::White);
    }
}

const ui::PropertyTable& HtmlLabel::properties() const
{
    static const ui::PropertyTable table(&ui::OwnerDrawnControl::properties(), {
        ui::rows::text<HtmlLabel>("DocumentHTML", &HtmlLabel::documentHtml,
                                  [](HtmlLabel& l, const std::string& html) { l.setDocumentHtml(html); }),
        ui::rows::text<HtmlLabel>("DocumentTitle", &HtmlLabel::documentTitle, nullptr),
        ui::rows::text<HtmlLabel>("Version", [](const HtmlLabel&) { return std::string(kVersion); }, nullptr),
        ui::rows::text<HtmlLabel>("DefaultFontName", &HtmlLabel::defaultFontName,
                                  [](HtmlLabel& l, const std::string& name) { l.setDefaultFontName(name); }),
        ui::rows::real<HtmlLabel>("DefaultFontSize", &HtmlLabel::defaultFontSize, &HtmlLabel::setDefaultFontSize, 1, 2048),
        ui::rows::boolean<HtmlLabel>("EnableAnchors", &HtmlLabel::enableAnchors, &HtmlLabel::setEnableAnchors),
        ui::rows::boolean<HtmlLabel>("EnableScroll", &HtmlLabel::enableScroll, &HtmlLabel::setEnableScroll),
        ui::rows::boolean<HtmlLabel>("EnableTooltips", &HtmlLabel::enableTooltips, &HtmlLabel::setEnableTooltips),
    });
    return table;
}

}
