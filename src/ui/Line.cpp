#include "ui/Line.h"

#include "ui/PropertyRows.h"

#include <algorithm>
#include <cstdlib>

namespace kv::ui {

Line::Line(Form& form, std::string name, int index) : Control(form, ControlKind::Line, std::move(name), index)
{
    setTabStop(false);
    setEnds(0, 0, 0, 0);
}

void Line::setEnds(int x1, int y1, int x2, int y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    move(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
    changed(Aspect::Geometry);
}

void Line::setBorderColor(Color color)
{
    m_borderColor = color;
    changed(Aspect::Colors);
}

void Line::setBorderWidth(int width)
{
    m_borderWidth = width < 1 ? 1 : width;
    changed(Aspect::Style);
}

const PropertyTable& Line::properties() const
{
    static const PropertyTable table(&basicProperties(), {
        rows::boolean<Control>("Visible", &Control::visible, &Control::setVisible),
        rows::number<Line>("X1", &Line::x1, [](Line& l, int v) { l.setEnds(v, l.y1(), l.x2(), l.y2()); }),
        rows::number<Line>("Y1", &Line::y1, [](Line& l, int v) { l.setEnds(l.x1(), v, l.x2(), l.y2()); }),
        rows::number<Line>("X2", &Line::x2, [](Line& l, int v) { l.setEnds(l.x1(), l.y1(), v, l.y2()); }),
        rows::number<Line>("Y2", &Line::y2, [](Line& l, int v) { l.setEnds(l.x1(), l.y1(), l.x2(), v); }),
        rows::color<Line>("BorderColor", &Line::borderColor, &Line::setBorderColor),
        rows::number<Line>("BorderWidth", &Line::borderWidth, &Line::setBorderWidth, 1, 8192),
        rows::number<Control>("BorderStyle", &Control::borderStyle, &Control::setBorderStyle, 0, 6),
    });
    return table;
}

}
