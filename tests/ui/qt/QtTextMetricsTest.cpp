#include "QtTestSupport.h"

#include "ui/qt/QtTextMetrics.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using kv::ui::Font;
using kv::ui::qt::QtTextMetrics;

// Widths kept from earlier measures are those a fresh measure gives, in
// whichever font asked, as fonts alternate and texts come back.
TEST(QtTextMetrics, KeptWidthsMatchFreshMeasures)
{
    qtBackend();
    Font plain;
    plain.name = "Arial";
    plain.size = 10;
    Font bold = plain;
    bold.bold = true;
    Font other = plain;
    other.name = "Times New Roman";
    other.size = 12;
    const std::vector<Font> fonts { plain, bold, other, plain };
    const std::vector<std::string> texts { "Which layer", "routes", "Which layer", "two\r\nlonger line", "", "W" };

    QtTextMetrics kept;
    for (int round = 0; round < 3; ++round) {
        for (const Font& font : fonts) {
            for (const std::string& text : texts) {
                QtTextMetrics fresh;
                EXPECT_EQ(kept.textWidth(font, text), fresh.textWidth(font, text)) << font.name << " " << text;
            }
        }
    }
    EXPECT_GT(kept.textWidth(bold, "Which layer"), kept.textWidth(plain, "Which layer"));
    EXPECT_EQ(kept.textWidth(plain, "two\r\nlonger line"), kept.textWidth(plain, "longer line"));
}
