#include "ui/TextMetrics.h"

namespace kv::ui {

int TextMetrics::textHeight(const Font& font, std::string_view text) const
{
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            ++lines;
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (text[i] == '\n') {
            ++lines;
        }
    }
    return lines * lineHeight(font);
}

}
