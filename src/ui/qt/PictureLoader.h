#pragma once

// Pictures from files (GIF, JPEG, BMP, ICO, PNG, recognised by their content,
// whatever the file is called) and from bytes, with the picture's own size.

#include "base/Result.h"
#include "ui/Picture.h"

#include <QImage>

#include <string_view>

namespace kv::ui::qt {

class PictureLoader {
public:
    // `path` as test content writes it (see base/Path.h). Error 53 when the file
    // is missing, 481 when it is not a picture; never a crash.
    static base::Result<Picture> load(std::string_view path);
    static base::Result<Picture> fromBytes(std::string_view bytes, std::string_view name);
    static Picture fromImage(QImage image, std::string_view name);
};

}
