#pragma once

// The launcher's framed panel `myFrame`: a border in RGB 0, 192, 192 around a
// background in its BackColor; a container for the launcher's controls.
// Clicks and mouse events anywhere on it are its own.

#include "render/FramedPanelLayout.h"
#include "ui/OwnerDrawnControl.h"

namespace kv::render {

class FramedPanel : public ui::OwnerDrawnControl {
public:
    FramedPanel(ui::Form& form, std::string name, int index = -1);

    FramedPanelLayout layout() const;

    void paint(ui::Surface& surface) override;
    std::string typeName() const override { return "myFrame"; }
};

}
