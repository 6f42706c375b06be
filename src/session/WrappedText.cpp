#include "session/WrappedText.h"

#include <algorithm>
#include <vector>

namespace kv::session {

namespace {

std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A text that ends with a line break leaves the pen below it, no extra empty line.
    if (start < text.size() || lines.empty())
        lines.push_back(text.substr(start));
    return lines;
}

void printLine(ui::Surface& surface, std::string_view line, int left)
{
    surface.setCurrentX(left);
    surface.print(line, true);
}

}

void printWrapped(ui::Surface& surface, std::string_view text, int left, int right, int pageWidth)
{
    const int room = std::max(1, pageWidth - left - right);
    for (std::string_view line : splitLines(text)) {
        while (surface.textWidth(line) > room) {
            // The longest piece ending before a space that fits; else as many characters as fit.
            std::size_t cut = std::string_view::npos;
            for (std::size_t space = line.rfind(' '); space != std::string_view::npos && space > 0;
                 space = line.rfind(' ', space - 1)) {
                if (surface.textWidth(line.substr(0, space)) <= room) {
                    cut = space;
                    break;
                }
            }
            if (cut == std::string_view::npos) {
                std::size_t fit = 1;
                while (fit < line.size() && surface.textWidth(line.substr(0, fit + 1)) <= room)
                    ++fit;
                printLine(surface, line.substr(0, fit), left);
                line.remove_prefix(fit);
            } else {
                printLine(surface, line.substr(0, cut), left);
                line.remove_prefix(cut + 1);
            }
        }
        printLine(surface, line, left);
    }
}

}
