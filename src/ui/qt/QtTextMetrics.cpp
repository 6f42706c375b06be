#include "ui/qt/QtTextMetrics.h"

#include "base/Cp1252.h"
#include "base/LineEnd.h"
#include "base/Vb.h"
#include "ui/Geometry.h"
#include "ui/qt/FontMapper.h"
#include "ui/qt/QtText.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace kv::ui::qt {

namespace {

// Bounds, so that a long-running program that meets ever new fonts or
// texts does not grow without end; dropping widths only costs measuring.
constexpr std::size_t kFonts = 32;
constexpr std::size_t kWidthsPerFont = 1 << 14;
constexpr std::size_t kAdvancesPerFont = 1 << 14;

constexpr std::uint8_t kBlankFree = 1;
constexpr std::uint8_t kBlankKerns = 2;

// Pair sum entries (64ths of a pixel).
constexpr std::int32_t kUnknown = INT32_MIN;
constexpr std::int32_t kShaped = INT32_MIN + 1;
constexpr std::int16_t kUnknownPair = INT16_MIN;
constexpr std::int16_t kShapedPair = INT16_MIN + 1;
constexpr std::size_t kPairCount = 256 * 256;
// A probe costs about three characters shaped twice for each pair it learns.
constexpr std::size_t kProbeCharactersPerPair = 6;

// Qt's advances are whole 64ths of a pixel; false for any other value.
bool toSixtyFourths(double pixels, std::int32_t& out)
{
    const double scaled = pixels * 64;
    if (!std::isfinite(scaled) || std::fabs(scaled) > 1e9 || scaled != std::floor(scaled))
        return false;
    out = static_cast<std::int32_t>(scaled);
    return true;
}

std::uint16_t pairOf(char a, char b)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(a) << 8 | static_cast<unsigned char>(b));
}

int toTwips(double pixels)
{
    return static_cast<int>(std::lround(pixels * kTwipsPerPixel));
}

using Piece = QtTextMetrics::Piece;

// Characters that Qt lays out as plain letters of one UTF-16 unit each: no
// control characters (the undefined Windows-1252 codes are C1 controls) and
// no soft hyphen, which Qt may show at a line's end.
bool plainCharacter(unsigned char c)
{
    return c >= 0x20 && c != 0x7F && c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D && c != 0xAD;
}

// Lays `text` out one piece to a line (pieces separated by single blanks)
// and gives each piece's advance in pixels as shaped within the whole text,
// with the blank after it when `withBlank`. False when Qt's lines do not
// fall on the pieces.
bool advancesInRun(const QFont& font, const QString& text, const std::vector<Piece>& pieces, bool withBlank,
    std::vector<double>& advances)
{
    QTextLayout layout(text, font);
    if (withBlank) {
        QTextOption option;
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
    }
    advances.resize(pieces.size());
    bool fits = true;
    layout.beginLayout();
    for (std::size_t k = 0; k < pieces.size() && fits; ++k) {
        QTextLine line = layout.createLine();
        const int length = static_cast<int>(pieces[k].length);
        if (!line.isValid()) {
            fits = false;
            break;
        }
        line.setNumColumns(length);
        const int expected = length + (k + 1 < pieces.size() ? 1 : 0);
        fits = line.textStart() == static_cast<int>(pieces[k].start) && line.textLength() == expected;
        advances[k] = line.horizontalAdvance();
    }
    layout.endLayout();
    return fits;
}

// The pieces' advances as advancesInRun gives them, in `font` as it kerns
// and again with kerning off.
bool advancesKernedAndPlain(const QFont& font, const QString& text, const std::vector<Piece>& pieces, bool withBlank,
    std::vector<double>& kerned, std::vector<double>& plain)
{
    QFont unkerned = font;
    unkerned.setKerning(false);
    return advancesInRun(font, text, pieces, withBlank, kerned) && advancesInRun(unkerned, text, pieces, withBlank, plain);
}

}

