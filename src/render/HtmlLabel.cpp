#include "render/HtmlLabel.h"

#include "ui/Desktop.h"
#include "ui/DisplayList.h"
#include "ui/Form.h"
#include "ui/PropertyRows.h"
#include "ui/RecordingSurface.h"

#include <algorithm>

namespace kv::render {

HtmlLabel::HtmlLabel(ui::Form& form, std::string name, int index)
    : ui::OwnerDrawnControl(form, std::move(name), index)
{
    m_document.setBaseFont("Arial", 10);
    setAppearance(1);
    setBorderStyle(1);
    setBackColor(ui::colors::ButtonFace);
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

int HtmlLabel::areaWidth() const
{
    const int inset = appearance() == 1 ? 30 : 0;
    return std::max(0, ui::twipsToPixels(width() - inset));
}

int HtmlLabel::areaHeight() const
{
    const int inset = appearance() == 1 ? 30 : 0;
    return std::max(0, ui::twipsToPixels(height() - inset));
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
    ui::DisplayList scratch;
    ui::RecordingSurface surface(form().desktop().textMetrics(), scratch);
    m_document.setBackColour(backColor());
    HtmlLayout layout(m_document, surface, areaWidth(), areaHeight());
    layout.setPictureLoader(loader());
    layout.layOut();
    m_laidOut = true;
}

void HtmlLabel::refresh(bool paintOnly)
{
    if (!paintOnly || !m_laidOut) {
        m_scrollOffset = 0;
        if (m_document.count() > 0)
            layOut();
    }
    invalidate();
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
