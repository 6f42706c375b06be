#include "prep/RuleLine.h"

#include "base/Vb.h"

#include <array>
#include <climits>
#include <fmt/format.h>

namespace kv::prep {

namespace {

struct StatementRow {
    std::string_view prefix;
    RuleKind kind;
    std::size_t argumentStart;  // characters before the argument
};

// Tried in this order: a longer statement comes before its own beginning.
constexpr std::array<StatementRow, 8> kStatements { {
    { "RULE", RuleKind::Rule, 4 },
    { "MATCH WEIGHT RANGE", RuleKind::MatchWeightRange, 19 },
    { "MATCH WEIGHT", RuleKind::MatchWeight, 12 },
    { "MATCH CATEGORY", RuleKind::MatchCategory, 15 },
    { "MATCH QUESTION", RuleKind::MatchQuestion, 15 },
    { "MATCH ANSWER", RuleKind::MatchAnswer, 13 },
    { "MATCH SCRIPTTAG", RuleKind::MatchScriptTag, 16 },
    { "USE", RuleKind::Use, 4 },
} };

// The value of one character as a weight: its digit, 0 for anything else.
int weightDigit(std::string_view line, std::size_t position)
{
    if (position >= line.size())
        return 0;
    char c = line[position];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

RuleLine ignored(std::string_view line, std::string_view why)
{
    RuleLine result;
    result.problem = fmt::format("\"{}\" is ignored: {}", line, why);
    return result;
}

}

RuleLine RuleLine::parse(std::string_view rawLine)
{
    std::string line = base::trimSpaces(rawLine);
    std::string upper = base::upperCase(line);
    const StatementRow* row = nullptr;
    for (const StatementRow& candidate : kStatements) {
        if (upper.starts_with(candidate.prefix)) {
            row = &candidate;
            break;
        }
    }
    if (!row)
        return {};

    RuleLine result;
    result.kind = row->kind;
    std::string_view argument = row->argumentStart < line.size() ? std::string_view(line).substr(row->argumentStart)
                                                                  : std::string_view();
    switch (row->kind) {
    case RuleKind::Rule:
        break;
    case RuleKind::MatchWeightRange:
        // The 20th character is the low weight, the last one the high weight.
        result.low = weightDigit(line, 19);
        result.high = weightDigit(line, line.size() - 1);
        break;
    case RuleKind::MatchWeight:
        result.low = result.high = weightDigit(line, line.size() - 1);
        break;
    case RuleKind::MatchCategory:
    case RuleKind::MatchQuestion:
    case RuleKind::MatchAnswer:
    case RuleKind::MatchScriptTag:
        // A delimiter, the text, a delimiter: the text is what lies between.
        if (argument.size() < 2)
            return ignored(line, "the text must stand between two delimiters, as in >text<");
        result.text = std::string(argument.substr(1, argument.size() - 2));
        break;
    case RuleKind::Use: {
        std::string count = base::trimSpaces(argument);
        double value = 0;
        if (base::equalsNoCase(count, "ALL")) {
            result.useAll = true;
        } else if (base::convertToNumber(count, value)) {
            double rounded = base::roundHalfEven(value);
            result.count = rounded <= 0 ? 0 : rounded >= INT_MAX ? INT_MAX : static_cast<int>(rounded);
        } else {
            return ignored(line, "the count must be a number or ALL");
        }
        break;
    }
    case RuleKind::Ignored:
        break;
    }
    return result;
}

std::vector<std::string> splitRuleLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::string current;
    bool open = false;  // characters seen since the last line end
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(current));
            current.clear();
            open = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            current += c;
            open = true;
        }
    }
    if (open)
        lines.push_back(std::move(current));
    return lines;
}

}
