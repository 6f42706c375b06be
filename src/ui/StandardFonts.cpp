#include "ui/StandardFonts.h"

namespace kv::ui::fonts {

Font tahoma(double size, bool bold)
{
    Font font;
    font.name = "Tahoma";
    font.size = size;
    font.bold = bold;
    return font;
}

Font tahomaBold()
{
    return tahoma(8.25, true);
}

}
