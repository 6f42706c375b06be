#include "ui/Shape.h"

#include "ui/PropertyRows.h"

namespace kv::ui {

Shape::Shape(Form& form, std::string name, int index) : Control(form, ControlKind::Shape, std::move(name), index)
{
    setTabStop(false);
    setBackStyle(0);
    setBorderStyle(1);
}

void Shape::setShape(int shape)
{
    m_shape = shape;
    changed(Aspect::Style);
}

void Shape::setBorderColor(Color color)
{
    m_borderColor = color;
    changed(Aspect::Colors);
}

void Shape::setBorderWidth(int width)
{
    m_borderWidth = width < 1 ? 1 : width;
    changed(Aspect::Style);
}

void Shape::setFillColor(Color color)
{
    m_fillColor = color;
    changed(Aspect::Colors);
}

void Shape::setFillStyle(int style)
{
    m_fillStyle = style;
    changed(Aspect::Colors);
}

const PropertyTable& Shape::properties() const
{
    static const PropertyTable table(&visualProperties(), {
        rows::number<Shape>("Shape", &Shape::shape, &Shape::setShape, 0, 5),
        rows::color<Shape>("BorderColor", &Shape::borderColor, &Shape::setBorderColor),
        rows::number<Shape>("BorderWidth", &Shape::borderWidth, &Shape::setBorderWidth, 1, 8192),
        rows::color<Shape>("FillColor", &Shape::fillColor, &Shape::setFillColor),
        rows::number<Shape>("FillStyle", &Shape::fillStyle, &Shape::setFillStyle, 0, 7),
        rows::number<Shape>("DrawMode", &Shape::drawMode, &Shape::setDrawMode, 1, 16),
    });
    return table;
}

}
