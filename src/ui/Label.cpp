#include "ui/Label.h"

#include "ui/PropertyRows.h"

namespace kv::ui {

Label::Label(Form& form, std::string name, int index) : Control(form, ControlKind::Label, std::move(name), index)
{
    setTabStop(false);
}

void Label::setCaption(std::string caption)
{
    if (caption == m_caption)
        return;
    m_caption = std::move(caption);
    changed(Aspect::Text);
    if (onChange)
        onChange();
}

void Label::setAlignment(int alignment)
{
    m_alignment = alignment;
    changed(Aspect::Style);
}

void Label::setAutoSize(bool on)
{
    m_autoSize = on;
    changed(Aspect::Style);
}

void Label::setWordWrap(bool on)
{
    m_wordWrap = on;
    changed(Aspect::Style);
}

void Label::setBorderColor(Color color)
{
    m_borderColor = color;
    changed(Aspect::Colors);
}

char Label::accessKey() const { return m_useMnemonic ? accessKeyOf(m_caption) : 0; }

const PropertyTable& Label::properties() const
{
    static const PropertyTable table(&visualProperties(), {
        rows::text<Label>("Caption", &Label::caption, &Label::setCaption),
        rows::number<Label>("Alignment", &Label::alignment, &Label::setAlignment, 0, 2),
        rows::boolean<Label>("AutoSize", &Label::autoSize, &Label::setAutoSize),
        rows::boolean<Label>("WordWrap", &Label::wordWrap, &Label::setWordWrap),
        rows::color<Label>("BorderColor", &Label::borderColor, &Label::setBorderColor),
        rows::boolean<Label>("UseMnemonic", &Label::useMnemonic, &Label::setUseMnemonic),
    });
    return table;
}

}
