#pragma once

#include "ui/Control.h"

namespace kv::ui {

// A drawn shape. Shape 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded
// rectangle, 5 rounded square. BackStyle 0 transparent, FillStyle 1 transparent.
class Shape : public Control {
public:
    Shape(Form& form, std::string name, int index = -1);

    int shape() const { return m_shape; }
    void setShape(int shape);
    Color borderColor() const { return m_borderColor; }
    void setBorderColor(Color color);
    int borderWidth() const { return m_borderWidth; }  // pixels
    void setBorderWidth(int width);
    Color fillColor() const { return m_fillColor; }
    void setFillColor(Color color);
    int fillStyle() const { return m_fillStyle; }
    void setFillStyle(int style);
    int drawMode() const { return m_drawMode; }
    void setDrawMode(int mode) { m_drawMode = mode; }

    const PropertyTable& properties() const override;
    std::string typeName() const override { return "Shape"; }

private:
    int m_shape { 0 };
    Color m_borderColor { colors::Black };
    int m_borderWidth { 1 };
    Color m_fillColor { colors::Black };
    int m_fillStyle { 1 };
    int m_drawMode { 13 };
};

}
