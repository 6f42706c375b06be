#include "ui/qt/QtPictureData.h"

namespace kv::ui::qt {

const QImage* QtPictureData::imageOf(const Picture& picture)
{
    const auto* data = dynamic_cast<const QtPictureData*>(picture.data().get());
    if (!data || data->image().isNull())
        return nullptr;
    return &data->image();
}

}
