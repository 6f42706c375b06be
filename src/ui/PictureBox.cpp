#include "ui/PictureBox.h"

#include "ui/Desktop.h"
#include "ui/Form.h"
#include "ui/PropertyRows.h"

namespace kv::ui {

PictureBox::PictureBox(Form& form, std::string name, int index)
    : Control(form, ControlKind::PictureBox, std::move(name), index)
{
    setBorderStyle(1);
    setTabStop(false);
    m_surface = std::make_unique<RecordingSurface>(form.desktop().textMetrics(), m_displayList);
    m_surface->setFont(font());
    m_surface->setForeColor(foreColor());
    m_surface->setChangeHandler([this] { changed(Aspect::Content); });
    methods().add("Cls", 0, 0, [this](const MethodArgs&) -> base::Result<std::string> {
        m_surface->clear();
        return std::string();
    });
    methods().add("Print", 0, 1, [this](const MethodArgs& args) -> base::Result<std::string> {
        m_surface->print(args.empty() ? std::string_view() : std::string_view(args[0]));
        return std::string();
    });
    methods().add("TextWidth", 1, 1, [this](const MethodArgs& args) -> base::Result<std::string> {
        return vb::fromLong(m_surface->textWidth(args[0]));
    });
    methods().add("TextHeight", 1, 1, [this](const MethodArgs& args) -> base::Result<std::string> {
        return vb::fromLong(m_surface->textHeight(args[0]));
    });
}

PictureBox::~PictureBox() = default;

void PictureBox::setPicture(Picture picture)
{
    m_picture = std::move(picture);
    if (m_autoSize && !m_picture.isEmpty()) {
        int border = borderStyle() == 1 ? 4 * kTwipsPerPixel : 0;
        move(left(), top(), m_picture.widthTwips() + border, m_picture.heightTwips() + border);
    }
    changed(Aspect::Picture);
}

void PictureBox::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on && !m_picture.isEmpty())
        setPicture(m_picture);
}

void PictureBox::setAlign(int align)
{
    m_align = align;
    changed(Aspect::Geometry);
}

int PictureBox::scaleWidth() const { return width() - (borderStyle() == 1 ? 4 * kTwipsPerPixel : 0); }
int PictureBox::scaleHeight() const { return height() - (borderStyle() == 1 ? 4 * kTwipsPerPixel : 0); }

Surface& PictureBox::surface() { return *m_surface; }

void PictureBox::stateChanged(Aspect aspect)
{
    if (!m_surface)
        return;
    if (aspect == Aspect::Font || aspect == Aspect::All)
        m_surface->setFont(font());
    if (aspect == Aspect::Colors || aspect == Aspect::All)
        m_surface->setForeColor(foreColor());
}

const PropertyTable& PictureBox::properties() const
{
    static const PropertyTable table(&visualProperties(), {
        rows::custom("Picture",
                     [](const Object& o) -> base::Result<std::string> { return static_cast<const PictureBox&>(o).picture().path(); },
                     [](Object& o, std::string_view v) -> base::Status {
                         auto& box = static_cast<PictureBox&>(o);
                         auto picture = box.loadPicture(v);
                         if (!picture)
                             return picture.status();
                         box.setPicture(*picture);
                         return {};
                     }),
        rows::text<PictureBox>("Image", [](const PictureBox& b) { return b.picture().path(); }, nullptr),
        rows::boolean<PictureBox>("AutoSize", &PictureBox::autoSize, &PictureBox::setAutoSize),
        rows::boolean<PictureBox>("AutoRedraw", &PictureBox::autoRedraw, &PictureBox::setAutoRedraw),
        rows::number<PictureBox>("Align", &PictureBox::align, &PictureBox::setAlign, 0, 4),
        rows::color<PictureBox>("FillColor", &PictureBox::fillColor, &PictureBox::setFillColor),
        rows::number<PictureBox>("FillStyle", &PictureBox::fillStyle, &PictureBox::setFillStyle, 0, 7),
        rows::number<PictureBox>("DrawStyle", &PictureBox::drawStyle, &PictureBox::setDrawStyle, 0, 6),
        rows::number<PictureBox>("DrawMode", &PictureBox::drawMode, &PictureBox::setDrawMode, 1, 16),
        rows::number<PictureBox>("DrawWidth", [](const PictureBox& b) { return const_cast<PictureBox&>(b).surface().drawWidth(); },
                                 [](PictureBox& b, int v) { b.surface().setDrawWidth(v); }, 1, 32767),
        rows::boolean<PictureBox>("FontTransparent", &PictureBox::fontTransparent, &PictureBox::setFontTransparent),
        rows::number<PictureBox>("CurrentX", [](const PictureBox& b) { return const_cast<PictureBox&>(b).surface().currentX(); },
                                 [](PictureBox& b, int v) { b.surface().setCurrentX(v); }),
        rows::number<PictureBox>("CurrentY", [](const PictureBox& b) { return const_cast<PictureBox&>(b).surface().currentY(); },
                                 [](PictureBox& b, int v) { b.surface().setCurrentY(v); }),
        rows::number<PictureBox>("ScaleMode", &PictureBox::scaleMode, &PictureBox::setScaleMode, 0, 7),
        rows::number<PictureBox>("ScaleLeft", &PictureBox::scaleLeft, &PictureBox::setScaleLeft),
        rows::number<PictureBox>("ScaleTop", &PictureBox::scaleTop, &PictureBox::setScaleTop),
        rows::number<PictureBox>("ScaleWidth", &PictureBox::scaleWidth, nullptr),
        rows::number<PictureBox>("ScaleHeight", &PictureBox::scaleHeight, nullptr),
    });
    return table;
}

}
