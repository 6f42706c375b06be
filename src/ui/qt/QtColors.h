#pragma once

#include "ui/Color.h"

#include <QColor>

namespace kv::ui::qt {

// A colour of the runtime (BGR long or system colour) as Qt paints it.
inline QColor qtColor(Color color)
{
    const Rgb rgb = color.resolved();
    return QColor(rgb.red, rgb.green, rgb.blue);
}

}