QtTextMetrics::Measured& QtTextMetrics::measuredOf(const Font& font) const
{
    if (m_last < m_fonts.size() && m_fonts[m_last]->font == font)
        return *m_fonts[m_last];
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i]->font == font) {
            m_last = i;
            return *m_fonts[i];
        }
    }
    if (m_fonts.size() >= kFonts) {
        m_fonts.clear();
        m_lastMeasured = nullptr;
    }
    const QFont qtFont = FontMapper::qtFont(font);
    auto measured = std::make_unique<Measured>(Measured { font, QFontMetricsF(qtFont), {}, qtFont });
    measured->plainText = !base::equalsNoCase(base::trimSpaces(font.name), "Symbol");
    measured->letters.fill(kUnknown);
    m_fonts.push_back(std::move(measured));
    m_last = m_fonts.size() - 1;
    return *m_fonts.back();
}

// A line of plain words whose every word but the first starts with a letter
// that kerns with no blank beside it shapes as its words do alone, each with
// the blank after it: nothing in the line reaches across such a blank. Its
// advance is then the sum of theirs, to the last bit (Qt's advances are
// whole 64ths of a pixel), and the words, met again and again, are shaped
// once. Any other line is shaped as a whole. Gives the line's words (each
// with its blank), or false for a line shaped whole.
bool QtTextMetrics::summableWords(Measured& measured, std::string_view line, std::vector<Piece>& pieces) const
{
    pieces.clear();
    if (!measured.plainText)
        return false;
    for (char c : line)
        if (!plainCharacter(static_cast<unsigned char>(c)))
            return false;
    std::string unknown;
    for (std::size_t start = 0; start < line.size();) {
        if (start > 0) {
            const char first = line[start];
            if (first == ' ')
                return false;
            if (measured.blankKerning[static_cast<unsigned char>(first)] == 0 && unknown.find(first) == std::string::npos)
                unknown += first;
        }
        const std::size_t blank = line.find(' ', start);
        const std::size_t end = blank == std::string_view::npos ? line.size() : blank + 1;
        pieces.push_back({ start, end - start });
        start = end;
    }
    if (pieces.size() < 2)
        return false;
    if (!unknown.empty())
        learnBlankKerning(measured, unknown);
    for (std::size_t k = 1; k < pieces.size(); ++k)
        if (measured.blankKerning[static_cast<unsigned char>(line[pieces[k].start])] != kBlankFree)
            return false;
    return true;
}

double QtTextMetrics::wordAdvance(Measured& measured, const std::string& word) const
{
    auto found = measured.advances.find(word);
    if (found == measured.advances.end()) {
        if (measured.advances.size() >= kAdvancesPerFont)
            measured.advances.clear();
        found = measured.advances.emplace(word, measured.metrics.horizontalAdvance(qtText(word))).first;
    }
    return found->second;
}

bool QtTextMetrics::summedAdvance(Measured& measured, std::string_view line, double& advance) const
{
    std::vector<Piece> pieces;
    if (!summableWords(measured, line, pieces))
        return false;
    double sum = 0;
    std::string key;
    for (const Piece& piece : pieces) {
        key.assign(line.substr(piece.start, piece.length));
        sum += wordAdvance(measured, key);
    }
    advance = sum;
    return true;
}

// The glyphs of a summable line are its words' glyphs, each word shaped once
// and kept, placed one after the other by the words' advances: what Qt
// draws for the line shaped whole, without shaping it again.
bool QtTextMetrics::lineGlyphs(const Font& font, std::string_view line, QGlyphRun& run) const
{
    if (font.underline || font.strikethrough)
        return false;
    Measured& measured = measuredOf(font);
    std::vector<Piece> pieces;
    if (!summableWords(measured, line, pieces))
        return false;
    // Plain text has about a glyph a character: room for all at once.
    QList<quint32> indexes;
    indexes.reserve(static_cast<qsizetype>(line.size()));
    QList<QPointF> positions;
    positions.reserve(static_cast<qsizetype>(line.size()));
    QRawFont rawFont;
    double x = 0;
    std::string key;
    for (const Piece& piece : pieces) {
        key.assign(line.substr(piece.start, piece.length));
        auto found = measured.glyphs.find(key);
        if (found == measured.glyphs.end()) {
            if (measured.glyphs.size() >= kAdvancesPerFont)
                measured.glyphs.clear();
            WordGlyphs shaped;
            QTextLayout layout(qtText(key), measured.qtFont);
            QTextOption option;
            option.setFlags(QTextOption::IncludeTrailingSpaces);
            layout.setTextOption(option);
            layout.beginLayout();
            QTextLine textLine = layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            shaped.drawable = textLine.isValid() && runs.size() <= 1;
            if (shaped.drawable && runs.size() == 1) {
                shaped.rawFont = runs.front().rawFont();
                shaped.indexes = runs.front().glyphIndexes();
                shaped.positions = runs.front().positions();
                // From the layout's top to the baseline.
                for (QPointF& point : shaped.positions)
                    point.ry() -= textLine.ascent();
            }
            shaped.advance = wordAdvance(measured, key);
            found = measured.glyphs.emplace(key, std::move(shaped)).first;
        }
        const WordGlyphs& word = found->second;
        if (!word.drawable)
            return false;
        if (!word.indexes.isEmpty()) {
            if (indexes.isEmpty())
                rawFont = word.rawFont;
            else if (!(word.rawFont == rawFont))
                return false;
            indexes.append(word.indexes);
            for (const QPointF& point : word.positions)
                positions.append(QPointF(point.x() + x, point.y()));
        }
        x += word.advance;
    }
    run = QGlyphRun();
    run.setRawFont(rawFont);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    return true;
}

