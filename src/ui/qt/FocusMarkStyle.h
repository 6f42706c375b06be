#pragma once

// The program's widget style: the platform's own, with a focus mark that is
// always drawn. Styles show the focus only after Qt itself moved it with the
// keyboard, but the forms move the focus themselves (Tab, access keys, the
// heritage's SetFocus), and a student working with the keyboard alone must
// see where it is on every control, even on a check box without caption or
// a scroll bar.

#include <QProxyStyle>

namespace kv::ui::qt {

class FocusMarkStyle : public QProxyStyle {
public:
    explicit FocusMarkStyle(QStyle* base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

    // The mark itself: a dotted frame in the highlight colour around `rect`
    // (in the highlighted text's colour over a highlighted background).
    static void drawMark(QPainter& painter, const QRect& rect, const QPalette& palette, bool onHighlight = false);
};

}
