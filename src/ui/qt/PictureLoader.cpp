#include "ui/qt/PictureLoader.h"

#include "base/Path.h"
#include "ui/VbError.h"
#include "ui/qt/QtPictureData.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QImageReader>
#include <QString>

namespace kv::ui::qt {

namespace {

base::Result<Picture> readPicture(QImageReader& reader, std::string_view name)
{
    QImage best = reader.read();
    // An icon file holds the same picture at several sizes: take the largest.
    if (!best.isNull() && reader.format() == "ico") {
        const int count = reader.imageCount();
        for (int i = 1; i < count && reader.jumpToImage(i); ++i) {
            QImage image = reader.read();
            if (!image.isNull() && image.width() * image.height() > best.width() * best.height())
                best = std::move(image);
        }
    }
    if (best.isNull())
        return base::Result<Picture>(vberr::error(vberr::InvalidPicture));
    return PictureLoader::fromImage(std::move(best), name);
}

}

base::Result<Picture> PictureLoader::load(std::string_view path)
{
    const QString local = QString::fromStdString(base::localPath(path).string());
    const QFileInfo info(local);
    if (!info.isFile())
        return base::Result<Picture>(vberr::error(vberr::FileNotFound));
    QImageReader reader(local);
    reader.setDecideFormatFromContent(true);
    return readPicture(reader, path);
}

base::Result<Picture> PictureLoader::fromBytes(std::string_view bytes, std::string_view name)
{
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return readPicture(reader, name);
}

Picture PictureLoader::fromImage(QImage image, std::string_view name)
{
    const int width = image.width();
    const int height = image.height();
    return Picture(std::string(name), width, height, std::make_shared<QtPictureData>(std::move(image)));
}

}
