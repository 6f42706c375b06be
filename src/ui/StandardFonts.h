#pragma once

// The fonts the client's windows are drawn in, by name, so that every window
// asks for the same face and size the same way.

#include "ui/Font.h"

namespace kv::ui::fonts {

// "Tahoma" at `size` points (8.25 unless said), regular or bold.
Font tahoma(double size = 8.25, bool bold = false);
// "Tahoma" 8.25 bold: title bars, headings, the close mark.
Font tahomaBold();

}
