#include "render/MathMarkupTokens.h"

#include "base/Vb.h"

#include <cmath>

namespace kv::render {

namespace {

struct SymbolWord {
    const char* name;
    char code;
};

// Greek letter names sit on the Latin letters of the Symbol font; there are
// only the small letters ("Alpha" is the small alpha too).
constexpr SymbolWord kSymbolWords[] = {
    { "alpha", 'a' }, { "beta", 'b' }, { "gamma", 'g' }, { "delta", 'd' }, { "epsilon", 'e' },
    { "zeta", 'z' }, { "eta", 'h' }, { "theta", 'q' }, { "iota", 'i' }, { "kappa", 'k' },
    { "lambda", 'l' }, { "mu", 'm' }, { "nu", 'n' }, { "xi", 'x' }, { "omicron", 'o' },
    { "pi", 'p' }, { "rho", 'r' }, { "sigma", 's' }, { "tau", 't' }, { "upsilon", 'u' },
    { "phi", 'f' }, { "chi", 'c' }, { "psi", 'y' }, { "omega", 'w' },
    { "sqrt", '\xD6' }, { "squareroot", '\xD6' }, { "sqroot", '\xD6' },
};

struct SpecialWord {
    const char* name;
    MathTokenKind kind;
    const char* symbols;
};

constexpr SpecialWord kSpecialWords[] = {
    { "crlf", MathTokenKind::LineBreak, "" },
    { "nospace", MathTokenKind::NoSpace, "" },
    { "deg", MathTokenKind::Special, "\xB0" },
    { "plusminus", MathTokenKind::Special, "\xB1" },
    { "+/-", MathTokenKind::Special, "\xB1" },
    { "+-", MathTokenKind::Special, "\xB1" },
    { "times", MathTokenKind::Special, " \xB4" },
    { "divide", MathTokenKind::Special, " \xB8" },
    { "therefore", MathTokenKind::Special, "\\" },
    { "space", MathTokenKind::Special, " " },
    { "~", MathTokenKind::Special, " " },
};

struct Operator {
    const char* name;
    MathTokenKind kind;
};

constexpr Operator kOperators[] = {
    { "over", MathTokenKind::Over },
    { "over-noline", MathTokenKind::OverNoLine },
    { "sub", MathTokenKind::Sub },
    { "super", MathTokenKind::Super },
    { "sup", MathTokenKind::Super },
};

// "&#165&": exactly six characters, the three in the middle give the code.
bool isCodeToken(std::string_view token)
{
    return token.size() == 6 && token.substr(0, 2) == "&#" && token.back() == '&';
}

int codeOf(std::string_view token)
{
    double value = base::valueOf(token.substr(2, 3));
    if (!(value >= 0 && value <= 999))
        return -1;
    return static_cast<int>(std::trunc(value));
}

}

std::vector<std::string> SplitEquationTokens(std::string_view equation)
{
    std::vector<std::string> tokens;
    std::string text = base::trimSpaces(equation);
    std::size_t start = 0;
    while (true) {
        std::size_t space = text.find(' ', start);
        tokens.emplace_back(text.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos)
            break;
        start = space + 1;
        while (start < text.size() && text[start] == ' ')
            ++start;
    }
    return tokens;
}

MathToken ClassifyMathToken(std::string_view token)
{
    MathToken result;
    result.text = std::string(token);

    for (const Operator& op : kOperators) {
        if (token == op.name) {
            result.kind = op.kind;
            return result;
        }
    }
    for (const SymbolWord& word : kSymbolWords) {
        if (base::equalsNoCase(token, word.name)) {
            result.kind = MathTokenKind::Symbol;
            result.code = static_cast<unsigned char>(word.code);
            return result;
        }
    }
    if (isCodeToken(token)) {
        result.kind = MathTokenKind::Symbol;
        result.code = codeOf(token);
        return result;
    }
    for (const SpecialWord& word : kSpecialWords) {
        if (base::equalsNoCase(token, word.name)) {
            result.kind = word.kind;
            result.symbols = word.symbols;
            return result;
        }
    }
    if (token.size() >= 2 && token.substr(0, 2) == "\\\\") {
        // The size is written with two digits at the end: "\\12". "\\8" ends in
        // "\8", which holds no number and asks for size 0.
        result.kind = MathTokenKind::FontSize;
        result.size = base::valueOf(token.substr(token.size() - 2));
        return result;
    }
    result.kind = MathTokenKind::Text;
    return result;
}

}
