#include "ui/OwnerDrawnControl.h"

namespace kv::ui {

OwnerDrawnControl::OwnerDrawnControl(Form& form, std::string name, int index)
    : Control(form, ControlKind::OwnerDrawn, std::move(name), index)
{
}

const PropertyTable& OwnerDrawnControl::properties() const { return visualProperties(); }

}