double QtTextMetrics::lineAdvance(Measured& measured, std::string_view line) const
{
    double advance = 0;
    if (summedAdvance(measured, line, advance))
        return advance;
    return measured.metrics.horizontalAdvance(fontText(measured.font, line));
}

int QtTextMetrics::measure(Measured& measured, std::string_view text) const
{
    double widest = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = base::findLineEnd(text, start);
        if (end == std::string_view::npos)
            end = text.size();
        widest = std::max(widest, lineAdvance(measured, text.substr(start, end - start)));
        if (end >= text.size())
            break;
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return toTwips(widest);
}

int QtTextMetrics::remember(Measured& measured, std::string key, int width) const
{
    if (measured.widths.size() >= kWidthsPerFont)
        measured.widths.clear();
    // A width measured before stands: the same text is never given two widths.
    return measured.widths.try_emplace(std::move(key), width).first->second;
}

int QtTextMetrics::textWidth(const Font& font, std::string_view text) const
{
    Measured& measured = measuredOf(font);
    if (&measured == m_lastMeasured && text == m_lastText)
        return m_lastWidth;
    std::string key(text);
    auto found = measured.widths.find(key);
    const int width = found != measured.widths.end() ? found->second : remember(measured, key, measure(measured, text));
    m_lastMeasured = &measured;
    m_lastText = std::move(key);
    m_lastWidth = width;
    return width;
}

int QtTextMetrics::lineHeight(const Font& font) const
{
    Measured& measured = measuredOf(font);
    if (measured.lineHeight < 0)
        measured.lineHeight = toTwips(std::ceil(measured.metrics.height()));
    return measured.lineHeight;
}

int QtTextMetrics::ascent(const Font& font) const
{
    Measured& measured = measuredOf(font);
    if (measured.ascent < 0)
        measured.ascent = toTwips(std::ceil(measured.metrics.ascent()));
    return measured.ascent;
}

