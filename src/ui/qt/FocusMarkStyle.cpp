#include "ui/qt/FocusMarkStyle.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOption>

namespace kv::ui::qt {

namespace {

// A focused control is drawn as after a keyboard move, so its style shows the focus.
void markKeyboardFocus(const QStyleOption* option)
{
    if (option && (option->state & QStyle::State_HasFocus))
        const_cast<QStyleOption*>(option)->state |= QStyle::State_KeyboardFocusChange;
}

bool hasFocus(const QStyleOption* option) { return option && (option->state & QStyle::State_HasFocus); }

// A focus frame drawn over a selected row or item: its background is the
// highlight colour, on which a mark in that same colour would not show.
bool onHighlight(const QStyleOption* option)
{
    if (option->state & QStyle::State_Selected)
        return true;
    const auto* frame = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
    return frame && frame->backgroundColor.isValid()
        && frame->backgroundColor == option->palette.color(QPalette::Highlight);
}

}

FocusMarkStyle::FocusMarkStyle(QStyle* base) : QProxyStyle(base) { }

void FocusMarkStyle::drawMark(QPainter& painter, const QRect& rect, const QPalette& palette, bool onHighlight)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    QPen pen(palette.color(onHighlight ? QPalette::HighlightedText : QPalette::Highlight), 1, Qt::DotLine);
    painter.setPen(pen);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    if (element == PE_FrameFocusRect) {
        if (option && painter)
            drawMark(*painter, option->rect, option->palette, onHighlight(option));
        return;
    }
    markKeyboardFocus(option);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FocusMarkStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    markKeyboardFocus(option);
    QProxyStyle::drawControl(element, option, painter, widget);
    if (!painter || !hasFocus(option))
        return;
    // A check box or option button without caption has no text to frame: the mark goes round its box.
    if (element == CE_CheckBox || element == CE_RadioButton) {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (button && button->text.isEmpty()) {
            const QRect box = subElementRect(element == CE_CheckBox ? SE_CheckBoxIndicator : SE_RadioButtonIndicator, option, widget);
            drawMark(*painter, box.adjusted(-2, -2, 2, 2).intersected(option->rect), option->palette);
        }
    }
    // A list without a current row (an empty one) marks no row: the mark goes round the list.
    if (element == CE_ShapedFrame) {
        const auto* view = qobject_cast<const QAbstractItemView*>(widget);
        if (view && !view->currentIndex().isValid())
            drawMark(*painter, option->rect, option->palette);
    }
    // The default button wears the focus frame at all times, so with the focus it
    // gets the mark inside as well: otherwise a Tab onto it would show no change.
    if (element == CE_PushButton) {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (button && (button->features & QStyleOptionButton::DefaultButton))
            drawMark(*painter, subElementRect(SE_PushButtonFocusRect, option, widget), option->palette);
    }
}

void FocusMarkStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                        const QWidget* widget) const
{
    markKeyboardFocus(option);
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    // Scroll bars and sliders show no focus of their own.
    if (painter && hasFocus(option) && (control == CC_ScrollBar || control == CC_Slider))
        drawMark(*painter, option->rect, option->palette);
}

}
