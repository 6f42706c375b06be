#pragma once

#include "ui/Control.h"

namespace kv::ui {

// The common part of buttons, check boxes and option buttons: a caption with
// an access key, an alignment, a style (0 standard, 1 graphical) and a picture.
class CaptionedControl : public Control {
public:
    CaptionedControl(Form& form, ControlKind kind, std::string name, int index);

    const std::string& caption() const { return m_caption; }
    void setCaption(std::string caption);
    int alignment() const { return m_alignment; }
    void setAlignment(int alignment);
    int style() const { return m_style; }
    void setStyle(int style);
    const Picture& picture() const { return m_picture; }
    void setPicture(Picture picture);

    char accessKey() const override;
    bool canFocus() const override { return true; }
    // Rows of the caption, alignment, style and picture on top of the visual rows.
    static const PropertyTable& captionedProperties();

private:
    std::string m_caption;
    int m_alignment { 0 };
    int m_style { 0 };
    Picture m_picture;
};

}
