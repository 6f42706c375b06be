#pragma once

// The decoded picture a ui::Picture carries under the Qt backend.

#include "ui/Picture.h"

#include <QImage>

namespace kv::ui::qt {

class QtPictureData : public PictureData {
public:
    explicit QtPictureData(QImage image) : m_image(std::move(image)) { }
    const QImage& image() const { return m_image; }

    // The image of a picture, or a null image when it holds none from this backend.
    static const QImage* imageOf(const Picture& picture);

private:
    QImage m_image;
};

}
