#pragma once

#include "ui/Control.h"

namespace kv::ui {

// A static text. Alignment 0 left, 1 right, 2 centre. A label with an access
// key ("&Name") sends the focus to the next control in tab order.
class Label : public Control {
public:
    Label(Form& form, std::string name, int index = -1);

    const std::string& caption() const { return m_caption; }
    void setCaption(std::string caption);
    int alignment() const { return m_alignment; }
    void setAlignment(int alignment);
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);
    Color borderColor() const { return m_borderColor; }
    void setBorderColor(Color color);
    bool useMnemonic() const { return m_useMnemonic; }
    void setUseMnemonic(bool on) { m_useMnemonic = on; }

    char accessKey() const override;
    const PropertyTable& properties() const override;
    std::string typeName() const override { return "Label"; }

private:
    std::string m_caption;
    int m_alignment { 0 };
    bool m_autoSize { false };
    bool m_wordWrap { false };
    Color m_borderColor { colors::Black };
    bool m_useMnemonic { true };
};

}
