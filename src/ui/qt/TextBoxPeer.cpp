#include "ui/qt/TextBoxPeer.h"

#include "ui/TextBox.h"
#include "ui/qt/QtText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <cstdlib>

namespace kv::ui::qt {

TextBoxPeer::TextBoxPeer(QtBackend& backend, TextBox& textBox) : QtControlPeer(backend, textBox), m_textBox(textBox)
{
    createWidgetWhenShown();
}

void TextBoxPeer::build()
{
    QWidget* old = widget();
    m_line = nullptr;
    m_multi = nullptr;
    if (m_textBox.multiLine()) {
        m_multi = new QPlainTextEdit();
        QObject::connect(m_multi, &QPlainTextEdit::textChanged, m_multi, [this] {
            if (!syncing())
                userEdited(systemMultiLine(m_multi->toPlainText()));
        });
        setWidget(m_multi, Clicks::FromMouse);
    } else {
        m_line = new QLineEdit();
        QObject::connect(m_line, &QLineEdit::textEdited, m_line, [this](const QString& text) {
            if (!syncing())
                userEdited(systemText(text));
        });
        QObject::connect(m_line, &QLineEdit::cursorPositionChanged, m_line, [this](int, int position) {
            if (syncing())
                return;
            if (m_line->hasSelectedText())
                userMovedCaret(m_line->selectionStart(), m_line->selectionLength());
            else
                userMovedCaret(position, 0);
        });
        setWidget(m_line, Clicks::FromMouse);
    }
    if (old) {
        old->hide();
        old->deleteLater();
    }
}

void TextBoxPeer::userEdited(const std::string& text)
{
    if (text == m_textBox.text())
        return;
    // The caret stays where the user's typing left it; the model learns it afterwards.
    m_userEditing = true;
    (void)m_textBox.userSetText(text);
    m_userEditing = false;
    if (m_line && widget()) {
        if (m_line->hasSelectedText())
            userMovedCaret(m_line->selectionStart(), m_line->selectionLength());
        else
            userMovedCaret(m_line->cursorPosition(), 0);
    }
}

void TextBoxPeer::userMovedCaret(int start, int length)
{
    m_textBox.setSelStart(start);
    m_textBox.setSelLength(length);
}

void TextBoxPeer::updateKind(Aspect aspect)
{
    const bool all = aspect == Aspect::All;
    if (aspect == Aspect::Style && (m_multi != nullptr) != m_textBox.multiLine()) {
        build();
        update(Aspect::All);
        return;
    }
    if (all || aspect == Aspect::Style) {
        const Qt::Alignment alignment = m_textBox.alignment() == 1 ? Qt::AlignRight
            : m_textBox.alignment() == 2                           ? Qt::AlignHCenter
                                                                   : Qt::AlignLeft;
        if (m_line) {
            m_line->setAlignment(alignment | Qt::AlignVCenter);
            m_line->setEchoMode(m_textBox.passwordChar().empty() ? QLineEdit::Normal : QLineEdit::Password);
            m_line->setMaxLength(m_textBox.maxLength() > 0 ? m_textBox.maxLength() : 32767);
            m_line->setFrame(m_textBox.borderStyle() != 0);
            m_line->setReadOnly(m_textBox.locked());
        } else {
            m_multi->setReadOnly(m_textBox.locked());
            m_multi->setFrameShape(m_textBox.borderStyle() != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
            const int bars = m_textBox.scrollBars();
            m_multi->setVerticalScrollBarPolicy((bars & 2) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            m_multi->setHorizontalScrollBarPolicy((bars & 1) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            // Without a horizontal bar the lines wrap at the box's width.
            m_multi->setLineWrapMode((bars & 1) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        }
    }
    if (all || aspect == Aspect::Text || aspect == Aspect::Value) {
        // A hidden box (the client keeps texts in some) only takes its text
        // when shown: laying out a long text nobody sees costs every time.
        if (!m_textBox.visible() && !all) {
            m_textPending = true;
            return;
        }
        showText();
        scrollAsAsked();
    } else if (aspect == Aspect::Visible && m_textPending && m_textBox.visible()) {
        showText();
    }
}

void TextBoxPeer::scrollAsAsked()
{
    const int pages = m_textBox.takeScrollPages();
    if (!m_multi || pages == 0)
        return;
    QScrollBar* bar = m_multi->verticalScrollBar();
    for (int i = 0; i < std::abs(pages); ++i)
        bar->triggerAction(pages > 0 ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
}

void TextBoxPeer::showText()
{
    m_textPending = false;
    if (m_line) {
        const QString text = qtText(m_textBox.text());
        if (m_line->text() != text)
            m_line->setText(text);
        if (m_userEditing)
            return;
        if (m_textBox.selLength() > 0)
            m_line->setSelection(m_textBox.selStart(), m_textBox.selLength());
        else if (m_line->cursorPosition() != m_textBox.selStart())
            m_line->setCursorPosition(m_textBox.selStart());
    } else {
        const QString text = qtMultiLine(m_textBox.text());
        if (m_multi->toPlainText() != text)
            m_multi->setPlainText(text);
    }
}

}
