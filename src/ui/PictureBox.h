#pragma once

#include "ui/Control.h"
#include "ui/DisplayList.h"
#include "ui/RecordingSurface.h"

#include <memory>

namespace kv::ui {

class TextMetrics;

// A picture box: a container with a picture and a drawing surface. What is
// drawn is kept in a display list that the backend paints (AutoRedraw in
// effect always on). ScaleMode 1 (twips) is the only scale the layouts use;
// ScaleLeft/ScaleTop offset the drawing coordinates.
class PictureBox : public Control {
public:
    PictureBox(Form& form, std::string name, int index = -1);
    ~PictureBox() override;

    const Picture& picture() const { return m_picture; }
    void setPicture(Picture picture);  // AutoSize makes the box the picture's size
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    bool autoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool on) { m_autoRedraw = on; }
    int align() const { return m_align; }  // 0 none, 1 top, 2 bottom, 3 left, 4 right
    void setAlign(int align);
    Color fillColor() const { return m_fillColor; }
    void setFillColor(Color color) { m_fillColor = color; }
    int fillStyle() const { return m_fillStyle; }  // 0 solid, 1 transparent
    void setFillStyle(int style) { m_fillStyle = style; }
    int drawStyle() const { return m_drawStyle; }
    void setDrawStyle(int style) { m_drawStyle = style; }
    int drawMode() const { return m_drawMode; }
    void setDrawMode(int mode) { m_drawMode = mode; }
    bool fontTransparent() const { return m_fontTransparent; }
    void setFontTransparent(bool on) { m_fontTransparent = on; }
    int scaleMode() const { return m_scaleMode; }
    void setScaleMode(int mode) { m_scaleMode = mode; }
    int scaleLeft() const { return m_scaleLeft; }
    int scaleTop() const { return m_scaleTop; }
    void setScaleLeft(int v) { m_scaleLeft = v; }
    void setScaleTop(int v) { m_scaleTop = v; }
    // The inner size (the border taken off: 2 pixels each side with BorderStyle 1).
    int scaleWidth() const;
    int scaleHeight() const;

    // Drawing. The surface's font and colour follow the box's Font and ForeColor
    // when those are set; its pen is CurrentX/CurrentY.
    Surface& surface();
    const DisplayList& displayList() const { return m_displayList; }

    const PropertyTable& properties() const override;
    std::string typeName() const override { return "PictureBox"; }

protected:
    void stateChanged(Aspect aspect) override;

private:
    Picture m_picture;
    bool m_autoSize { false };
    bool m_autoRedraw { true };
    int m_align { 0 };
    Color m_fillColor { colors::Black };
    int m_fillStyle { 1 };
    int m_drawStyle { 0 };
    int m_drawMode { 13 };
    bool m_fontTransparent { true };
    int m_scaleMode { 1 };
    int m_scaleLeft { 0 };
    int m_scaleTop { 0 };
    DisplayList m_displayList;
    std::unique_ptr<RecordingSurface> m_surface;
};

}
