#include "script/TextExpander.h"

#include "base/Vb.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

namespace kv::script {

namespace {

constexpr std::string_view kCrLf = "\r\n";

struct PromptRow {
    std::string_view name;
    bool yesNo { false };
    InputKind kind { InputKind::String };
};

// Names that ask the student; they act only at the very start of the text.
constexpr std::array kPrompts {
    PromptRow { "%INPUTDOC%", false, InputKind::Doc },
    PromptRow { "%INPUTLIST%", false, InputKind::List },
    PromptRow { "%INPUTORDER%", false, InputKind::Order },
    PromptRow { "%INPUTS%", false, InputKind::String },
    PromptRow { "%INPUTV%", false, InputKind::Integer },
    PromptRow { "%INPUT%", false, InputKind::String },
    PromptRow { "%HOTSPOT%", false, InputKind::HotSpot },
    PromptRow { "INPUT.ANYTEXT", false, InputKind::String },
    PromptRow { "INPUT.STRING", false, InputKind::String },
    PromptRow { "INPUT.DOCUMENT", false, InputKind::Doc },
    PromptRow { "INPUT.VALUE", false, InputKind::Integer },
    PromptRow { "INPUT.DROPDOWNLIST", false, InputKind::List },
    PromptRow { "INPUT.ORDEREDENTRY", false, InputKind::Order },
    PromptRow { "input.hotspot", false, InputKind::HotSpot },
    PromptRow { "input.draganddrop", false, InputKind::DragAndDrop },
    PromptRow { "$YES.NO", true },
    PromptRow { "INPUT.YESORNO", true },
};

bool matchesAt(const std::string& text, std::size_t pos, std::string_view name, bool matchCase)
{
    if (text.size() - pos < name.size())
        return false;
    const std::string_view here(text.data() + pos, name.size());
    return matchCase ? here == name : base::equalsNoCase(here, name);
}

char foldedAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The characters (ASCII letters folded) that begin one of `names`: most
// positions of a text begin none, and are passed over without trying each.
using FirstChars = std::array<bool, 256>;

template <typename Rows>
FirstChars firstCharsOf(const Rows& rows)
{
    FirstChars first {};
    for (const auto& row : rows)
        first[static_cast<unsigned char>(foldedAscii(row.name[0]))] = true;
    return first;
}

bool mayBegin(const FirstChars& first, char c)
{
    return first[static_cast<unsigned char>(foldedAscii(c))];
}

// The same for the first two characters of names of two or more.
using FirstPairs = std::bitset<1 << 16>;

std::size_t pairIndex(char first, char second)
{
    return static_cast<std::size_t>(static_cast<unsigned char>(foldedAscii(first))) << 8
           | static_cast<unsigned char>(foldedAscii(second));
}

template <typename Rows>
FirstPairs firstPairsOf(const Rows& rows)
{
    FirstPairs pairs;
    for (const auto& row : rows) {
        if (row.name.size() >= 2) {
            pairs.set(pairIndex(row.name[0], row.name[1]));
            continue;
        }
        for (int second = 0; second < 256; ++second)
            pairs.set(pairIndex(row.name[0], static_cast<char>(second)));
    }
    return pairs;
}

// The rows of each family grouped by their first character (ASCII letters
// folded), each group in the family's order: a position is tried against the
// names it can begin only.
struct FamilyIndex {
    const NameRow* family { nullptr };
    std::array<std::vector<std::uint8_t>, 256> rows;
};

const FamilyIndex* indexOf(std::span<const NameRow> rows)
{
    static const std::array<FamilyIndex, 5> kIndexes = [] {
        const std::array families { questionNames(), storeNames(), scoreNames(), dollarNames(), otherNames() };
        std::array<FamilyIndex, 5> indexes;
        for (std::size_t f = 0; f < families.size(); ++f) {
            indexes[f].family = families[f].data();
            for (std::size_t i = 0; i < families[f].size(); ++i)
                indexes[f].rows[static_cast<unsigned char>(foldedAscii(families[f][i].name[0]))].push_back(
                    static_cast<std::uint8_t>(i));
        }
        return indexes;
    }();
    for (const FamilyIndex& index : kIndexes)
        if (index.family == rows.data() && rows.size() <= 256)
            return &index;
    return nullptr;
}

// The slot token at `pos` ("%V12%", "%S3%": a number from 1 without leading
// zero): gives its number, or 0 when there is none.
int slotTokenAt(const std::string& text, std::size_t pos, char kind)
{
    if (text.size() - pos < 4 || text[pos] != '%' || text[pos + 1] != kind || text[pos + 2] < '1'
        || text[pos + 2] > '9')
        return 0;
    int number = 0;
    std::size_t at = pos + 2;
    // Slots number at most VariableStore::kSlots; a longer number names none.
    for (; at < text.size() && at < pos + 5 && text[at] >= '0' && text[at] <= '9'; ++at)
        number = number * 10 + (text[at] - '0');
    return at < text.size() && text[at] == '%' ? number : 0;
}

}

std::string singleText(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(static_cast<float>(value)));
    return base::numberToText(base::valueOf(buffer));
}

