#include "ui/qt/ButtonPeer.h"

#include "ui/CheckBox.h"
#include "ui/CommandButton.h"
#include "ui/OptionButton.h"
#include "ui/qt/QtPictureData.h"
#include "ui/qt/QtText.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace kv::ui::qt {

namespace {

// Before a checked button is unticked Qt looks for the checked button of its
// exclusive group, searching every widget under the button's parent when the
// button is in no group (a question canvas holds many widgets). These buttons
// are never exclusive, so the tick is taken away without the search: giving
// up and taking back checkability clears it. The caller then sets the new
// state as usual, which repaints the button and reports the change as
// unticking does.
void untickUnsearched(QAbstractButton& button)
{
    if (!button.isChecked() || button.autoExclusive() || button.group())
        return;
    button.setCheckable(false);
    button.setCheckable(true);
    if (!qobject_cast<QCheckBox*>(&button)) {
        // setChecked(false) now finds nothing to change and would not
        // repaint; a check box's setCheckState repaints by itself.
        button.update();
#if QT_CONFIG(accessibility)
        QAccessible::State state;
        state.checked = true;
        QAccessibleStateChangeEvent event(&button, state);
        QAccessible::updateAccessibility(&event);
#endif
    }
}

}

ButtonPeer::ButtonPeer(QtBackend& backend, CaptionedControl& control)
    : QtControlPeer(backend, control), m_captioned(control)
{
    // The client keeps more answer boxes than most questions show.
    createWidgetWhenShown();
}

void ButtonPeer::build()
{
    QWidget* old = widget();
    const ControlKind kind = m_captioned.kind();
    const bool pushLike = kind == ControlKind::CommandButton || m_captioned.style() == 1;
    if (kind == ControlKind::CommandButton) {
        auto* push = new QPushButton();
        push->setAutoDefault(false);
        m_button = push;
    } else if (pushLike) {
        auto* push = new QPushButton();
        push->setCheckable(true);
        push->setAutoDefault(false);
        m_button = push;
    } else if (kind == ControlKind::CheckBox) {
        m_button = new QCheckBox();
    } else {
        auto* radio = new QRadioButton();
        radio->setAutoExclusive(false);
        m_button = radio;
    }
    m_builtStyle = m_captioned.style();
    QObject::connect(m_button, &QAbstractButton::clicked, m_button, [this] {
        if (syncing())
            return;
        m_captioned.userClick();
        Syncing syncing(*this);
        showValue();
    });
    setWidget(m_button, Clicks::FromWidget);
    if (old) {
        old->hide();
        old->deleteLater();
    }
}

void ButtonPeer::showValue()
{
    const bool ticked = [&] {
        if (auto* check = dynamic_cast<CheckBox*>(&m_captioned))
            return check->value() != 0;
        if (auto* option = dynamic_cast<OptionButton*>(&m_captioned))
            return option->value();
        return true;
    }();
    if (!ticked)
        untickUnsearched(*m_button);
    if (auto* check = dynamic_cast<CheckBox*>(&m_captioned)) {
        if (auto* box = qobject_cast<QCheckBox*>(m_button)) {
            box->setTristate(check->value() == 2);
            box->setCheckState(check->value() == 2 ? Qt::PartiallyChecked
                    : check->value() == 1          ? Qt::Checked
                                                   : Qt::Unchecked);
        } else {
            m_button->setChecked(check->value() != 0);
        }
    } else if (auto* option = dynamic_cast<OptionButton*>(&m_captioned)) {
        m_button->setChecked(option->value());
    }
}

void ButtonPeer::updateKind(Aspect aspect)
{
    if (aspect == Aspect::Style && m_captioned.kind() != ControlKind::CommandButton
        && m_builtStyle != m_captioned.style()) {
        build();
        update(Aspect::All);
        return;
    }
    const bool all = aspect == Aspect::All;
    const ControlKind kind = m_captioned.kind();
    if (all || aspect == Aspect::Text)
        m_button->setText(qtCaption(m_captioned.caption()));
    if (all || aspect == Aspect::Value)
        showValue();
    if (all || aspect == Aspect::Picture) {
        if (const QImage* image = QtPictureData::imageOf(m_captioned.picture())) {
            m_button->setIcon(QPixmap::fromImage(*image));
            m_button->setIconSize(image->size());
        } else {
            m_button->setIcon(QIcon());
        }
    }
    if ((all || aspect == Aspect::Colors || aspect == Aspect::Style) && kind != ControlKind::CommandButton
        && m_captioned.style() != 1) {
        // The box of a check box or option button is the system's field colour
        // with a dark mark, whatever the control's BackColor: filled with the
        // usual grey BackColor it looks disabled.
        QPalette palette = m_button->palette();
        const QPalette system = QApplication::palette();
        palette.setColor(QPalette::Base, system.color(QPalette::Base));
        palette.setColor(QPalette::Text, system.color(QPalette::Text));
        m_button->setPalette(palette);
    }
    if (all || aspect == Aspect::Style) {
        // Alignment 1 puts the caption left of the box.
        if (m_captioned.kind() != ControlKind::CommandButton)
            m_button->setLayoutDirection(m_captioned.alignment() == 1 ? Qt::RightToLeft : Qt::LeftToRight);
        if (auto* command = dynamic_cast<CommandButton*>(&m_captioned))
            static_cast<QPushButton*>(m_button)->setDefault(command->isDefault());
    }
}

}
