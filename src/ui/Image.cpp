#include "ui/Image.h"

#include "ui/PropertyRows.h"

namespace kv::ui {

Image::Image(Form& form, std::string name, int index) : Control(form, ControlKind::Image, std::move(name), index)
{
    setTabStop(false);
    setBackStyle(0);
}

void Image::setPicture(Picture picture)
{
    m_picture = std::move(picture);
    if (!m_stretch && !m_picture.isEmpty())
        move(left(), top(), m_picture.widthTwips(), m_picture.heightTwips());
    changed(Aspect::Picture);
}

void Image::setStretch(bool on)
{
    m_stretch = on;
    changed(Aspect::Style);
}

const PropertyTable& Image::properties() const
{
    static const PropertyTable table(&visualProperties(), {
        rows::custom("Picture",
                     [](const Object& o) -> base::Result<std::string> { return static_cast<const Image&>(o).picture().path(); },
                     [](Object& o, std::string_view v) -> base::Status {
                         auto& image = static_cast<Image&>(o);
                         auto picture = image.loadPicture(v);
                         if (!picture)
                             return picture.status();
                         image.setPicture(*picture);
                         return {};
                     }),
        rows::boolean<Image>("Stretch", &Image::stretch, &Image::setStretch),
    });
    return table;
}

}
