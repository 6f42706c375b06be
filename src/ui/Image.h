#pragma once

#include "ui/Control.h"

namespace kv::ui {

// An image: shows a picture at its own size (the control takes the size), or
// stretched to the control with Stretch.
class Image : public Control {
public:
    Image(Form& form, std::string name, int index = -1);

    const Picture& picture() const { return m_picture; }
    void setPicture(Picture picture);
    bool stretch() const { return m_stretch; }
    void setStretch(bool on);

    const PropertyTable& properties() const override;
    std::string typeName() const override { return "Image"; }

private:
    Picture m_picture;
    bool m_stretch { false };
};

}
