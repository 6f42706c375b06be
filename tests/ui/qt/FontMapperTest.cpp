#include "QtTestSupport.h"

#include "ui/TextMetrics.h"
#include "ui/qt/FontMapper.h"

#include <QFontInfo>

#include <gtest/gtest.h>

using kv::ui::qt::FontMapper;

TEST(FontMapper, WindowsFacesMapToInstalledStandIns)
{
    qtBackend();
    struct Case { const char* face; const char* family; bool bold; };
    const Case cases[] = {
        { "Arial", "Liberation Sans", false },
        { "tahoma", "Liberation Sans", false },
        { "MS Sans Serif", "Liberation Sans", false },
        { "Arial Narrow", "Liberation Sans Narrow", false },
        { "Times New Roman", "Liberation Serif", false },
        { "Verdana", "DejaVu Sans", false },
        { "Arial Black", "DejaVu Sans", true },
    };
    for (const Case& c : cases) {
        const FontMapper::Face face = FontMapper::faceFor(c.face);
        EXPECT_EQ(face.family.toStdString(), c.family) << c.face;
        EXPECT_EQ(face.bold, c.bold) << c.face;
        kv::ui::Font font;
        font.name = c.face;
        font.size = 10;
        // The face really is installed: Qt resolves to it, not to a fallback.
        EXPECT_EQ(QFontInfo(FontMapper::qtFont(font)).family().toStdString(), c.family) << c.face;
        EXPECT_EQ(QFontInfo(FontMapper::qtFont(font)).bold(), c.bold) << c.face;
    }
    EXPECT_EQ(FontMapper::faceFor("Courier New").family.toStdString(), "Liberation Mono");
    EXPECT_EQ(FontMapper::faceFor("Comic Sans MS").family.toStdString(), "Comic Sans MS");
}

TEST(FontMapper, PointSizesBecomeWholePixelsAt96Dpi)
{
    struct Case { double points; int pixels; };
    const Case cases[] = { { 8.25, 11 }, { 9, 12 }, { 10, 13 }, { 12, 16 }, { 18, 24 }, { 0, 1 } };
    for (const Case& c : cases)
        EXPECT_EQ(FontMapper::pixelSize(c.points), c.pixels) << c.points;
}

TEST(QtTextMetrics, MeasuresInTwipsWithTheStandInFaces)
{
    const kv::ui::TextMetrics& metrics = qtBackend().textMetrics();
    kv::ui::Font arial;
    arial.name = "Arial";
    arial.size = 12;
    kv::ui::Font liberation = arial;
    liberation.name = "Liberation Sans";
    EXPECT_EQ(metrics.textWidth(arial, "Question 12 of 40"), metrics.textWidth(liberation, "Question 12 of 40"));
    EXPECT_GT(metrics.textWidth(arial, "WWWW"), metrics.textWidth(arial, "iiii"));
    EXPECT_EQ(metrics.textWidth(arial, "two\r\nlines"), metrics.textWidth(arial, "lines"));
    EXPECT_EQ(metrics.textHeight(arial, "two\r\nlines"), 2 * metrics.lineHeight(arial));
    // Text of 16-pixel Liberation Sans is about 18 pixels high.
    EXPECT_GE(metrics.lineHeight(arial), 17 * 15);
    EXPECT_LE(metrics.lineHeight(arial), 20 * 15);
    kv::ui::Font bold = arial;
    bold.bold = true;
    EXPECT_GT(metrics.textWidth(bold, "Score report"), metrics.textWidth(arial, "Score report"));
}
