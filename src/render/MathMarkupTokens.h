#pragma once

// The words of the maths markup: an equation text is a row of tokens separated
// by spaces ("x sub 2 + y super 2", "1 over 2", "\\12 alpha"). This file splits
// the text into tokens and tells what each token is; MathMarkup lays them out.

#include <string>
#include <string_view>
#include <vector>

namespace kv::render {

enum class MathTokenKind {
    Symbol,      // a Symbol-font character: Greek letter names, root names, "&#NNN&"
    Special,     // a sign drawn in the Symbol font with no space before it ("deg", "times"...)
    LineBreak,   // "crlf"
    NoSpace,     // "nospace": the pen steps back by one space
    FontSize,    // "\\NN": the text size from here on
    Over,        // "over": a fraction with a bar
    OverNoLine,  // "over-noline": a fraction without a bar
    Sub,         // "sub": the next token lowered
    Super,       // "super", "sup": the next token raised
    Text,        // anything else, drawn as written
};

struct MathToken {
    MathTokenKind kind { MathTokenKind::Text };
    std::string text;      // the token as written
    int code { 0 };        // Symbol: the character's code in the Symbol font (see isDrawable)
    std::string symbols;   // Special: what is drawn, in the Symbol font's encoding
    double size { 0 };     // FontSize: the size asked for (0 when the token holds no number)

    // A Symbol token whose code names a character ("&#999&" and "&#abc&" do not).
    bool isDrawable() const { return code >= 32 && code <= 255; }
    bool isFraction() const { return kind == MathTokenKind::Over || kind == MathTokenKind::OverNoLine; }
};

// The tokens of an equation text: blanks at both ends are dropped and runs of
// spaces count as one separator. Only spaces separate tokens; a line break
// stays inside its token. An empty text is one empty token.
std::vector<std::string> SplitEquationTokens(std::string_view equation);

// What a token is. Words compare without regard to case ("ALPHA" is alpha),
// except the operators "over", "over-noline", "sub", "super" and "sup", which
// are operators only in lower case ("OVER" is text).
MathToken ClassifyMathToken(std::string_view token);

}
