#include "render/FramedPanel.h"

namespace kv::render {

namespace {

ui::Rect rectOf(const TwipsRect& r)
{
    return { r.left, r.top, r.width, r.height };
}

}

FramedPanel::FramedPanel(ui::Form& form, std::string name, int index)
    : ui::OwnerDrawnControl(form, std::move(name), index)
{
    const RgbColour back = FramedPanelLayout::kDefaultBackColour;
    setBackColor(ui::Color::rgb(back.red, back.green, back.blue));
}

FramedPanelLayout FramedPanel::layout() const
{
    FramedPanelLayout layout;
    layout.resize(width(), height());
    const ui::Rgb back = backColor().resolved();
    layout.setBackColour({ back.red, back.green, back.blue });
    return layout;
}

void FramedPanel::paint(ui::Surface& surface)
{
    const FramedPanelLayout panel = layout();
    const RgbColour border = FramedPanelLayout::kBorderColour;
    const RgbColour back = panel.backColour();
    surface.fillRect(rectOf(panel.border()), ui::Color::rgb(border.red, border.green, border.blue));
    surface.fillRect(rectOf(panel.background()), ui::Color::rgb(back.red, back.green, back.blue));
}

}
