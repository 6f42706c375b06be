#include "session/WindowPlacement.h"

#include "dialogs/DialogSettings.h"
#include "ui/Desktop.h"
#include "ui/Form.h"

namespace kv::session {

void placeWindow(ui::Form& form, const dialogs::DialogSettings& settings, std::string_view family)
{
    dialogs::WindowPosition position = settings.positions.find(family);
    int width = position.width.value_or(form.width());
    int height = position.height.value_or(form.height());
    int left = position.left.value_or(0);
    int top = position.top.value_or(0);
    if (left != 0 || top != 0) {
        form.move(left, top, width, height);
        return;
    }
    ui::Point centre = form.desktop().centredPosition({ width, height });
    form.move(centre.x, centre.y, width, height);
}

}
