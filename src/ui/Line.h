#pragma once

#include "ui/Control.h"

namespace kv::ui {

// A line from (X1, Y1) to (X2, Y2) in twips. Its geometry (Left, Top, Width,
// Height) is the bounding box of the two ends.
class Line : public Control {
public:
    Line(Form& form, std::string name, int index = -1);

    int x1() const { return m_x1; }
    int y1() const { return m_y1; }
    int x2() const { return m_x2; }
    int y2() const { return m_y2; }
    void setEnds(int x1, int y1, int x2, int y2);
    Color borderColor() const { return m_borderColor; }
    void setBorderColor(Color color);
    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);

    const PropertyTable& properties() const override;
    std::string typeName() const override { return "Line"; }

private:
    int m_x1 { 0 };
    int m_y1 { 0 };
    int m_x2 { 0 };
    int m_y2 { 0 };
    Color m_borderColor { colors::Black };
    int m_borderWidth { 1 };
};

}
