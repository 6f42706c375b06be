#pragma once

// The script's splash window ("splash"): a borderless window holding one
// picture at its own size, its top-left corner at the middle of the screen.
// It stays for a number of seconds while the other windows keep processing
// their events, then closes.

#include "ui/Form.h"
#include "ui/Image.h"

#include <string>

namespace kv::dialogs {

class frmSplash : public ui::Form {
public:
    explicit frmSplash(ui::Desktop& desktop);

    ui::Image& Image1;

    // Shows the picture file for `seconds` and closes; an unreadable picture
    // shows nothing for that time.
    void showFor(const std::string& picturePath, double seconds);
};

}
