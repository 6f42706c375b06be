#pragma once

#include "ui/Control.h"

namespace kv::ui {

// A frame: a container with a caption drawn in its border.
class Frame : public Control {
public:
    Frame(Form& form, std::string name, int index = -1);

    const std::string& caption() const { return m_caption; }
    void setCaption(std::string caption);

    char accessKey() const override;
    const PropertyTable& properties() const override;
    std::string typeName() const override { return "Frame"; }

private:
    std::string m_caption;
};

}
