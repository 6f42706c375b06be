#include "pack/GiftReader.h"

#include "pack/ImportText.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <optional>

namespace kv::pack {

using importtext::trimmed;

namespace {

constexpr std::string_view kSpecials = "~=#{}:";

// One question's text as it stands in the file, with the line it starts on.
struct Block {
    std::string text;
    int line { 0 };
};

class GiftError {
public:
    std::string message;
};

bool isBlankLine(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

bool isCommentLine(std::string_view line)
{
    std::size_t start = line.find_first_not_of(" \t");
    return start != std::string_view::npos && line.substr(start, 2) == "//";
}

// Where the unescaped character `c` next occurs from `from`, or npos.
std::size_t findUnescaped(std::string_view s, char c, std::size_t from = 0)
{
    for (std::size_t i = from; i < s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
            continue;
        }
        if (s[i] == c)
            return i;
    }
    return std::string_view::npos;
}

std::size_t findUnescaped(std::string_view s, std::string_view what, std::size_t from = 0)
{
    for (std::size_t i = from; i + what.size() <= s.size(); ++i) {
        if (s[i] == '\\') {
            ++i;
            continue;
        }
        if (s.substr(i, what.size()) == what)
            return i;
    }
    return std::string_view::npos;
}

// The text with GIFT's escapes resolved: "\~" and the other specials stand
// for themselves, "\n" is a line break, "\\" a backslash.
std::string unescape(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char next = s[i + 1];
            if (next == 'n') {
                out += '\n';
                ++i;
                continue;
            }
            if (next == '\\' || kSpecials.find(next) != std::string_view::npos) {
                out += next;
                ++i;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// The blocks of the file: questions and category lines, separated by blank
// lines; comment lines are left out. A blank line inside an open answer
// block does not end the question.
std::vector<Block> splitBlocks(std::string_view text)
{
    std::vector<Block> blocks;
    Block current;
    int depth = 0;
    int lineNumber = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ++lineNumber;
        at = end + 1;
        if (depth == 0 && isCommentLine(line))
            continue;
        if (depth == 0 && isBlankLine(line)) {
            if (!current.text.empty())
                blocks.push_back(std::move(current));
            current = Block {};
            continue;
        }
        std::string_view trimmedLine = line.substr(std::min(line.size(), line.find_first_not_of(" \t")));
        if (depth == 0 && current.text.empty() && trimmedLine.substr(0, 10) == "$CATEGORY:") {
            blocks.push_back(Block { std::string(trimmedLine), lineNumber });
            continue;
        }
        if (current.text.empty())
            current.line = lineNumber;
        else
            current.text += '\n';
        current.text += line;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\\')
                ++i;
            else if (line[i] == '{')
                ++depth;
            else if (line[i] == '}' && depth > 0)
                --depth;
        }
        if (end == text.size())
            break;
    }
    if (!current.text.empty())
        blocks.push_back(std::move(current));
    return blocks;
}

// The line of offset `at` within a block.
int lineOf(const Block& block, std::size_t at)
{
    int line = block.line;
    for (std::size_t i = 0; i < at && i < block.text.size(); ++i)
        if (block.text[i] == '\n')
            ++line;
    return line;
}

std::optional<double> parseNumber(std::string_view text)
{
    std::string t = trimmed(text);
    if (t.empty())
        return std::nullopt;
    double value = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || ptr != t.data() + t.size())
        return std::nullopt;
    return value;
}

// One answer of an answer block: "=" or "~", an optional "%weight%", the
// text and an optional "#feedback".
struct Answer {
    char mark { 0 };
    std::optional<double> weight;
    std::string text;      // escapes still in place
    std::string feedback;  // unescaped
    std::size_t offset { 0 };  // in the block
};

class BlockParser {
public:
    BlockParser(const Block& block, std::string category, ImportedBank& bank)
        : m_block(block)
        , m_category(std::move(category))
        , m_bank(bank)
    {
    }

