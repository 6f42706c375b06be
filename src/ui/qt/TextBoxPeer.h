#pragma once

#include "ui/qt/QtControlPeer.h"

class QLineEdit;
class QPlainTextEdit;

namespace kv::ui {
class TextBox;
}

namespace kv::ui::qt {

// A text box: a line editor, or a plain-text editor when MultiLine. What the
// user types goes to the model (which fires Change); what the model holds is shown.
class TextBoxPeer : public QtControlPeer {
public:
    TextBoxPeer(QtBackend& backend, TextBox& textBox);

protected:
    void updateKind(Aspect aspect) override;
    void createWidget() override { build(); }

private:
    void build();
    void showText();
    // Scrolls a multi-line editor by the pages the model asked for.
    void scrollAsAsked();
    void userEdited(const std::string& text);
    void userMovedCaret(int start, int length);

    TextBox& m_textBox;
    QLineEdit* m_line { nullptr };
    QPlainTextEdit* m_multi { nullptr };
    bool m_userEditing { false };
    // The model's text waits to be laid out in the editor until the box is shown.
    bool m_textPending { false };
};

}
