#include "dialogs/frmSplash.h"

#include "ui/Backend.h"
#include "ui/Desktop.h"

namespace kv::dialogs {

frmSplash::frmSplash(ui::Desktop& desktop) : ui::Form(desktop, "frmSplash", "splash"), Image1(add<ui::Image>("Image1"))
{
    setBorderStyle(0);
    Image1.move(0, 0, 0, 0);
}

void frmSplash::showFor(const std::string& picturePath, double seconds)
{
    load();
    base::Result<ui::Picture> picture = Image1.loadPicture(picturePath);
    Image1.setPicture(picture ? *picture : ui::Picture());
    const ui::Size screen = desktop().screenSize();
    move(screen.width / 2, screen.height / 2, Image1.width(), Image1.height());
    show();
    desktop().backend().wait(seconds);
    unload();
}

}
