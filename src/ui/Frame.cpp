#include "ui/Frame.h"

#include "ui/PropertyRows.h"

namespace kv::ui {

Frame::Frame(Form& form, std::string name, int index) : Control(form, ControlKind::Frame, std::move(name), index)
{
    setTabStop(false);
    setBorderStyle(1);
}

void Frame::setCaption(std::string caption)
{
    m_caption = std::move(caption);
    changed(Aspect::Text);
}

char Frame::accessKey() const { return accessKeyOf(m_caption); }

const PropertyTable& Frame::properties() const
{
    static const PropertyTable table(&visualProperties(), {
        rows::text<Frame>("Caption", &Frame::caption, &Frame::setCaption),
    });
    return table;
}

}
