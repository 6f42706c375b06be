#pragma once

#include "ui/Control.h"

#include <vector>

namespace kv::ui {

// A status bar: panels of text (from 1), or one SimpleText when Style is 1.
class StatusBar : public Control {
public:
    StatusBar(Form& form, std::string name, int index = -1);

    int panelCount() const { return static_cast<int>(m_panels.size()); }
    int addPanel(std::string text, int width = 1440);  // gives the index (from 1)
    base::Result<std::string> panelText(int index) const;  // 381 outside
    base::Status setPanelText(int index, std::string text);
    int panelWidth(int index) const;
    const std::string& simpleText() const { return m_simpleText; }
    void setSimpleText(std::string text);
    int style() const { return m_style; }
    void setStyle(int style);

    const PropertyTable& properties() const override;
    std::string typeName() const override { return "StatusBar"; }

private:
    struct Panel {
        std::string text;
        int width { 1440 };
    };
    std::vector<Panel> m_panels;
    std::string m_simpleText;
    int m_style { 0 };
};

}
