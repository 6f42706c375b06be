#include "render/ProgressBar.h"

#include "ui/VbError.h"
#include "ui/VbValue.h"

namespace kv::render {

using ui::Object;
using ui::PropertyTable;

namespace {

ui::Color colorOf(const RgbColour& rgb)
{
    return ui::Color::rgb(rgb.red, rgb.green, rgb.blue);
}

ui::Rect rectOf(const TwipsRect& r)
{
    return { r.left, r.top, r.width, r.height };
}

ProgressBar& bar(Object& o)
{
    return static_cast<ProgressBar&>(o);
}

const ProgressBar& bar(const Object& o)
{
    return static_cast<const ProgressBar&>(o);
}

// The size is the control's own: asking for another one changes nothing.
base::Status keepSize(Object&, std::string_view text)
{
    const auto value = ui::vb::toDouble(text);
    return value ? base::Status() : value.status();
}

}

ProgressBar::ProgressBar(ui::Form& form, std::string name, int index)
    : ui::OwnerDrawnControl(form, std::move(name), index)
{
    move(left(), top(), ProgressBarLayout::kWidth, ProgressBarLayout::kHeight);
}

void ProgressBar::setMin(int min)
{
    m_layout.setMin(min);
}

void ProgressBar::setMax(int max)
{
    m_layout.setMax(max);
    invalidate();
}

void ProgressBar::setValue(double value)
{
    m_layout.setValue(value);
    invalidate();
}

void ProgressBar::paint(ui::Surface& surface)
{
    surface.fillRect(rectOf(m_layout.frame()), colorOf(ProgressBarLayout::kFrameColour));
    if (m_layout.barWidth() > 0)
        surface.fillRect(rectOf(m_layout.bar()), colorOf(ProgressBarLayout::kBarColour));
    surface.fillRect(rectOf(m_layout.endMark()), colorOf(ProgressBarLayout::kEndMarkColour));
}

const PropertyTable& ProgressBar::properties() const
{
    static const PropertyTable table(&ui::OwnerDrawnControl::properties(), {
        { "Min",
            [](const Object& o) -> base::Result<std::string> { return ui::vb::fromLong(bar(o).layout().min()); },
            [](Object& o, std::string_view text) -> base::Status {
                const auto value = ui::vb::toInteger(text);
                if (!value)
                    return value.status();
                bar(o).setMin(*value);
                return {};
            } },
        { "Max",
            [](const Object& o) -> base::Result<std::string> { return ui::vb::fromLong(bar(o).layout().max()); },
            [](Object& o, std::string_view text) -> base::Status {
                const auto value = ui::vb::toInteger(text);
                if (!value)
                    return value.status();
                bar(o).setMax(*value);
                return {};
            } },
        { "Value",
            [](const Object& o) -> base::Result<std::string> { return ui::vb::fromDouble(bar(o).layout().value()); },
            [](Object& o, std::string_view text) -> base::Status {
                const auto value = ui::vb::toDouble(text);
                if (!value)
                    return value.status();
                bar(o).setValue(*value);
                return {};
            } },
        { "Width", [](const Object& o) -> base::Result<std::string> { return ui::vb::fromLong(bar(o).width()); }, keepSize },
        { "Height", [](const Object& o) -> base::Result<std::string> { return ui::vb::fromLong(bar(o).height()); }, keepSize },
    });
    return table;
}

}