TextExpander::TextExpander(ScriptState& state, ScriptHost& host)
    : m_state(state)
    , m_host(host)
{
}

std::string TextExpander::ExpandText(std::string_view text)
{
    m_replacementsLeft = kMaxReplacements;
    return expand(text, 0);
}

std::string TextExpander::expand(std::string_view input, int depth)
{
    if (m_state.variables.parseMode() == ParseMode::None)
        return std::string(input);
    std::string text;
    if (m_state.variables.hasNames()) {
        text = m_state.variables.rewriteNames(input);
    } else {
        text.reserve(input.size() + kCrLf.size());  // the line end goes on without growing the text again
        text.assign(input);
    }
    text += kCrLf;
    std::size_t pos = 0;
    if (tryPrompt(text, depth))
        pos = 1;  // the answer is scanned from its second character
    static const FirstPairs kOtherPairs = firstPairsOf(otherNames());
    while (pos < text.size()) {
        // Only "$", "%" and the first two characters of the other names can
        // begin a name or a slot token; the rest is passed over as it stands.
        const char c = text[pos];
        if (c != '$' && c != '%' && pos + 1 < text.size() && !kOtherPairs.test(pairIndex(c, text[pos + 1]))) {
            ++pos;
            continue;
        }
        if (text.size() > kMaxExpandedSize || m_replacementsLeft <= 0)
            break;
        std::size_t next = pos + 1;
        Match match;
        if (tryNames(text, pos, depth, match)) {
            --m_replacementsLeft;
            text.replace(pos, match.length, match.value);
            if (match.parenthesised) {
                // Scanning goes on after the value of a parenthesised name.
                pos += match.value.size();
                continue;
            }
        }
        if (replaceSlots(text, pos, depth))
            --m_replacementsLeft;
        pos = next;
    }
    if (text.size() >= 2 && text.ends_with(kCrLf))
        text.resize(text.size() - 2);
    return text;
}

bool TextExpander::tryPrompt(std::string& text, int depth)
{
    static const FirstChars kFirst = firstCharsOf(kPrompts);
    static const FirstPairs kPairs = firstPairsOf(kPrompts);
    if (text.empty() || !mayBegin(kFirst, text[0]) || (text.size() >= 2 && !kPairs.test(pairIndex(text[0], text[1]))))
        return false;
    for (const PromptRow& row : kPrompts) {
        if (foldedAscii(row.name[0]) != foldedAscii(text[0]) || !matchesAt(text, 0, row.name, false))
            continue;
        std::string prompt = text.substr(std::min(text.size(), row.name.size() + 1));
        if (prompt.ends_with(kCrLf))
            prompt.resize(prompt.size() - 2);
        prompt = expand(prompt, depth + 1);
        const std::string answer = row.yesNo ? m_host.AskYesNo(prompt) : m_host.AskInput(row.kind, prompt);
        text = answer + std::string(kCrLf);
        return true;
    }
    return false;
}

bool TextExpander::tryNames(const std::string& text, std::size_t pos, int depth, Match& match)
{
    const char c = text[pos];
    if (c == '$') {
        if (matchesAt(text, pos, "$Q.", false)) {
            if (tryFamily(questionNames(), text, pos, depth, match))
                return true;
        }
        if (matchesAt(text, pos, "$_", false) && tryFamily(storeNames(), text, pos, depth, match))
            return true;
        if (matchesAt(text, pos, "$score.", false))
            return tryFamily(scoreNames(), text, pos, depth, match);
        return tryFamily(dollarNames(), text, pos, depth, match);
    }
    if (c == '%') {
        static constexpr std::array<std::pair<std::string_view, int>, 3> kMail {
            { { "%SMTP%", 0 }, { "%MAILTO%", 1 }, { "%MAILFROM%", 2 } }
        };
        for (const auto& [name, which] : kMail) {
            if (matchesAt(text, pos, name, false)) {
                match.length = name.size();
                match.value = which == 0 ? m_state.email.smtpServer
                              : which == 1 ? m_state.email.mailTo
                                           : m_state.email.mailFrom;
                return true;
            }
        }
        return false;
    }
    return tryFamily(otherNames(), text, pos, depth, match);
}

