#include "ui/StatusBar.h"

#include "ui/PropertyRows.h"

namespace kv::ui {

StatusBar::StatusBar(Form& form, std::string name, int index) : Control(form, ControlKind::StatusBar, std::move(name), index)
{
    setTabStop(false);
}

int StatusBar::addPanel(std::string text, int width)
{
    m_panels.push_back({ std::move(text), width });
    changed(Aspect::Items);
    return panelCount();
}

base::Result<std::string> StatusBar::panelText(int index) const
{
    if (index < 1 || index > panelCount())
        return vberr::error(vberr::InvalidPropertyIndex);
    return m_panels[index - 1].text;
}

base::Status StatusBar::setPanelText(int index, std::string text)
{
    if (index < 1 || index > panelCount())
        return vberr::failure(vberr::InvalidPropertyIndex);
    m_panels[index - 1].text = std::move(text);
    changed(Aspect::Text);
    return {};
}

int StatusBar::panelWidth(int index) const
{
    return index >= 1 && index <= panelCount() ? m_panels[index - 1].width : 0;
}

void StatusBar::setSimpleText(std::string text)
{
    m_simpleText = std::move(text);
    changed(Aspect::Text);
}

void StatusBar::setStyle(int style)
{
    m_style = style;
    changed(Aspect::Style);
}

const PropertyTable& StatusBar::properties() const
{
    static const PropertyTable table(&visualProperties(), {
        rows::text<StatusBar>("SimpleText", &StatusBar::simpleText, &StatusBar::setSimpleText),
        rows::number<StatusBar>("Style", &StatusBar::style, &StatusBar::setStyle, 0, 1),
        // Text: the first panel's text (or SimpleText in simple style).
        rows::text<StatusBar>("Text",
                              [](const StatusBar& s) {
                                  if (s.style() == 1 || s.panelCount() == 0)
                                      return s.simpleText();
                                  return *s.panelText(1);
                              },
                              [](StatusBar& s, std::string v) -> base::Status {
                                  if (s.style() == 1 || s.panelCount() == 0) {
                                      s.setSimpleText(std::move(v));
                                      return {};
                                  }
                                  return s.setPanelText(1, std::move(v));
                              }),
    });
    return table;
}

}
