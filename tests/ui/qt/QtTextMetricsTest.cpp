#include "QtTestSupport.h"

#include "ui/Geometry.h"
#include "ui/qt/FontMapper.h"
#include "ui/qt/QtText.h"
#include "ui/qt/QtTextMetrics.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>
#include <cmath>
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

// A run's words measured in one go are as wide as each measured alone, alone
// and after a blank, also where a letter kerns with the blank beside it, and
// where the run cannot be measured whole (empty words, control characters,
// the Symbol font's codes) and in the stretches between such words.
TEST(QtTextMetrics, RunWidthsMatchWordByWordWidths)
{
    qtBackend();
    const std::vector<Font> fonts { testFont("Arial", 10), testFont("Arial", 10, true), testFont("Times New Roman", 12, false, true),
        testFont("Verdana", 9), testFont("Courier New", 10), testFont("Tahoma", 8.25), testFont("Symbol", 10) };
    const std::vector<std::string> texts {
        "Which layer routes packets between networks",
        "AT. Ty, WAVE. P. LT Yo. F, V. Ta. Tea, AVATAR Pa. Fe. Ly. Wo, Av AY Ay,",
        "L'A T' Y- -A \"quoted\" (round) 10% well-known e-mail, a/b don't x.y ...",
        "A",
        "AT",
        "a  b",
        "soft\xad" "hyphen and \x81 control",
        "Tea. AT \x81 Ty, Wo. plain words  after a double blank",
        "\x95 bullet \xe9t\xe9 caf\xe9 \x80 5",
    };
    QtTextMetrics run;
    for (int round = 0; round < 2; ++round) {
        for (const Font& f : fonts) {
            for (const std::string& text : texts) {
                std::vector<QtTextMetrics::WordWidth> widths;
                run.wordWidths(f, text, widths);
                QtTextMetrics alone;
                std::vector<std::string> words;
                for (std::size_t start = 0;;) {
                    const std::size_t blank = text.find(' ', start);
                    words.push_back(text.substr(start, blank == std::string::npos ? blank : blank - start));
                    if (blank == std::string::npos)
                        break;
                    start = blank + 1;
                }
                ASSERT_EQ(widths.size(), words.size()) << text;
                for (std::size_t k = 0; k < words.size(); ++k) {
                    EXPECT_EQ(widths[k].alone, alone.textWidth(f, words[k])) << f.name << " [" << words[k] << "]";
                    EXPECT_EQ(widths[k].spaced, alone.textWidth(f, " " + words[k])) << f.name << " [ " << words[k] << "]";
                }
            }
        }
    }
}

// A line is as wide as Qt shapes it whole, however its words were measured
// before: also where a letter kerns with the blank before it, with several
// blanks in a row, leading and trailing blanks, accented and control
// characters, and in the Symbol font.
TEST(QtTextMetrics, LineWidthsMatchTheWholeLineShaped)
{
    qtBackend();
    const std::vector<Font> fonts { testFont("Arial", 10), testFont("Arial", 14, true), testFont("Times New Roman", 12, false, true),
        testFont("Verdana", 9), testFont("Courier New", 10), testFont("Tahoma", 8.25), testFont("Symbol", 10) };
    const std::vector<std::string> lines {
        "Which layer routes packets between networks ",
        "Which layer routes packets",
        "Which layer routes packets between",
        "A Tell V AVATAR of T Yes W. L' Wave To ",
        "AVATAR Wave A To ",
        "two  blanks and   three ",
        " leading blank",
        "r\xe9seau caf\xe9 \xabguill\xbb na\xefve ",
        "tab\there and soft\xadhyphen ",
        "192.168.0.1 (see below) \"quoted\" AT&T TCP/IP ",
        "x",
        "",
    };
    QtTextMetrics kept;
    for (int round = 0; round < 2; ++round) {
        for (const Font& f : fonts) {
            const QFontMetricsF whole(kv::ui::qt::FontMapper::qtFont(f));
            for (const std::string& line : lines) {
                const double pixels = whole.horizontalAdvance(kv::ui::qt::fontText(f, line));
                const int expected = static_cast<int>(std::lround(pixels * kv::ui::kTwipsPerPixel));
                QtTextMetrics fresh;
                EXPECT_EQ(kept.textWidth(f, line), expected) << f.name << " '" << line << "'";
                EXPECT_EQ(fresh.textWidth(f, line), expected) << f.name << " '" << line << "'";
            }
        }
    }
}

// A long run is measured from the advances of its letters and letter pairs:
// each word is as wide as measured alone, alone and after a blank, where
// letters kern with each other ("AVATAR", "To", "Ty") or shape into one
// (ligatures: "office", "fluffy"), with accented letters and punctuation,
// as the run comes again, and where a later run brings letters and pairs
// not met before.
TEST(QtTextMetrics, LongRunWidthsMatchWordByWordWidths)
{
    qtBackend();
    const std::vector<Font> fonts { testFont("Arial", 10), testFont("Arial", 14, true), testFont("Times New Roman", 12, false, true),
        testFont("Verdana", 9), testFont("Courier New", 10), testFont("Tahoma", 8.25), testFont("Arial Narrow", 11) };
    const std::vector<std::string> runs {
        "Which layer routes packets between networks? The gateway forwards every frame it receives, "
        "office affine fluffy efficient fjord waffle shuffle flow fifth AVATAR Wave To Ty yo. Tr Vo LT "
        "kerning: Yacht Pa. Tea, L'A \"quoted\" (round) 10% well-known e-mail x.y caf\xe9 na\xefve \xc4v\xe4 "
        "\xd6l\xe9 r\xe9seau Wy Av Fo Ke ff fi fl ffi ffl oo ll AV VA Te rv ry",
        "Zebra quizzes jumped over xylophones; BOXING wizards vex jolly PhD students, 1984 & 2026 "
        "QUIXOTIC jukebox Kvetch zygote Hyphen-ated words_with_underscores and {braces} [brackets]",
    };
    QtTextMetrics run;
    for (const Font& f : fonts) {
        for (const std::string& words : runs) {
            std::string text;
            for (int copy = 0; copy < 12; ++copy)
                text += (copy > 0 ? " " : "") + words;
            std::vector<QtTextMetrics::WordWidth> widths;
            run.wordWidths(f, text, widths);
            QtTextMetrics alone;
            std::size_t k = 0;
            for (std::size_t start = 0; start <= text.size(); ++k) {
                std::size_t blank = text.find(' ', start);
                if (blank == std::string::npos)
                    blank = text.size();
                const std::string word = text.substr(start, blank - start);
                ASSERT_LT(k, widths.size());
                EXPECT_EQ(widths[k].alone, alone.textWidth(f, word)) << f.name << " [" << word << "]";
                EXPECT_EQ(widths[k].spaced, alone.textWidth(f, " " + word)) << f.name << " [ " << word << "]";
                start = blank + 1;
            }
            EXPECT_EQ(k, widths.size());
        }
    }
}
