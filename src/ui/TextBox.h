#pragma once

#include "ui/Control.h"

namespace kv::ui {

// An edit box. The text is held here; the selection is SelStart/SelLength
// (0-based character positions). Typing goes through Form::userType so the
// KeyPress events can discard characters; Locked boxes take no typing.
class TextBox : public Control {
public:
    TextBox(Form& form, std::string name, int index = -1);

    const std::string& text() const { return m_text; }
    // Sets the text (fires Change when it differs). MaxLength limits typing only.
    void setText(std::string text);
    int alignment() const { return m_alignment; }
    void setAlignment(int alignment);
    bool multiLine() const { return m_multiLine; }
    void setMultiLine(bool on);
    int scrollBars() const { return m_scrollBars; }  // 0 none, 1 horizontal, 2 vertical, 3 both
    void setScrollBars(int bars);
    const std::string& passwordChar() const { return m_passwordChar; }
    void setPasswordChar(std::string ch);
    bool locked() const { return m_locked; }
    void setLocked(bool on);
    int maxLength() const { return m_maxLength; }  // 0: no limit
    void setMaxLength(int length);
    Color borderColor() const { return m_borderColor; }
    void setBorderColor(Color color) { m_borderColor = color; changed(Aspect::Colors); }

    int selStart() const { return m_selStart; }
    int selLength() const { return m_selLength; }
    std::string selText() const;
    void setSelStart(int start);   // clamps to the text; SelLength becomes 0
    void setSelLength(int length); // clamps to the text after SelStart
    // Replaces the selection with `text`, leaving the caret after it.
    void setSelText(std::string_view text);

    // Scrolls a multi-line box's text by whole pages (negative: back), as a
    // click in its scroll bar's track does; the backend moves the text, the
    // box keeps no scroll position of its own. takeScrollPages gives the
    // backend the pages asked for since it last took them.
    void scrollPages(int pages);
    int takeScrollPages();

    // A character typed at the caret (Back deletes before it); used by Form::userType.
    void typeCharacter(char ch);

    bool canFocus() const override { return true; }
    bool userNavigationKey(int keyCode, int shift) override;
    base::Status userSetText(std::string_view text) override;
    const PropertyTable& properties() const override;
    std::string typeName() const override { return "TextBox"; }

private:
    std::string m_text;
    int m_alignment { 0 };
    bool m_multiLine { false };
    int m_scrollBars { 0 };
    std::string m_passwordChar;
    bool m_locked { false };
    int m_maxLength { 0 };
    Color m_borderColor { colors::Black };
    int m_selStart { 0 };
    int m_selLength { 0 };
    int m_scrollPages { 0 };
};

}
