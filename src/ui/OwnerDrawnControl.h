#pragma once

#include "ui/Control.h"
#include "ui/Surface.h"

namespace kv::ui {

// A control that draws itself (the skinned button, progress bar, framed
// panel, HTML label). Backends show it as a plain canvas: they call paint()
// with a surface of the control's size whenever it needs painting (after
// invalidate()), and deliver the mouse and keys as for any control. Drawing
// coordinates are twips from the control's top left.
class OwnerDrawnControl : public Control {
public:
    OwnerDrawnControl(Form& form, std::string name, int index = -1);

    virtual void paint(Surface& surface) = 0;
    // Asks the backend to paint again (Aspect::Content).
    void invalidate() { changed(Aspect::Content); }

    bool canFocus() const override { return m_focusable; }
    void setFocusable(bool on) { m_focusable = on; }

    // The visual rows; kinds add theirs on top (PropertyTable(&visualProperties(), ...)).
    const PropertyTable& properties() const override;

private:
    bool m_focusable { false };
};

}
