#pragma once

// The full-size exhibit window ("exhibit"): a borderless window with the
// picture Image1 under a "Close" button; pressing the mouse on the window or
// the picture drags it. The opener loads the picture and sizes the window to
// it (showPicture). Becoming active, a one-shot caption set by the script
// goes to the button once. Resizing runs only the script's resize handler.

#include "dialogs/DialogSettings.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Timer.h"

#include <string>

namespace kv::dialogs {

class frmFullExhibit : public ui::Form {
public:
    static constexpr int kPictureTop = 495;

    frmFullExhibit(ui::Desktop& desktop, DialogSettings& settings, std::string& oneShotCaption);

    ui::Image& Image1;
    ui::CommandButton& cmdClose;
    ui::Timer& EventTimer;

    // Loads the picture file (an unreadable one leaves the picture empty) and
    // sizes the window to it; a stretch width or height (twips, 0: the
    // picture's own) stretches the picture to that size.
    void showPicture(const std::string& path, int stretchWidth = 0, int stretchHeight = 0);
    // Sizes the window to the picture: its width, and the picture's top and
    // height, plus the frame; never narrower than the Close button needs.
    void fitToPicture();

private:
    DialogSettings* m_settings;
    std::string* m_oneShotCaption;
};

}