bool TextExpander::tryFamily(std::span<const NameRow> rows, const std::string& text, std::size_t pos, int depth,
                             Match& match)
{
    const char first = foldedAscii(text[pos]);
    const FamilyIndex* index = indexOf(rows);
    const std::vector<std::uint8_t>* candidates = index ? &index->rows[static_cast<unsigned char>(first)] : nullptr;
    const std::size_t count = candidates ? candidates->size() : rows.size();
    for (std::size_t k = 0; k < count; ++k) {
        const NameRow& row = rows[candidates ? (*candidates)[k] : k];
        // Most positions start no name: the first character rules them out cheaply.
        if (foldedAscii(row.name[0]) != first || !matchesAt(text, pos, row.name, row.matchCase))
            continue;
        std::size_t length = row.name.size();
        std::string argument;
        if (row.argument != NameArgument::None) {
            const std::size_t start = pos + row.name.size();
            const std::size_t close = text.find(')', start);
            const std::size_t end = close == std::string::npos ? text.size() : close;
            argument = text.substr(start, end - start);
            length = (close == std::string::npos ? end : close + 1) - pos;
            if (row.argument == NameArgument::Expanded)
                argument = expand(argument, depth + 1);
            match.parenthesised = true;
        }
        match.length = length;
        if (row.key == NameKey::StoreAccessor) {
            // A stored value may name itself; past the recursion bound it stays as it is.
            const auto expandMore = [this, depth](std::string_view text) {
                return depth < kMaxRecursion ? expand(text, depth + 1) : std::string(text);
            };
            std::optional<std::string> stored = m_state.stores.accessorValue(row.name, argument, expandMore);
            match.value = stored ? *stored : m_host.storeValue(row.name, argument);
        }
        else
            match.value = valueOf(row, argument);
        return true;
    }
    return false;
}

std::string TextExpander::valueOf(const NameRow& row, const std::string& argument)
{
    switch (row.key) {
    case NameKey::QuestionIndex: return std::to_string(m_state.questionIndex);
    case NameKey::EmailSmtp: return m_state.email.smtpServer;
    case NameKey::EmailMailTo: return m_state.email.mailTo;
    case NameKey::EmailMailFrom: return m_state.email.mailFrom;
    case NameKey::ErrorText: return {};
    case NameKey::LineBreak: return std::string(kCrLf);
    case NameKey::Tab: return "\t";
    case NameKey::Space: return " ";
    case NameKey::Random: {
        // A top beyond the whole numbers there are draws from all of them.
        const double top = std::min(base::valueOf(argument), static_cast<double>(std::numeric_limits<int>::max()));
        const int n = top >= 1 ? static_cast<int>(top) : 0;
        return (n >= 1 ? std::to_string(m_host.randomNumber(n)) : std::string("0")) + " ";
    }
    case NameKey::GetProperty: return m_host.nameValue(row.key, argument, m_state.questionIndex) + " ";
    case NameKey::ScoreDecimal:
    case NameKey::ScoreRoundZero:
    case NameKey::ScoreRoundOne:
    case NameKey::ScoreRoundTwo:
    case NameKey::ScorePercentProgressive:
    case NameKey::ScorePercent:
    case NameKey::ScoreRequired:
    case NameKey::ScoreSystem:
    case NameKey::Score:
    case NameKey::PassingScore:
        return scoreValue(row.key);
    default:
        return m_host.nameValue(row.key, argument, m_state.questionIndex);
    }
}

std::string TextExpander::scoreValue(NameKey key)
{
    const ScoreFacts facts = m_host.scoreFacts();
    const double score = static_cast<float>(facts.sessionScore);
    const auto percent = [](double share) { return base::numberToText(base::roundHalfEven(share * 100 + 0.1)); };
    switch (key) {
    case NameKey::ScoreDecimal:
    case NameKey::Score:
        return singleText(score);
    case NameKey::ScoreRoundZero: return base::numberToText(base::roundHalfEven(score, 0));
    case NameKey::ScoreRoundOne: return base::numberToText(base::roundHalfEven(score, 1));
    case NameKey::ScoreRoundTwo: return base::numberToText(base::roundHalfEven(score, 2));
    case NameKey::ScorePercentProgressive:
        if (facts.submittedCount == 0 || facts.submittedCorrect == 0)
            return "0";
        return percent(static_cast<double>(facts.submittedCorrect) / facts.submittedCount);
    case NameKey::ScorePercent: {
        const double total = base::valueOf(facts.totalPoints);
        if (score == 0 || total == 0)
            return "0";
        return percent(score / total);
    }
    case NameKey::ScoreRequired:
    case NameKey::PassingScore:
        return facts.passingScore;
    case NameKey::ScoreSystem: return facts.totalPoints;
    default: return {};
    }
}

bool TextExpander::replaceSlots(std::string& text, std::size_t pos, int depth)
{
    if (text.size() - pos < 4 || text[pos] != '%')
        return false;
    bool replaced = false;
    VariableStore& vars = m_state.variables;
    // The slots are tried in order from 1, each once: a value that begins
    // with a token of a later slot has that one replaced too, an earlier one
    // stays as it is.
    int from = 1;
    while (true) {
        const int numeric = slotTokenAt(text, pos, 'V');
        const int string = numeric ? 0 : slotTokenAt(text, pos, 'S');
        const int k = numeric ? numeric : string;
        if (k < from || k > vars.slotCount())
            return replaced;
        const std::size_t length = k < 10 ? 4 : k < 100 ? 5 : 6;
        if (numeric) {
            text.replace(pos, length, base::numberToText(vars.number(k)));
        } else {
            std::string value = vars.text(k);
            if (vars.parseMode() == ParseMode::Recursive && depth < kMaxRecursion)
                value = expand(value, depth + 1);
            text.replace(pos, length, value);
        }
        replaced = true;
        from = k + 1;
        if (pos >= text.size() || text[pos] != '%')
            return replaced;
    }
}

}
