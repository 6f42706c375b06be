#include "dialogs/WindowFrame.h"

#include "ui/Desktop.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/StandardFonts.h"

namespace kv::dialogs {

void setUpTitleBar(ui::Form& form, ui::Label& bar, const ui::Rect& barArea, ui::Label& title,
                   const ui::Rect& titleArea, bool framed)
{
    bar.move(barArea.left, barArea.top, barArea.width, barArea.height);
    bar.setBackColor(ui::colors::ActiveCaption);
    if (framed)
        bar.setBorderStyle(1);
    title.move(titleArea.left, titleArea.top, titleArea.width, titleArea.height);
    title.setFont(ui::fonts::tahomaBold());
    title.setForeColor(ui::colors::CaptionText);
    title.setBackStyle(0);
    form.enableTitleBarDrag(bar);
    form.enableTitleBarDrag(title);
}

void setUpEdgeStrips(const EdgeStrips& strips, int width, int height)
{
    strips[0]->move(width - 30, 0, 30, height);
    strips[1]->move(0, 0, 30, height);
    strips[2]->move(0, height - 30, width, 30);
    strips[3]->move(0, 0, width, 30);
    for (int i = 0; i < 4; ++i) {
        bool dark = i == 0 || i == 2;
        strips[i]->setBackColor(ui::Color::system(dark ? ui::SystemColor::ButtonShadow : ui::SystemColor::ButtonHighlight));
        strips[i]->setVisible(false);
    }
}

void fitEdgeStrips(const EdgeStrips& strips, int innerWidth, int innerHeight)
{
    strips[0]->setLeft(innerWidth - 30);
    strips[2]->setTop(innerHeight - 30);
    strips[0]->setHeight(innerHeight);
    strips[1]->setHeight(innerHeight);
    strips[2]->setWidth(innerWidth);
    strips[3]->setWidth(innerWidth);
}

void applyThreeD(ui::Form& form, const DialogSettings& settings, std::span<ui::Label* const> strips)
{
    if (!settings.threeD)
        return;
    for (ui::Label* strip : strips)
        strip->setVisible(true);
    form.setBackColor(settings.borderColor);
}

void refuseCloseBox(bool& cancel, int unloadMode)
{
    if (unloadMode == 1)
        cancel = true;
}

void closeAsCancel(ui::Form& form, bool& cancel, int unloadMode)
{
    if (unloadMode != 1)
        return;
    cancel = true;
    auto usable = [](const ui::CommandButton* button) {
        return button && button->isEffectivelyVisible() && button->isEffectivelyEnabled();
    };
    ui::CommandButton* press = form.cancelButton();
    if (!usable(press)) {
        press = nullptr;
        for (ui::Control* control : form.controls()) {
            auto* button = dynamic_cast<ui::CommandButton*>(control);
            if (!usable(button))
                continue;
            if (press)
                return;  // more than one answer and none of them Cancel: the student chooses
            press = button;
        }
    }
    if (press)
        press->userClick();
}

void placeWindow(ui::Form& form, const WindowPositions& positions, std::string_view family, StoredPlacement rule)
{
    WindowPosition position = positions.find(family);
    if (rule == StoredPlacement::NonZeroOnly) {
        // A stored 0 reads as "not stored".
        for (std::optional<int>* value : { &position.left, &position.top, &position.width, &position.height })
            if (value->value_or(0) == 0)
                value->reset();
    }
    int width = position.width.value_or(form.width());
    int height = position.height.value_or(form.height());
    bool placed = rule == StoredPlacement::AnyStored
        ? position.left.has_value() || position.top.has_value()
        : position.left.value_or(0) != 0 || position.top.value_or(0) != 0;
    if (placed) {
        int left = rule == StoredPlacement::AnyStored ? position.left.value_or(form.left()) : position.left.value_or(0);
        int top = rule == StoredPlacement::AnyStored ? position.top.value_or(form.top()) : position.top.value_or(0);
        form.move(left, top, width, height);
        return;
    }
    ui::Point centre = form.desktop().centredPosition({ width, height });
    form.move(centre.x, centre.y, width, height);
}

void setUpCloseMark(ui::Form& form, ui::Label& mark, const ui::Rect& area, ui::Label& titleBar)
{
    mark.move(area.left, area.top, area.width, area.height);
    mark.setCaption("x");
    mark.setFont(ui::fonts::tahomaBold());
    mark.setForeColor(ui::colors::White);
    mark.setBackStyle(0);
    mark.onMouseMove = [&mark](const ui::MouseEvent&) { mark.setForeColor(ui::Color::rgb(255, 255, 0)); };
    titleBar.onMouseMove = [&mark](const ui::MouseEvent&) { mark.setForeColor(ui::colors::White); };
    form.onMouseMove = [&mark](const ui::MouseEvent&) { mark.setForeColor(ui::colors::White); };
}

}
