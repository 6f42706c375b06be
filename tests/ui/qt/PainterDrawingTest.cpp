#include "QtTestSupport.h"

#include "ui/Geometry.h"
#include "ui/qt/FontMapper.h"
#include "ui/qt/PainterDrawing.h"
#include "ui/qt/QtText.h"
#include "ui/qt/QtTextMetrics.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>
#include <string>
#include <vector>

using kv::ui::Font;
using kv::ui::qt::QtTextMetrics;

// A line drawn from the glyphs the metrics keep gives the very pixels of the
// line shaped and drawn whole, at any twip position, in a window's painter
// moved by whole or part pixels, for the lines measured before and those not,
// in plain, bold, italic, underlined and Symbol fonts and at a printer's
// resolution.
TEST(PainterDrawing, TextFromKeptGlyphsIsTheWholeLineDrawn)
{
    qtBackend();
    const std::vector<Font> fonts { testFont("Arial", 10), testFont("Arial", 14, true), testFont("Times New Roman", 12, false, true),
        testFont("Verdana", 9), testFont("Courier New", 10), testFont("Tahoma", 8.25), testFont("Arial", 10, false, false, true),
        testFont("Symbol", 10), testFont("MS Sans Serif", 8.25) };
    const std::vector<std::string> lines {
        "6. packet handles answers in channel between select subnet two disk downtime gateway ",
        "Which layer routes packets between networks?",
        "A Tell V AVATAR of T Yes W. L' Wave To ",
        "two  blanks and   three ",
        " leading blank",
        "r\xe9seau caf\xe9 \xabguill\xbb na\xefve ",
        "tab\there and soft\xadhyphen ",
        "192.168.0.1 (see below) \"quoted\" AT&T TCP/IP ",
        "x",
        "",
    };
    struct Placing {
        QPointF offset;
        double dpi;
    };
    const std::vector<Placing> placings { { { 0, 0 }, 96 }, { { 17, 5 }, 96 }, { { 0.5, 0.25 }, 96 }, { { 3, 2 }, 600 } };
    QtTextMetrics metrics;
    int left = 0;
    for (const Placing& placing : placings) {
        for (const Font& f : fonts) {
            for (std::size_t k = 0; k < lines.size(); ++k) {
                const std::string& line = lines[k];
                if (k % 2 == 0)
                    (void)metrics.textWidth(f, line);
                left = (left + 37) % 700;
                const int top = static_cast<int>(k) * 7;
                const int side = placing.dpi > 96 ? 4000 : 700;
                QImage drawn(side, placing.dpi > 96 ? side / 8 : side / 4, QImage::Format_ARGB32_Premultiplied);
                drawn.fill(Qt::white);
                QImage whole = drawn;
                {
                    QPainter painter(&drawn);
                    painter.translate(placing.offset);
                    kv::ui::qt::PainterDrawing drawing(painter, metrics, placing.dpi);
                    drawing.text(left, top, line, f, kv::ui::Color::rgb(0, 0, 0));
                }
                {
                    QPainter painter(&whole);
                    painter.translate(placing.offset);
                    painter.scale(placing.dpi / 96, placing.dpi / 96);
                    painter.setRenderHint(QPainter::TextAntialiasing, true);
                    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
                    painter.setFont(kv::ui::qt::FontMapper::qtFont(f));
                    painter.setPen(Qt::black);
                    const double baseline = static_cast<double>(top + metrics.ascent(f)) / kv::ui::kTwipsPerPixel;
                    painter.drawText(QPointF(static_cast<double>(left) / kv::ui::kTwipsPerPixel, baseline),
                        kv::ui::qt::fontText(f, line));
                }
                EXPECT_TRUE(drawn == whole) << f.name << " " << f.size << " '" << line << "' at " << left << " dpi "
                                            << placing.dpi;
            }
        }
    }
}

// A display list drawn for a part of its area (a small repaint) gives that
// part the very pixels of the whole list drawn, next to lines left out
// because they lie away from it: below descenders, beside italic overhangs
// reaching out of a line's box and above accents, in plain and large fonts.
TEST(PainterDrawing, ListDrawnForAPartGivesThatPartTheWholeListsPixels)
{
    qtBackend();
    QtTextMetrics metrics;
    kv::ui::DisplayList list;
    struct Line {
        int top;
        Font font;
        std::string text;
    };
    const std::vector<Line> lines { { 0, testFont("Arial", 10), "1. Which layer routes packets gypsy jog?" },
        { 300, testFont("Times New Roman", 24, false, true), "fluffy italic ff" },
        { 900, testFont("Arial", 14, true), "\xc0\xc9\xce \xc5ngstr\xf6m \xd1" },
        { 1400, testFont("Verdana", 9), "(A) the last choice, quite short" } };
    for (const Line& line : lines) {
        kv::ui::DisplayItem item;
        item.kind = kv::ui::DisplayItem::Kind::Text;
        item.rect = { 150, line.top, metrics.textWidth(line.font, line.text), metrics.lineHeight(line.font) };
        item.font = line.font;
        item.text = line.text;
        list.add(item);
    }
    kv::ui::DisplayItem rule;
    rule.kind = kv::ui::DisplayItem::Kind::Line;
    rule.rect = { 0, 1300, 6000, 0 };
    list.add(rule);

    auto draw = [&](const QRectF* painted) {
        QImage image(420, 130, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        if (painted)
            painter.setClipRect(*painted);
        kv::ui::qt::PainterDrawing drawing(painter, metrics);
        drawing.displayList(list, 0, 0, painted);
        return image;
    };
    const QImage whole = draw(nullptr);
    // Every strip of two pixels across and down the area in turn, as
    // repaints would ask for them.
    std::vector<QRect> parts;
    for (int x = 0; x < whole.width(); x += 2)
        parts.emplace_back(x, 0, 2, whole.height());
    for (int y = 0; y < whole.height(); y += 2)
        parts.emplace_back(0, y, whole.width(), 2);
    for (const QRect& part : parts) {
        const QRectF painted(part);
        EXPECT_TRUE(draw(&painted).copy(part) == whole.copy(part)) << "at " << part.x() << "," << part.y();
    }
}
