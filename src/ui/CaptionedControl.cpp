#include "ui/CaptionedControl.h"

#include "ui/PropertyRows.h"

namespace kv::ui {

CaptionedControl::CaptionedControl(Form& form, ControlKind kind, std::string name, int index)
    : Control(form, kind, std::move(name), index)
{
}

void CaptionedControl::setCaption(std::string caption)
{
    if (caption == m_caption)
        return;
    m_caption = std::move(caption);
    changed(Aspect::Text);
}

void CaptionedControl::setAlignment(int alignment)
{
    m_alignment = alignment;
    changed(Aspect::Style);
}

void CaptionedControl::setStyle(int style)
{
    m_style = style;
    changed(Aspect::Style);
}

void CaptionedControl::setPicture(Picture picture)
{
    m_picture = std::move(picture);
    changed(Aspect::Picture);
}

char CaptionedControl::accessKey() const { return accessKeyOf(m_caption); }

const PropertyTable& CaptionedControl::captionedProperties()
{
    static const PropertyTable table(&visualProperties(), {
        rows::text<CaptionedControl>("Caption", &CaptionedControl::caption, &CaptionedControl::setCaption),
        rows::number<CaptionedControl>("Alignment", &CaptionedControl::alignment, &CaptionedControl::setAlignment, 0, 1),
        rows::number<CaptionedControl>("Style", &CaptionedControl::style, &CaptionedControl::setStyle, 0, 1),
        rows::custom("Picture",
                     [](const Object& o) -> base::Result<std::string> { return static_cast<const CaptionedControl&>(o).picture().path(); },
                     [](Object& o, std::string_view v) -> base::Status {
                         auto& c = static_cast<CaptionedControl&>(o);
                         auto picture = c.loadPicture(v);
                         if (!picture)
                             return picture.status();
                         c.setPicture(*picture);
                         return {};
                     }),
    });
    return table;
}

}
