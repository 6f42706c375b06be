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