void QtTextMetrics::wordWidths(const Font& font, std::string_view text, std::vector<WordWidth>& widths) const
{
    Measured& measured = measuredOf(font);
    std::vector<Piece> words;
    for (std::size_t start = 0;;) {
        const std::size_t blank = text.find(' ', start);
        const std::size_t end = blank == std::string_view::npos ? text.size() : blank;
        words.push_back({ start, end - start });
        if (blank == std::string_view::npos)
            break;
        start = blank + 1;
    }
    widths.assign(words.size(), {});

    // A run whose widths were all measured before is taken as it is (the
    // search stops at the first width not known: the run is measured anew,
    // and the widths known keep their values, see remember).
    std::string key;
    bool complete = true;
    for (int spaced = 0; spaced < 2 && complete; ++spaced) {
        for (std::size_t k = 0; k < words.size() && complete; ++k) {
            key.assign(spaced ? 1 : 0, ' ');
            key += text.substr(words[k].start, words[k].length);
            auto found = measured.widths.find(key);
            complete = found != measured.widths.end();
            if (complete)
                (spaced ? widths[k].spaced : widths[k].alone) = found->second;
        }
    }
    if (complete)
        return;

    // Words that are the sums of their letter pairs need no shaping; the
    // others are measured as before, as a run of their own (a word's width
    // does not depend on the words beside it, see measureRun).
    std::vector<char> summed;
    if (sumWords(measured, text, words, widths, summed)) {
        std::string rest;
        std::vector<std::size_t> restOf;
        for (std::size_t k = 0; k < words.size(); ++k) {
            if (summed[k])
                continue;
            if (!restOf.empty())
                rest += ' ';
            rest += text.substr(words[k].start, words[k].length);
            restOf.push_back(k);
        }
        if (restOf.empty())
            return;
        std::vector<WordWidth> restWidths;
        wordWidths(font, rest, restWidths);
        for (std::size_t r = 0; r < restOf.size() && r < restWidths.size(); ++r)
            widths[restOf[r]] = restWidths[r];
        return;
    }

    // Each stretch of plain words is measured as one run; an empty word or one
    // with another character is measured alone.
    auto plainWord = [&](const Piece& word) {
        if (!measured.plainText || word.length == 0)
            return false;
        for (char c : text.substr(word.start, word.length))
            if (!plainCharacter(static_cast<unsigned char>(c)))
                return false;
        return true;
    };
    for (std::size_t k = 0; k < words.size();) {
        std::size_t end = k;
        while (end < words.size() && plainWord(words[end]))
            ++end;
        if (end == k)
            ++end;
        measureRun(measured, font, text, words, k, end, end - k > 1 && plainWord(words[k]), widths);
        k = end;
    }
}

// Shaping one run costs far less than shaping each of its words, and within a
// word the letters shape alike either way; only at a word's ends can the run
// differ, where a letter kerns with the blank beside it ("A ", " T"). So the
// run's advance of a word is its width alone when neither end letter kerns
// with a blank (a word at an end of the run has no neighbour there), and
// with the blank of a font that does not kern it with the first letter, the
// width after a blank. Every other word is measured alone, as ever.
void QtTextMetrics::measureRun(Measured& measured, const Font& font, std::string_view text, const std::vector<Piece>& words,
    std::size_t from, std::size_t to, bool whole, std::vector<WordWidth>& widths) const
{
    std::vector<double> advances;
    if (whole) {
        const std::size_t offset = words[from].start;
        const std::string_view run = text.substr(offset, words[to - 1].start + words[to - 1].length - offset);
        std::vector<Piece> pieces;
        for (std::size_t k = from; k < to; ++k)
            pieces.push_back({ words[k].start - offset, words[k].length });
        const QString shown = qtText(run);
        whole = shown.size() == static_cast<qsizetype>(run.size())
            && advancesInRun(measured.qtFont, shown, pieces, false, advances);
        if (whole) {
            // Every letter of the run not met before is learnt at once, not
            // only those at the words' ends: later runs then rarely meet a new one.
            std::string unknown;
            for (char c : run) {
                const auto code = static_cast<unsigned char>(c);
                if (c != ' ' && measured.blankKerning[code] == 0 && unknown.find(c) == std::string::npos)
                    unknown += c;
            }
            if (!unknown.empty())
                learnBlankKerning(measured, unknown);
            if (measured.blank < 0)
                measured.blank = measured.metrics.horizontalAdvance(QStringLiteral(" "));
        }
    }

    auto blankFree = [&](char c) { return measured.blankKerning[static_cast<unsigned char>(c)] == kBlankFree; };
    std::string key;
    for (std::size_t k = from; k < to; ++k) {
        const std::string_view word = text.substr(words[k].start, words[k].length);
        const bool leftFree = whole && blankFree(word.front());
        const bool rightFree = whole && (k + 1 == to || blankFree(word.back()));
        const double advance = whole ? advances[k - from] : 0;
        key.assign(word);
        widths[k].alone = (k == from || leftFree) && rightFree ? remember(measured, key, toTwips(advance))
                                                             : textWidth(font, word);
        key.assign(1, ' ');
        key += word;
        widths[k].spaced = leftFree && rightFree ? remember(measured, key, toTwips(measured.blank + advance))
                                                 : textWidth(font, key);
    }
}