    void parse();

private:
    [[noreturn]] void fail(std::size_t at, const std::string& what) const
    {
        throw GiftError { fmt::format("line {}: {}", lineOf(m_block, at), what) };
    }
    void note(const std::string& what) { m_bank.notes.push_back({ m_name, m_block.line, what }); }
    std::string text(std::string_view raw) const;
    std::vector<Answer> splitAnswers(std::string_view body, std::size_t bodyOffset) const;
    std::string weightedFeedback(const std::vector<Answer>& answers) const;

    void choiceQuestion(ImportedQuestion& q, std::vector<Answer> answers);
    void shortAnswer(ImportedQuestion& q, const std::vector<Answer>& answers);
    void numerical(ImportedQuestion& q, std::string_view body, std::size_t bodyOffset);
    void trueFalse(ImportedQuestion& q, std::string_view body);

    const Block& m_block;
    std::string m_category;
    ImportedBank& m_bank;
    std::string m_name;
    bool m_html { false };
};

std::string BlockParser::text(std::string_view raw) const
{
    std::string plain = unescape(raw);
    return m_html ? importtext::htmlToText(plain) : trimmed(plain);
}

std::vector<Answer> BlockParser::splitAnswers(std::string_view body, std::size_t bodyOffset) const
{
    std::vector<Answer> answers;
    std::size_t i = body.find_first_not_of(" \t\r\n");
    while (i != std::string_view::npos && i < body.size()) {
        char mark = body[i];
        if (mark != '=' && mark != '~')
            fail(bodyOffset + i, fmt::format("an answer must start with \"=\" or \"~\", not \"{}\"", body.substr(i, 1)));
        std::size_t next = i + 1;
        while (next < body.size()) {
            if (body[next] == '\\') {
                next += 2;
                continue;
            }
            if (body[next] == '=' || body[next] == '~')
                break;
            ++next;
        }
        next = std::min(next, body.size());
        std::string_view part = body.substr(i + 1, next - i - 1);
        Answer answer;
        answer.mark = mark;
        answer.offset = bodyOffset + i;
        std::string_view rest = part;
        std::size_t lead = rest.find_first_not_of(" \t\r\n");
        rest.remove_prefix(std::min(rest.size(), lead));
        if (!rest.empty() && rest[0] == '%') {
            std::size_t close = rest.find('%', 1);
            auto weight = close == std::string_view::npos ? std::nullopt : parseNumber(rest.substr(1, close - 1));
            if (!weight || *weight < -100 || *weight > 100)
                fail(answer.offset, "a weight must be a percentage from -100 to 100 between two \"%\"");
            answer.weight = weight;
            rest.remove_prefix(close + 1);
        }
        std::size_t hash = findUnescaped(rest, '#');
        answer.text = std::string(rest.substr(0, hash));
        if (hash != std::string_view::npos)
            answer.feedback = trimmed(unescape(rest.substr(hash + 1)));
        if (trimmed(answer.text).empty())
            fail(answer.offset, "an answer has no text");
        answers.push_back(std::move(answer));
        i = next;
    }
    return answers;
}

std::string BlockParser::weightedFeedback(const std::vector<Answer>& answers) const
{
    std::string out;
    for (const Answer& a : answers) {
        if (a.feedback.empty())
            continue;
        if (!out.empty())
            out += '\n';
        out += text(a.text) + ": " + a.feedback;
    }
    return out;
}

void BlockParser::choiceQuestion(ImportedQuestion& q, std::vector<Answer> answers)
{
    int correct = 0;
    bool weighted = false;
    double smallestShare = 1;
    for (const Answer& a : answers) {
        weighted = weighted || a.weight.has_value();
        double weight = a.weight.value_or(a.mark == '=' ? 100 : 0);
        bool isCorrect = weight > 0;
        correct += isCorrect ? 1 : 0;
        if (isCorrect)
            smallestShare = std::min(smallestShare, weight / 100);
        q.choices.push_back({ text(a.text), isCorrect });
    }
    if (correct == 0)
        fail(0, fmt::format("question \"{}\" has no correct answer", m_name));
    if (correct == 1) {
        q.kind = ImportedKind::Single;
        for (std::size_t k = 0; k < answers.size(); ++k) {
            double weight = answers[k].weight.value_or(0);
            if (weight > 0 && weight < 100)
                note(fmt::format("the only correct choice \"{}\" earns {}% there; here it earns all the points",
                                 q.choices[k].text, importtext::numberText(weight)));
        }
    } else {
        // Several correct choices: a partly right answer earns the share of
        // one correct choice, the nearest level the suite has.
        q.kind = ImportedKind::Choice;
        if (weighted && smallestShare < 1)
            q.partialCredit = partialCreditLevelFor(smallestShare);
    }
    std::string feedback = weightedFeedback(answers);
    if (!feedback.empty())
        q.explanation = q.explanation.empty() ? feedback : q.explanation + "\n" + feedback;
}

void BlockParser::shortAnswer(ImportedQuestion& q, const std::vector<Answer>& answers)
{
    q.kind = ImportedKind::Typed;
    std::vector<std::string> accepted;
    for (const Answer& a : answers) {
        double weight = a.weight.value_or(100);
        std::string value = trimmed(unescape(a.text));
        if (weight >= 100)
            accepted.push_back(value);
        else
            note(fmt::format("the answer \"{}\" earns {}% there; partly right typed answers cannot be held, so it "
                             "is not accepted",
                             value, importtext::numberText(weight)));
    }
    if (accepted.empty())
        fail(0, fmt::format("question \"{}\" accepts no answer for all the points", m_name));
    // The line shown to the student: the first answer that is no rule.
    std::string shown = accepted.front();
    for (const std::string& a : accepted)
        if (std::string_view("!@$&*^").find(a[0]) == std::string_view::npos && a.find('*') == std::string::npos) {
            shown = a;
            break;
        }
    q.keyLines.push_back(shown);
    // "*" in an answer is a wildcard, as in the suite's pattern rule (which
    // minds letter case); the others are alternatives of one "*" line.
    std::string alternatives;
    std::vector<std::string> patterns;
    for (const std::string& a : accepted) {
        if (a.find('*') != std::string::npos)
            patterns.push_back("^" + a);
        else
            alternatives += "*" + a;
    }
    if (!alternatives.empty()
        && (accepted.size() > 1 || std::string_view("!@$&*^").find(shown[0]) != std::string_view::npos))
        q.hiddenKeyLines.push_back(alternatives);
    for (const std::string& p : patterns)
        q.hiddenKeyLines.push_back(p);
    if (!patterns.empty())
        note("an answer with \"*\" is taken as a pattern, in which letter case counts");
    std::string feedback = weightedFeedback(answers);
    if (!feedback.empty())
        q.explanation = q.explanation.empty() ? feedback : q.explanation + "\n" + feedback;
}

void BlockParser::numerical(ImportedQuestion& q, std::string_view body, std::size_t bodyOffset)
{
    q.kind = ImportedKind::Typed;
    // "#value:tolerance", "#low..high", or answers "=value:tolerance" with weights.
    std::string_view rest = body.substr(1);
    std::vector<Answer> answers;
    if (trimmed(rest).find_first_of("=~") == 0) {
        answers = splitAnswers(rest, bodyOffset + 1);
    } else {
        Answer one;
        one.mark = '=';
        std::size_t hash = findUnescaped(rest, '#');
        one.text = std::string(rest.substr(0, hash));
        if (hash != std::string_view::npos)
            one.feedback = trimmed(unescape(rest.substr(hash + 1)));
        one.offset = bodyOffset;
        answers.push_back(one);
    }
    for (const Answer& a : answers) {
        if (a.weight.value_or(100) < 100) {
            note(fmt::format("the answer \"{}\" earns a share of the points there; it is not accepted here",
                             trimmed(a.text)));
            continue;
        }
        std::string written = trimmed(a.text);
        double low = 0;
        double high = 0;
        std::size_t range = written.find("..");
        std::size_t colon = written.find(':');
        if (range != std::string::npos) {
            auto l = parseNumber(written.substr(0, range));
            auto h = parseNumber(written.substr(range + 2));
            if (!l || !h || *l > *h)
                fail(a.offset, fmt::format("\"{}\" is not a range of numbers", written));
            low = *l;
            high = *h;
        } else {
            auto value = parseNumber(written.substr(0, colon));
            auto tolerance = colon == std::string::npos ? std::optional<double>(0) : parseNumber(written.substr(colon + 1));
            if (!value || !tolerance || *tolerance < 0)
                fail(a.offset, fmt::format("\"{}\" is not a number with an optional \":tolerance\"", written));
            low = *value - *tolerance;
            high = *value + *tolerance;
        }
        double middle = (low + high) / 2;
        bool whole = std::floor(low) == low && std::floor(high) == high;
        if (q.keyLines.empty())
            q.keyLines.push_back(importtext::numberText(middle));
        else
            q.hiddenKeyLines.push_back(importtext::numberText(middle));
        if (low == high)
            continue;
        if (whole && high - low <= 20) {
            // A small range of whole numbers: each one is a typed alternative.
            std::string alternatives;
            for (double v = low; v <= high; v += 1)
                alternatives += "*" + importtext::numberText(v);
            q.hiddenKeyLines.push_back(alternatives);
        } else {
            note(fmt::format("any number from {} to {} is right there; here only {} is", importtext::numberText(low),
                             importtext::numberText(high), importtext::numberText(middle)));
        }
    }
    if (q.keyLines.empty())
        fail(bodyOffset, fmt::format("question \"{}\" accepts no number for all the points", m_name));
    std::string feedback = weightedFeedback(answers);
    if (!feedback.empty())
        q.explanation = q.explanation.empty() ? feedback : q.explanation + "\n" + feedback;
}

void BlockParser::trueFalse(ImportedQuestion& q, std::string_view body)
{
    std::string_view rest = body;
    std::size_t hash = findUnescaped(rest, '#');
    std::string value = trimmed(rest.substr(0, hash));
    bool isTrue = value == "T" || value == "TRUE";
    q.kind = ImportedKind::Single;
    q.choices = { { "True", isTrue }, { "False", !isTrue } };
    // "{T#feedback for a wrong answer#feedback for a right one}".
    if (hash != std::string_view::npos) {
        std::string_view feedbacks = rest.substr(hash + 1);
        std::size_t second = findUnescaped(feedbacks, '#');
        std::string wrong = trimmed(unescape(feedbacks.substr(0, second)));
        std::string right = second == std::string_view::npos ? std::string() : trimmed(unescape(feedbacks.substr(second + 1)));
        std::string feedback = right;
        if (!wrong.empty())
            feedback += (feedback.empty() ? "" : "\n") + wrong;
        if (!feedback.empty())
            q.explanation = q.explanation.empty() ? feedback : q.explanation + "\n" + feedback;
    }
}

void BlockParser::parse()
{
    std::string_view s = m_block.text;
    std::size_t at = s.find_first_not_of(" \t\r\n");
    // "::title::"
    if (s.substr(at, 2) == "::") {
        std::size_t close = findUnescaped(s, "::", at + 2);
        if (close == std::string_view::npos)
            fail(at, "the title \"::\" is not closed with \"::\"");
        m_name = trimmed(unescape(s.substr(at + 2, close - at - 2)));
        at = close + 2;
    }
    at = std::min(s.size(), s.find_first_not_of(" \t\r\n", at));
    // "[html]", "[moodle]", "[plain]", "[markdown]"
    if (s.substr(at, 1) == "[") {
        std::size_t close = s.find(']', at);
        std::string format = close == std::string_view::npos ? "" : std::string(s.substr(at + 1, close - at - 1));
        if (format == "html" || format == "moodle" || format == "plain" || format == "markdown") {
            m_html = format == "html" || format == "moodle";
            at = close + 1;
        }
    }
    std::size_t open = findUnescaped(s, '{', at);
    if (m_name.empty())
        m_name = trimmed(unescape(s.substr(at, std::min<std::size_t>(40, open == std::string_view::npos ? s.size() - at : open - at))));
    if (open == std::string_view::npos) {
        note("a description without answers is not a question; left out");
        return;
    }
    std::size_t close = findUnescaped(s, '}', open + 1);
    if (close == std::string_view::npos)
        fail(open, "the answer block \"{\" is not closed with \"}\"");
    if (findUnescaped(s, '{', close + 1) != std::string_view::npos) {
        note("several answer blocks in one question (cloze) cannot be held; left out");
        return;
    }
    std::string before = text(s.substr(at, open - at));
    std::string after = text(s.substr(close + 1));
    std::string_view body = s.substr(open + 1, close - open - 1);

    ImportedQuestion q;
    q.name = m_name;
    q.line = m_block.line;
    q.category = m_category;
    // A "missing word" question: the answer block stands for a blank.
    q.text = after.empty() ? before : before + " _____ " + after;

    // "####" gives the feedback of the whole question.
    std::size_t general = findUnescaped(body, "####");
    if (general != std::string_view::npos) {
        q.explanation = text(body.substr(general + 4));
        body = body.substr(0, general);
    }
    std::string content = trimmed(body);
    std::size_t bodyOffset = open + 1 + (body.find_first_not_of(" \t\r\n") == std::string_view::npos ? 0 : body.find_first_not_of(" \t\r\n"));
    if (content.empty()) {
        note("an essay question cannot be held; left out");
        return;
    }
    std::string head = content.substr(0, content.find('#'));
    head = trimmed(head);
    if (content[0] == '#') {
        numerical(q, content, bodyOffset);
    } else if (head == "T" || head == "F" || head == "TRUE" || head == "FALSE") {
        trueFalse(q, content);
    } else {
        std::vector<Answer> answers = splitAnswers(content, bodyOffset);
        bool matching = false;
        bool anyWrongMark = false;
        for (const Answer& a : answers) {
            matching = matching || findUnescaped(a.text, "->") != std::string::npos;
            anyWrongMark = anyWrongMark || a.mark == '~';
        }
        if (matching) {
            note("a matching question cannot be held; left out");
            return;
        }
        if (anyWrongMark && answers.size() > 8) {
            note(fmt::format("{} choices cannot be held (a question holds at most 8); left out", answers.size()));
            return;
        }
        if (anyWrongMark)
            choiceQuestion(q, std::move(answers));
        else
            shortAnswer(q, answers);
    }
    m_bank.questions.push_back(std::move(q));
}

// "$CATEGORY: $course$/top/Algebra/Fractions" names the category "Fractions".
std::string categoryName(std::string_view line)
{
    std::string path = trimmed(line.substr(10));
    std::size_t slash = path.find_last_of('/');
    std::string last = trimmed(slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1));
    return unescape(last);
}

}

base::Result<ImportedBank> GiftReader::read(std::string_view bytes)
{
    auto text = importtext::checkedUtf8(bytes);
    if (!text)
        return text.error();
    ImportedBank bank;
    std::string category;
    try {
        for (const Block& block : splitBlocks(*text)) {
            if (block.text.rfind("$CATEGORY:", 0) == 0) {
                category = categoryName(block.text);
                continue;
            }
            BlockParser(block, category, bank).parse();
        }
    } catch (const GiftError& error) {
        return base::Result<ImportedBank>::failure(error.message);
    }
    if (bank.questions.empty())
        return base::Result<ImportedBank>::failure("no question the suite can hold was found (is this a GIFT file?)");
    return bank;
}

}
