#include "QtTestSupport.h"
#include "TempFolder.h"

#include "base/File.h"
#include "ui/VbError.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace {

// A GIF of one colour written by hand (Qt reads GIF but does not write it):
// 2-bit LZW codes, a clear code after every two pixels so the code width stays 3 bits.
std::string gifBytes(int width, int height)
{
    auto le16 = [](int v) { return std::string { static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF) }; };
    std::string gif = "GIF89a" + le16(width) + le16(height);
    gif += static_cast<char>(0x81);  // global colour table of 4 entries
    gif += '\0';
    gif += '\0';
    const unsigned char palette[12] = { 200, 30, 30, 255, 255, 255, 0, 0, 0, 0, 0, 255 };
    gif.append(reinterpret_cast<const char*>(palette), 12);
    gif += ',' + le16(0) + le16(0) + le16(width) + le16(height) + '\0';
    gif += static_cast<char>(2);  // LZW minimum code size

    std::string data;
    unsigned bits = 0;
    int count = 0;
    auto put = [&](unsigned code) {
        bits |= code << count;
        count += 3;
        while (count >= 8) {
            data += static_cast<char>(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    };
    const int pixels = width * height;
    for (int i = 0; i < pixels; ++i) {
        if (i % 2 == 0)
            put(4);  // clear
        put(0);
    }
    put(5);  // end of information
    if (count > 0)
        data += static_cast<char>(bits & 0xFF);
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::string block = data.substr(at, 255);
        gif += static_cast<char>(block.size());
        gif += block;
    }
    gif += '\0';
    gif += ';';
    return gif;
}

}

TEST(PictureLoader, LoadsEveryFormatWithItsOwnSize)
{
    kv::ui::Backend& backend = qtBackend();
    TempFolder folder;
    struct Case { const char* file; const char* format; int width, height; };
    const Case cases[] = {
        { "pic.png", "PNG", 33, 17 },
        { "pic.bmp", "BMP", 40, 12 },
        { "pic.jpg", "JPEG", 64, 48 },
        { "pic.ico", "ICO", 32, 32 },
        { "wrongname.gif", "PNG", 9, 7 },  // recognised by content, not by name
    };
    for (const Case& c : cases) {
        QImage image(c.width, c.height, QImage::Format_RGB32);
        image.fill(QColor(20, 120, 200));
        ASSERT_TRUE(image.save(QString::fromStdString(folder.folder() + c.file), c.format)) << c.file;
    }
    ASSERT_TRUE(kv::base::writeFileAtomic(folder.folder() + "anim.gif", gifBytes(5, 3)).ok());

    for (const Case& c : cases) {
        const auto picture = backend.loadPicture(folder.folder() + c.file);
        ASSERT_TRUE(picture.ok()) << c.file << ": " << picture.message();
        EXPECT_EQ(picture->widthPixels(), c.width) << c.file;
        EXPECT_EQ(picture->heightPixels(), c.height) << c.file;
        EXPECT_EQ(picture->widthTwips(), c.width * 15);
    }
    const auto gif = backend.loadPicture(folder.folder() + "ANIM.GIF");  // names match without regard to case
    ASSERT_TRUE(gif.ok()) << gif.message();
    EXPECT_EQ(gif->widthPixels(), 5);
    EXPECT_EQ(gif->heightPixels(), 3);
}

TEST(PictureLoader, MissingAndBrokenPicturesGiveErrors)
{
    kv::ui::Backend& backend = qtBackend();
    TempFolder folder;
    ASSERT_TRUE(kv::base::writeFileAtomic(folder.folder() + "notes.gif", "this is not a picture").ok());
    ASSERT_TRUE(kv::base::writeFileAtomic(folder.folder() + "cut.png", std::string("\x89PNG\r\n\x1a\n", 8)).ok());

    const auto missing = backend.loadPicture(folder.folder() + "absent.bmp");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, kv::ui::vberr::FileNotFound);
    for (const char* name : { "notes.gif", "cut.png" }) {
        const auto broken = backend.loadPicture(folder.folder() + name);
        ASSERT_FALSE(broken.ok()) << name;
        EXPECT_EQ(broken.error().code, kv::ui::vberr::InvalidPicture) << name;
    }
    const auto folderItself = backend.loadPicture(folder.folder());
    EXPECT_FALSE(folderItself.ok());
}