// Each character stands twice between blanks, the first one three times
// ("a a a b b c c"): the copy with a blank before it and the same character
// after the next blank meets nothing else, so its advance with that blank is
// the same with kerning as without exactly when the character kerns with a
// blank on neither side.
void QtTextMetrics::learnBlankKerning(Measured& measured, std::string_view characters) const
{
    std::string probe;
    std::vector<Piece> pieces;
    std::vector<std::size_t> compared;
    for (char c : characters) {
        const int copies = probe.empty() ? 3 : 2;
        compared.push_back(pieces.size() + (copies == 3 ? 1 : 0));
        for (int copy = 0; copy < copies; ++copy) {
            if (!probe.empty())
                probe += ' ';
            pieces.push_back({ probe.size(), 1 });
            probe += c;
        }
    }
    const QString shown = qtText(probe);
    std::vector<double> kerned;
    std::vector<double> plain;
    const bool laidOut = shown.size() == static_cast<qsizetype>(probe.size())
        && advancesKernedAndPlain(measured.qtFont, shown, pieces, true, kerned, plain);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const bool alike = laidOut && kerned[compared[i]] == plain[compared[i]];
        measured.blankKerning[static_cast<unsigned char>(characters[i])] = alike ? kBlankFree : kBlankKerns;
    }
}

// Shaping a word gives each letter its advance alone, adjusted by what the
// font does between it and the next letter (kerning); so a word whose
// letters each shape as they do alone, and whose every adjacent pair is
// known, is as wide as the sum of its letters' advances and of its pairs'
// adjustments, to the 64th of a pixel. Its letters must kern with no blank,
// so that the pairs can be learnt between blanks, and pairs that shape into
// something else (a ligature) are left to shaping. Pairs are learnt only
// where the text has enough such words to repay the probe.
bool QtTextMetrics::sumWords(Measured& measured, std::string_view text, const std::vector<Piece>& words,
    std::vector<WordWidth>& widths, std::vector<char>& summed) const
{
    if (!measured.plainText)
        return false;
    summed.assign(words.size(), 0);
    auto plain = [&](const Piece& word) {
        if (word.length == 0)
            return false;
        for (char c : text.substr(word.start, word.length))
            if (!plainCharacter(static_cast<unsigned char>(c)))
                return false;
        return true;
    };
    std::string unknown;
    std::array<bool, 256> listed {};
    for (const Piece& word : words)
        if (plain(word))
            for (char c : text.substr(word.start, word.length)) {
                const auto code = static_cast<unsigned char>(c);
                if (measured.blankKerning[code] == 0 && !listed[code]) {
                    listed[code] = true;
                    unknown += c;
                }
            }
    if (!unknown.empty())
        learnBlankKerning(measured, unknown);
    auto blankFree = [&](char c) { return measured.blankKerning[static_cast<unsigned char>(c)] == kBlankFree; };

    // The candidates, and what of them is still to learn.
    std::size_t characters = 0;
    std::string newLetters;
    std::array<bool, 256> letterListed {};
    std::vector<std::uint16_t> newPairs;
    std::vector<bool> seen;
    for (std::size_t k = 0; k < words.size(); ++k) {
        if (!plain(words[k]))
            continue;
        const std::string_view word = text.substr(words[k].start, words[k].length);
        if (!std::all_of(word.begin(), word.end(), blankFree))
            continue;
        summed[k] = 1;
        characters += word.size();
        for (std::size_t i = 0; i < word.size(); ++i) {
            const auto code = static_cast<unsigned char>(word[i]);
            if (measured.letters[code] == kUnknown && !letterListed[code]) {
                letterListed[code] = true;
                newLetters += word[i];
            }
            if (i + 1 < word.size()) {
                const std::uint16_t pair = pairOf(word[i], word[i + 1]);
                if (measured.pairs.empty() || measured.pairs[pair] == kUnknownPair) {
                    if (seen.empty())
                        seen.assign(kPairCount, false);
                    if (!seen[pair]) {
                        seen[pair] = true;
                        newPairs.push_back(pair);
                    }
                }
            }
        }
    }
    if (characters == 0)
        return false;
    // With fewer words than the probe would cost, only those known already are summed.
    if ((!newLetters.empty() || !newPairs.empty())
        && (newLetters.size() + newPairs.size()) * kProbeCharactersPerPair <= characters)
        learnPairs(measured, newLetters, newPairs);
    if (measured.blank < 0)
        measured.blank = measured.metrics.horizontalAdvance(QStringLiteral(" "));

    // Two widths per word; growing the table step by step would rehash it again and again.
    measured.widths.reserve(std::min(kWidthsPerFont, measured.widths.size() + 2 * words.size()));
    bool any = false;
    std::string key;
    for (std::size_t k = 0; k < words.size(); ++k) {
        if (!summed[k])
            continue;
        const std::string_view word = text.substr(words[k].start, words[k].length);
        std::int64_t sum = 0;
        for (std::size_t i = 0; i < word.size() && summed[k]; ++i) {
            const std::int32_t letter = measured.letters[static_cast<unsigned char>(word[i])];
            const std::int16_t pair = i + 1 < word.size() && !measured.pairs.empty() ? measured.pairs[pairOf(word[i], word[i + 1])] : 0;
            if (letter == kUnknown || letter == kShaped || pair == kUnknownPair || pair == kShapedPair
                || (i + 1 < word.size() && measured.pairs.empty()))
                summed[k] = 0;
            else
                sum += letter + pair;
        }
        if (!summed[k])
            continue;
        any = true;
        const double advance = static_cast<double>(sum) / 64;
        key.assign(word);
        widths[k].alone = remember(measured, key, toTwips(advance));
        key.assign(1, ' ');
        key += word;
        widths[k].spaced = remember(measured, key, toTwips(measured.blank + advance));
    }
    return any;
}

