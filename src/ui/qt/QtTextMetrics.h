#pragma once

// Text measured with the installed fonts (see FontMapper), in twips.

#include "ui/TextMetrics.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRawFont>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kv::ui::qt {

class QtTextMetrics : public TextMetrics {
public:
    // A word's place in a text.
    struct Piece {
        std::size_t start;
        std::size_t length;
    };

    int textWidth(const Font& font, std::string_view text) const override;
    int lineHeight(const Font& font) const override;
    int ascent(const Font& font) const override;
    // Measures the run in one go where that gives exactly the widths of the
    // words measured one by one (see the .cpp).
    void wordWidths(const Font& font, std::string_view text, std::vector<WordWidth>& widths) const override;
    // The glyphs Qt draws for one line of text, placed from the line's start
    // on its baseline, for a line that need not be shaped again (see the
    // .cpp); false for any other line, or in an underlined or struck-out font.
    bool lineGlyphs(const Font& font, std::string_view line, QGlyphRun& run) const;

private:
    // A word shaped alone with the blank after it, ready to draw: false
    // `drawable` where it takes more than one font. Its advance (as
    // wordAdvance gives it) is kept beside the glyphs, so a line is placed
    // with one look-up a word.
    struct WordGlyphs {
        bool drawable { false };
        double advance { 0 };
        QRawFont rawFont;
        QList<quint32> indexes;
        QList<QPointF> positions;  // from the word's start on the baseline
    };
    // Layouts measure the same words again and again (laying out, placing,
    // painting) in a handful of fonts: each font keeps its metrics and the
    // widths of the texts measured in it.
    struct Measured {
        Font font;
        QFontMetricsF metrics;
        std::unordered_map<std::string, int> widths;  // twips
        QFont qtFont;
        bool plainText { true };  // Windows-1252 text (not the Symbol font's codes)
        int lineHeight { -1 };    // twips, once asked
        int ascent { -1 };
        double blank { -1 };      // pixels of one blank alone, once asked
        // Per character: 0 not yet known, else whether it kerns with a blank
        // beside it (kBlankKerns) or not (kBlankFree).
        std::array<std::uint8_t, 256> blankKerning {};
        // Pixels, exactly as Qt gives them, of words measured alone with the
        // blank after them (see summedAdvance).
        std::unordered_map<std::string, double> advances {};
        std::unordered_map<std::string, WordGlyphs> glyphs {};
        // Pair sums (see sumWords), in 64ths of a pixel: per character its
        // advance alone, and per pair of characters (the table is made when
        // the first pair is learnt) what shaping the two together adds to
        // their advances alone; each marked unknown before it is learnt, or
        // shaped where it does not shape as its letters do (a ligature).
        std::array<std::int32_t, 256> letters {};
        std::vector<std::int16_t> pairs {};
    };
    Measured& measuredOf(const Font& font) const;
    int measure(Measured& measured, std::string_view text) const;
    // The advance in pixels of one line of text.
    double lineAdvance(Measured& measured, std::string_view line) const;
    bool summableWords(Measured& measured, std::string_view line, std::vector<Piece>& pieces) const;
    double wordAdvance(Measured& measured, const std::string& word) const;
    bool summedAdvance(Measured& measured, std::string_view line, double& advance) const;
    int remember(Measured& measured, std::string key, int width) const;
    // Widths of words [from, to) of `text`: measured as one run when `whole`
    // (plain words only), else each alone.
    void measureRun(Measured& measured, const Font& font, std::string_view text, const std::vector<Piece>& words,
        std::size_t from, std::size_t to, bool whole, std::vector<WordWidth>& widths) const;
    void learnBlankKerning(Measured& measured, std::string_view characters) const;
    // Widths of the words of `text` that are the sums of their letters'
    // and letter pairs' advances; `summed` marks them. False when none is.
    bool sumWords(Measured& measured, std::string_view text, const std::vector<Piece>& words,
        std::vector<WordWidth>& widths, std::vector<char>& summed) const;
    void learnPairs(Measured& measured, const std::string& letters, const std::vector<std::uint16_t>& pairs) const;
    mutable std::vector<std::unique_ptr<Measured>> m_fonts;
    mutable std::size_t m_last { 0 };
    // The last width asked for: a piece being drawn is measured several times in a row.
    mutable const Measured* m_lastMeasured { nullptr };
    mutable std::string m_lastText;
    mutable int m_lastWidth { 0 };
};

}
