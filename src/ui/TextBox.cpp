#include "ui/TextBox.h"

#include <utility>

#include "ui/PropertyRows.h"

#include <algorithm>

namespace kv::ui {

TextBox::TextBox(Form& form, std::string name, int index) : Control(form, ControlKind::TextBox, std::move(name), index)
{
    setBackColor(colors::WindowBackground);
    setForeColor(colors::WindowText);
    setBorderStyle(1);
}

void TextBox::setText(std::string text)
{
    // MaxLength limits what the user types, not what the program assigns.
    if (text == m_text)
        return;
    m_text = std::move(text);
    // The caret goes to the start as when a program assigns the text.
    m_selStart = std::min<int>(m_selStart, static_cast<int>(m_text.size()));
    m_selLength = 0;
    changed(Aspect::Text);
    fireChange();
}

void TextBox::setAlignment(int alignment)
{
    m_alignment = alignment;
    changed(Aspect::Style);
}

void TextBox::setMultiLine(bool on)
{
    m_multiLine = on;
    changed(Aspect::Style);
}

void TextBox::setScrollBars(int bars)
{
    m_scrollBars = bars;
    changed(Aspect::Style);
}

void TextBox::setPasswordChar(std::string ch)
{
    m_passwordChar = ch.substr(0, 1);
    changed(Aspect::Style);
}

void TextBox::setLocked(bool on)
{
    m_locked = on;
    changed(Aspect::Style);
}

void TextBox::setMaxLength(int length)
{
    m_maxLength = std::max(0, length);
}

void TextBox::scrollPages(int pages)
{
    if (pages == 0 || !m_multiLine)
        return;
    m_scrollPages += pages;
    changed(Aspect::Value);
}

int TextBox::takeScrollPages()
{
    return std::exchange(m_scrollPages, 0);
}

std::string TextBox::selText() const { return m_text.substr(m_selStart, m_selLength); }

void TextBox::setSelStart(int start)
{
    m_selStart = std::clamp(start, 0, static_cast<int>(m_text.size()));
    m_selLength = 0;
    changed(Aspect::Value);
}

void TextBox::setSelLength(int length)
{
    m_selLength = std::clamp(length, 0, static_cast<int>(m_text.size()) - m_selStart);
    changed(Aspect::Value);
}

void TextBox::setSelText(std::string_view text)
{
    std::string updated = m_text;
    updated.replace(m_selStart, m_selLength, text);
    int caret = m_selStart + static_cast<int>(text.size());
    if (m_maxLength > 0 && static_cast<int>(updated.size()) > m_maxLength)
        return;  // as a user's typing: refused when it would go past MaxLength
    m_text = std::move(updated);
    m_selStart = caret;
    m_selLength = 0;
    changed(Aspect::Text);
    fireChange();
}

void TextBox::typeCharacter(char ch)
{
    if (m_locked)
        return;
    if (ch == '\b') {
        if (m_selLength == 0 && m_selStart > 0) {
            --m_selStart;
            m_selLength = 1;
        }
        if (m_selLength > 0)
            setSelText("");
        return;
    }
    if (ch == '\r') {
        if (m_multiLine)
            setSelText("\r\n");
        return;
    }
    if (static_cast<unsigned char>(ch) < 32 && ch != '\t')
        return;
    setSelText(std::string_view(&ch, 1));
}

bool TextBox::userNavigationKey(int keyCode, int shift)
{
    int length = static_cast<int>(m_text.size());
    switch (keyCode) {
    case keys::Home:
        setSelStart(0);
        return true;
    case keys::End:
        setSelStart(length);
        return true;
    case keys::Left:
        setSelStart(m_selStart - 1);
        return true;
    case keys::Right:
        setSelStart(m_selStart + m_selLength + 1);
        return true;
    case keys::Delete:
        if (m_locked)
            return true;
        if (m_selLength == 0)
            m_selLength = m_selStart < length ? 1 : 0;
        if (m_selLength > 0)
            setSelText("");
        return true;
    default:
        (void)shift;
        return false;
    }
}

base::Status TextBox::userSetText(std::string_view text)
{
    if (m_locked)
        return {};
    setText(std::string(text));
    m_selStart = static_cast<int>(m_text.size());
    return {};
}

const PropertyTable& TextBox::properties() const
{
    static const PropertyTable table(&visualProperties(), {
        rows::text<TextBox>("Text", &TextBox::text, &TextBox::setText),
        rows::number<TextBox>("Alignment", &TextBox::alignment, &TextBox::setAlignment, 0, 2),
        rows::boolean<TextBox>("MultiLine", &TextBox::multiLine, &TextBox::setMultiLine),
        rows::number<TextBox>("ScrollBars", &TextBox::scrollBars, &TextBox::setScrollBars, 0, 3),
        rows::text<TextBox>("PasswordChar", &TextBox::passwordChar, &TextBox::setPasswordChar),
        rows::boolean<TextBox>("Locked", &TextBox::locked, &TextBox::setLocked),
        rows::number<TextBox>("MaxLength", &TextBox::maxLength, &TextBox::setMaxLength, 0),
        rows::color<TextBox>("BorderColor", &TextBox::borderColor, &TextBox::setBorderColor),
        rows::number<TextBox>("SelStart", &TextBox::selStart, &TextBox::setSelStart, 0),
        rows::number<TextBox>("SelLength", &TextBox::selLength, &TextBox::setSelLength, 0),
        rows::text<TextBox>("SelText", &TextBox::selText, [](TextBox& t, std::string v) { t.setSelText(v); }),
    });
    return table;
}

}