// Each letter and each pair stands alone between blanks ("a b ab ba"), laid
// out once with the font's kerning and once without: a pair whose advance
// without kerning is not its two letters' is shaped into something else.
// Letters that kern with a blank are not given here (see sumWords).
void QtTextMetrics::learnPairs(Measured& measured, const std::string& letters, const std::vector<std::uint16_t>& pairs) const
{
    std::string all = letters;
    for (std::uint16_t pair : pairs)
        for (char c : { static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF) })
            if (all.find(c) == std::string::npos)
                all += c;
    std::string probe;
    std::vector<Piece> pieces;
    for (char c : all) {
        if (!probe.empty())
            probe += ' ';
        pieces.push_back({ probe.size(), 1 });
        probe += c;
    }
    for (std::uint16_t pair : pairs) {
        probe += ' ';
        pieces.push_back({ probe.size(), 2 });
        probe += static_cast<char>(pair >> 8);
        probe += static_cast<char>(pair & 0xFF);
    }
    const QString shown = qtText(probe);
    std::vector<double> kerned;
    std::vector<double> plain;
    const bool laidOut = shown.size() == static_cast<qsizetype>(probe.size())
        && advancesKernedAndPlain(measured.qtFont, shown, pieces, false, kerned, plain);
    if (measured.pairs.empty())
        measured.pairs.assign(kPairCount, kUnknownPair);
    // What fails to be learnt is left to shaping for good.
    std::array<std::int32_t, 256> plainLetters {};
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::int32_t advance = 0;
        std::int32_t unkernedAdvance = 0;
        const bool ok = laidOut && toSixtyFourths(kerned[i], advance) && toSixtyFourths(plain[i], unkernedAdvance);
        const auto code = static_cast<unsigned char>(all[i]);
        plainLetters[code] = ok ? unkernedAdvance : kShaped;
        if (measured.letters[code] == kUnknown)
            measured.letters[code] = ok ? advance : kShaped;
    }
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        const std::size_t i = all.size() + p;
        const auto a = static_cast<unsigned char>(pairs[p] >> 8);
        const auto b = static_cast<unsigned char>(pairs[p] & 0xFF);
        std::int32_t advance = 0;
        std::int32_t unkernedAdvance = 0;
        const bool ok = laidOut && toSixtyFourths(kerned[i], advance) && toSixtyFourths(plain[i], unkernedAdvance)
            && plainLetters[a] != kShaped && plainLetters[b] != kShaped && measured.letters[a] != kShaped
            && measured.letters[b] != kShaped && unkernedAdvance == plainLetters[a] + plainLetters[b];
        const std::int64_t adjustment = ok ? std::int64_t { advance } - measured.letters[a] - measured.letters[b] : 0;
        measured.pairs[pairs[p]] = ok && adjustment > kShapedPair && adjustment <= INT16_MAX
            ? static_cast<std::int16_t>(adjustment) : kShapedPair;
    }
}

}
