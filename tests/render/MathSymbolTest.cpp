#include "base/SymbolFont.h"
#include "render/MathMarkupTokens.h"

#include <gtest/gtest.h>

#include <set>

using namespace kv;
using namespace kv::render;

TEST(MathSymbols, SymbolWordsGiveTheirSymbolFontCodeAndItsUnicodeCharacter)
{
    struct Case { const char* word; int code; const char* utf8; };
    const Case cases[] = {
        { "alpha", 'a', "α" }, { "beta", 'b', "β" }, { "gamma", 'g', "γ" }, { "delta", 'd', "δ" },
        { "epsilon", 'e', "ε" }, { "zeta", 'z', "ζ" }, { "eta", 'h', "η" }, { "theta", 'q', "θ" },
        { "iota", 'i', "ι" }, { "kappa", 'k', "κ" }, { "lambda", 'l', "λ" }, { "mu", 'm', "μ" },
        { "nu", 'n', "ν" }, { "xi", 'x', "ξ" }, { "omicron", 'o', "ο" }, { "pi", 'p', "π" },
        { "rho", 'r', "ρ" }, { "sigma", 's', "σ" }, { "tau", 't', "τ" }, { "upsilon", 'u', "υ" },
        { "phi", 'f', "φ" }, { "chi", 'c', "χ" }, { "psi", 'y', "ψ" }, { "omega", 'w', "ω" },
        { "sqrt", 214, "√" }, { "squareroot", 214, "√" }, { "SqRoot", 214, "√" },
        { "Alpha", 'a', "α" }, { "OMEGA", 'w', "ω" },
        { "&#165&", 165, "∞" }, { "&#042&", 42, "∗" }, { "&#068&", 68, "Δ" },
    };
    for (const Case& c : cases) {
        const MathToken token = ClassifyMathToken(c.word);
        EXPECT_EQ(token.kind, MathTokenKind::Symbol) << c.word;
        EXPECT_EQ(token.code, c.code) << c.word;
        EXPECT_TRUE(token.isDrawable()) << c.word;
        EXPECT_EQ(base::symbolFontToUtf8(std::string(1, static_cast<char>(token.code))), c.utf8) << c.word;
    }
}

TEST(MathSymbols, SpecialSignsAreTheirUnicodeCharacters)
{
    struct Case { const char* word; MathTokenKind kind; const char* utf8; };
    const Case cases[] = {
        { "deg", MathTokenKind::Special, "°" }, { "plusminus", MathTokenKind::Special, "±" },
        { "+/-", MathTokenKind::Special, "±" }, { "+-", MathTokenKind::Special, "±" },
        { "times", MathTokenKind::Special, " ×" }, { "Divide", MathTokenKind::Special, " ÷" },
        { "therefore", MathTokenKind::Special, "∴" }, { "space", MathTokenKind::Special, " " },
        { "~", MathTokenKind::Special, " " }, { "CRLF", MathTokenKind::LineBreak, "" },
        { "nospace", MathTokenKind::NoSpace, "" },
    };
    for (const Case& c : cases) {
        const MathToken token = ClassifyMathToken(c.word);
        EXPECT_EQ(token.kind, c.kind) << c.word;
        EXPECT_EQ(base::symbolFontToUtf8(token.symbols), c.utf8) << c.word;
    }
}

TEST(MathSymbols, OperatorsSizesAndText)
{
    struct Case { const char* token; MathTokenKind kind; double size; };
    const Case cases[] = {
        { "over", MathTokenKind::Over, 0 }, { "over-noline", MathTokenKind::OverNoLine, 0 },
        { "sub", MathTokenKind::Sub, 0 }, { "super", MathTokenKind::Super, 0 }, { "sup", MathTokenKind::Super, 0 },
        { "OVER", MathTokenKind::Text, 0 }, { "Sub", MathTokenKind::Text, 0 }, { "SUP", MathTokenKind::Text, 0 },
        { "\\\\12", MathTokenKind::FontSize, 12 }, { "\\\\08", MathTokenKind::FontSize, 8 },
        { "\\\\8", MathTokenKind::FontSize, 0 }, { "\\\\", MathTokenKind::FontSize, 0 },
        { "\\\\1x", MathTokenKind::FontSize, 1 }, { "\\\\x12", MathTokenKind::FontSize, 12 },
        { "\\12", MathTokenKind::Text, 0 }, { "&#16&", MathTokenKind::Text, 0 }, { "&#1655&", MathTokenKind::Text, 0 },
        { "x", MathTokenKind::Text, 0 }, { "", MathTokenKind::Text, 0 }, { "alphabet", MathTokenKind::Text, 0 },
    };
    for (const Case& c : cases) {
        const MathToken token = ClassifyMathToken(c.token);
        EXPECT_EQ(token.kind, c.kind) << c.token;
        EXPECT_EQ(token.size, c.size) << c.token;
        EXPECT_EQ(token.text, c.token);
    }
    // Code tokens that name no character.
    for (const char* token : { "&#999&", "&#abc&", "&#-12&", "&#000&", "&#031&" }) {
        EXPECT_EQ(ClassifyMathToken(token).kind, MathTokenKind::Symbol) << token;
        EXPECT_FALSE(ClassifyMathToken(token).isDrawable()) << token;
    }
}

TEST(MathSymbols, SplittingKeepsLineBreaksInsideTokens)
{
    using Tokens = std::vector<std::string>;
    EXPECT_EQ(SplitEquationTokens("x sub 2"), (Tokens { "x", "sub", "2" }));
    EXPECT_EQ(SplitEquationTokens("  x    sub  2   "), (Tokens { "x", "sub", "2" }));
    EXPECT_EQ(SplitEquationTokens("a\r\nb c"), (Tokens { "a\r\nb", "c" }));
    EXPECT_EQ(SplitEquationTokens("a\tb"), (Tokens { "a\tb" }));
    EXPECT_EQ(SplitEquationTokens(""), (Tokens { "" }));
    EXPECT_EQ(SplitEquationTokens("     "), (Tokens { "" }));
}

TEST(MathSymbols, TheSymbolFontTableCoversThePrintableCodesOnce)
{
    // Every printable code has a character, except 0xF0 which the font leaves
    // empty; the Greek letters and signs appear once in each half.
    std::set<char32_t> seen;
    int mapped = 0;
    for (int code = 0; code < 300; ++code) {
        const char32_t cp = base::symbolFontToUnicode(code);
        const bool printable = (code >= 0x20 && code <= 0x7E) || (code >= 0xA0 && code <= 0xFE && code != 0xF0);
        EXPECT_EQ(cp != 0, printable) << code;
        if (cp != 0) {
            ++mapped;
            seen.insert(cp);
        }
    }
    EXPECT_EQ(mapped, 95 + 94);
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(mapped - 3));  // ®, © and ™ come in a serif and a sans form
    EXPECT_EQ(base::symbolFontToUtf8("a\x7F" "b\xF0"), "αβ");
    EXPECT_EQ(base::symbolFontToUtf8("p r = 2\xB7\\"), "π ρ = 2•∴");
}
