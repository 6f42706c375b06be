#pragma once

// A loaded picture: its own size in pixels, the file it came from and the
// backend's decoded data. Copies share the data. An empty picture has no size.

#include <memory>
#include <string>

namespace kv::ui {

// What a backend keeps of a decoded picture (a QImage under Qt). Opaque here.
class PictureData {
public:
    virtual ~PictureData() = default;
};

class Picture {
public:
    Picture() = default;
    Picture(std::string path, int widthPixels, int heightPixels, std::shared_ptr<PictureData> data = nullptr)
        : m_path(std::move(path)), m_width(widthPixels), m_height(heightPixels), m_data(std::move(data))
    {
    }

    bool isEmpty() const { return m_width <= 0 || m_height <= 0; }
    const std::string& path() const { return m_path; }
    int widthPixels() const { return m_width; }
    int heightPixels() const { return m_height; }
    int widthTwips() const { return m_width * 15; }
    int heightTwips() const { return m_height * 15; }
    const std::shared_ptr<PictureData>& data() const { return m_data; }

private:
    std::string m_path;
    int m_width { 0 };
    int m_height { 0 };
    std::shared_ptr<PictureData> m_data;
};

}
