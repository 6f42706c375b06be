#pragma once

// Fonts named as tests name them (Windows faces) mapped to the installed
// metric-compatible faces, so layouts designed for those faces keep their widths.
// Sizes in points become whole pixels at 96 dpi, as the desktop the tests were
// designed on rounds them.

#include "ui/Font.h"

#include <QFont>
#include <QString>

#include <string_view>

namespace kv::ui::qt {

class FontMapper {
public:
    struct Face {
        QString family;
        bool bold { false };  // the face is a bold one (Arial Black)
    };

    // The installed face standing in for `name`; other names pass unchanged.
    static Face faceFor(std::string_view name);
    // Pixel height of a size in points at 96 dpi (8.25 -> 11, 12 -> 16); at least 1.
    static int pixelSize(double points);
    static QFont qtFont(const Font& font);
    // Registers the substitutions with Qt as well, for text Qt lays out by itself
    // (rich text, web pages' fallback fonts).
    static void installSubstitutions();
};

}
