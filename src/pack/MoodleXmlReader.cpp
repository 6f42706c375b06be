#include "pack/MoodleXmlReader.h"

#include "base/Vb.h"
#include "pack/FolderImage.h"
#include "pack/ImportText.h"
#include "pack/XmlTree.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <set>

namespace kv::pack {

using importtext::trimmed;

namespace {

std::optional<std::string> decodeBase64(std::string_view text)
{
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 26;
        if (c >= '0' && c <= '9')
            return c - '0' + 52;
        if (c == '+')
            return 62;
        if (c == '/')
            return 63;
        return -1;
    };
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int v = value(c);
        if (v < 0 || padding)
            return std::nullopt;
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

std::optional<double> number(std::string_view text)
{
    std::string t = trimmed(text);
    double value = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || ec != std::errc() || ptr != t.data() + t.size())
        return std::nullopt;
    return value;
}

// The kinds a bank may hold that the suite cannot, by Moodle's type name.
constexpr std::pair<std::string_view, std::string_view> kUnheld[] = {
    { "essay", "an essay question" },
    { "matching", "a matching question" },
    { "cloze", "a cloze question" },
    { "multianswer", "a cloze question" },
    { "description", "a description without answers" },
    { "ddwtos", "a drag-and-drop question" },
    { "ddimageortext", "a drag-and-drop question" },
    { "ddmarker", "a drag-and-drop question" },
    { "gapselect", "a gap-select question" },
    { "calculated", "a calculated question" },
    { "calculatedsimple", "a calculated question" },
    { "calculatedmulti", "a calculated question" },
    { "randomsamatch", "a random matching question" },
    { "ordering", "an ordering question" },
};

class QuestionReader {
public:
    QuestionReader(const XmlElement& e, std::string category, ImportedBank& bank, std::set<std::string>& fileNames)
        : m_e(e)
        , m_bank(bank)
        , m_fileNames(fileNames)
    {
        m_q.category = std::move(category);
        m_q.line = e.line;
        m_q.name = trimmed(importtext::htmlToText(e.textOf("name")));
        if (m_q.name.empty())
            m_q.name = fmt::format("question of line {}", e.line);
    }

    base::Status read();

private:
    void note(const std::string& what) { m_bank.notes.push_back({ m_q.name, m_e.line, what }); }
    base::Status failure(int line, const std::string& what) const
    {
        return base::Status::failure(fmt::format("line {}: question \"{}\": {}", line, m_q.name, what));
    }
    // A formatted text element (<questiontext format="html"><text>...).
    std::string formatted(const XmlElement* holder) const;
    base::Status pictures(const XmlElement& holder);
    std::string feedbackOf(const XmlElement& answer) const { return formatted(answer.child("feedback")); }
    void addFeedback(const std::string& text)
    {
        if (!text.empty())
            m_q.explanation += (m_q.explanation.empty() ? "" : "\n") + text;
    }

    base::Status choices();
    base::Status trueFalse();
    base::Status shortAnswer();
    base::Status numerical();

    const XmlElement& m_e;
    ImportedBank& m_bank;
    std::set<std::string>& m_fileNames;
    ImportedQuestion m_q;
};

std::string QuestionReader::formatted(const XmlElement* holder) const
{
    if (!holder)
        return {};
    const XmlElement* t = holder->child("text");
    std::string raw = t ? t->text : holder->text;
    std::string format = holder->attribute("format", "html");
    if (format == "plain_text" || format == "markdown")
        return trimmed(raw);
    return importtext::htmlToText(raw);
}

base::Status QuestionReader::pictures(const XmlElement& holder)
{
    for (const XmlElement* file : holder.childrenNamed("file")) {
        std::string name = importtext::plainFileName(file->attribute("name"));
        if (name.empty())
            return failure(file->line, "an embedded file has no usable name");
        if (file->attribute("encoding", "base64") != "base64")
            return failure(file->line, fmt::format("the file \"{}\" is not in base64", name));
        auto bytes = decodeBase64(file->text);
        if (!bytes)
            return failure(file->line, fmt::format("the file \"{}\" is not valid base64", name));
        // Two questions may embed different pictures under one name, and test
        // folders match names without regard to case; a name the programs
        // use for their own files is never taken.
        std::string unique = FolderImage::isWorkingFile(name) ? "picture-" + name : name;
        for (int n = 2; m_fileNames.count(base::lowerCase(unique)); ++n)
            unique = fmt::format("{}-{}", n, name);
        m_fileNames.insert(base::lowerCase(unique));
        m_bank.files.push_back({ unique, std::move(*bytes) });
        if (m_q.exhibit.empty())
            m_q.exhibit = unique;
        else
            note(fmt::format("a question shows one picture; \"{}\" is written but not shown", unique));
    }
    return {};
}

base::Status QuestionReader::choices()
{
    std::vector<const XmlElement*> answers = m_e.childrenNamed("answer");
    if (answers.empty())
        return failure(m_e.line, "a multiple-choice question without answers");
    bool single = trimmed(m_e.textOf("single")) != "false" && trimmed(m_e.textOf("single")) != "0";
    int correct = 0;
    double smallestShare = 1;
    std::string feedback;
    for (const XmlElement* a : answers) {
        auto fraction = number(a->attribute("fraction", "0"));
        if (!fraction)
            return failure(a->line, fmt::format("the fraction \"{}\" is not a number", a->attribute("fraction")));
        std::string text = formatted(a);
        bool isCorrect = *fraction > 0;
        if (isCorrect) {
            ++correct;
            smallestShare = std::min(smallestShare, *fraction / 100);
        }
        if (single && *fraction > 0 && *fraction < 100)
            note(fmt::format("the choice \"{}\" earns {}% there; a single-answer question here gives all or nothing",
                             text, importtext::numberText(*fraction)));
        m_q.choices.push_back({ text, isCorrect });
        std::string f = feedbackOf(*a);
        if (!f.empty())
            feedback += (feedback.empty() ? "" : "\n") + text + ": " + f;
    }
    if (correct == 0)
        return failure(m_e.line, "no answer has a positive fraction");
    if (single && correct > 1) {
        // Only the full-marks answers stay correct in a single-answer question.
        for (std::size_t k = 0; k < answers.size(); ++k)
            m_q.choices[k].correct = number(answers[k]->attribute("fraction", "0")).value_or(0) >= 100;
    }
    int stillCorrect = 0;
    for (const ImportedChoice& c : m_q.choices)
        stillCorrect += c.correct ? 1 : 0;
    if (stillCorrect == 0)
        return failure(m_e.line, "no answer earns all the points in a single-answer question");
    m_q.kind = single ? ImportedKind::Single : ImportedKind::Choice;
    std::string shuffle = trimmed(m_e.textOf("shuffleanswers"));
    m_q.shuffle = shuffle == "true" || shuffle == "1";
    if (!single && correct > 1 && smallestShare < 1)
        m_q.partialCredit = partialCreditLevelFor(smallestShare);
    addFeedback(feedback);
    return {};
}

base::Status QuestionReader::trueFalse()
{
    bool trueIsRight = false;
    bool found = false;
    std::string feedback;
    for (const XmlElement* a : m_e.childrenNamed("answer")) {
        std::string value = trimmed(a->textOf("text").empty() ? a->text : a->textOf("text"));
        auto fraction = number(a->attribute("fraction", "0")).value_or(0);
        if (fraction >= 100) {
            found = true;
            trueIsRight = value == "true";
        }
        std::string f = feedbackOf(*a);
        if (!f.empty())
            feedback += (feedback.empty() ? "" : "\n") + std::string(value == "true" ? "True" : "False") + ": " + f;
    }
    if (!found)
        return failure(m_e.line, "neither true nor false earns the points");
    m_q.kind = ImportedKind::Single;
    m_q.choices = { { "True", trueIsRight }, { "False", !trueIsRight } };
    addFeedback(feedback);
    return {};
}

base::Status QuestionReader::shortAnswer()
{
    std::vector<std::string> accepted;
    std::string feedback;
    for (const XmlElement* a : m_e.childrenNamed("answer")) {
        std::string value = trimmed(a->textOf("text").empty() ? a->text : a->textOf("text"));
        double fraction = number(a->attribute("fraction", "0")).value_or(0);
        if (value.empty())
            continue;  // an empty answer slot of the export
        if (fraction >= 100) {
            accepted.push_back(value);
        } else if (fraction > 0) {
            note(fmt::format("the answer \"{}\" earns {}% there; partly right typed answers cannot be held, so it is "
                             "not accepted",
                             value, importtext::numberText(fraction)));
        }
        std::string f = feedbackOf(*a);
        if (!f.empty() && fraction >= 100)
            feedback += (feedback.empty() ? "" : "\n") + f;
    }
    if (accepted.empty())
        return failure(m_e.line, "no answer earns all the points");
    m_q.kind = ImportedKind::Typed;
    bool caseMatters = trimmed(m_e.textOf("usecase")) == "1";
    std::string alternatives;
    std::vector<std::string> wildcards;
    for (const std::string& a : accepted) {
        if (a.find('*') != std::string::npos) {
            // Moodle's "*" stands for any run of characters, as in the
            // suite's wildcard rule (which minds case).
            wildcards.push_back("^" + a);
        } else if (caseMatters) {
            wildcards.push_back("!" + a);
        } else {
            alternatives += "*" + a;
        }
    }
    // The line shown to the student: the first answer that is no rule.
    std::string shown = accepted.front();
    for (const std::string& a : accepted)
        if (!a.empty() && std::string_view("!@$&*^").find(a[0]) == std::string_view::npos && a.find('*') == std::string::npos) {
            shown = a;
            break;
        }
    m_q.keyLines.push_back(shown);
    if (!alternatives.empty() && (accepted.size() > 1 || std::string_view("!@$&*^").find(shown[0]) != std::string_view::npos))
        m_q.hiddenKeyLines.push_back(alternatives);
    for (const std::string& w : wildcards)
        m_q.hiddenKeyLines.push_back(w);
    if (caseMatters || !wildcards.empty()) {
        // The visible line matches in any case; case-sensitive answers need only the rule lines.
        if (shown.find('*') != std::string::npos || caseMatters)
            note("the answer shown to the student is a plain line, which also accepts it in any case");
    }
    addFeedback(feedback);
    return {};
}

base::Status QuestionReader::numerical()
{
    std::string feedback;
    for (const XmlElement* a : m_e.childrenNamed("answer")) {
        std::string valueText = trimmed(a->textOf("text").empty() ? a->text : a->textOf("text"));
        double fraction = number(a->attribute("fraction", "0")).value_or(0);
        if (fraction < 100) {
            if (fraction > 0)
                note(fmt::format("the answer \"{}\" earns {}% there; it is not accepted here", valueText,
                                 importtext::numberText(fraction)));
            continue;
        }
        if (valueText == "*") {
            note("an answer of \"*\" (any number) cannot be held");
            continue;
        }
        auto value = number(valueText);
        auto tolerance = number(a->textOf("tolerance").empty() ? "0" : a->textOf("tolerance"));
        if (!value || !tolerance || *tolerance < 0)
            return failure(a->line, fmt::format("the answer \"{}\" is not a number with a tolerance", valueText));
        std::string shown = importtext::numberText(*value);
        if (m_q.keyLines.empty())
            m_q.keyLines.push_back(shown);
        else
            m_q.hiddenKeyLines.push_back(shown);
        double low = *value - *tolerance;
        double high = *value + *tolerance;
        if (*tolerance > 0) {
            if (std::floor(low) == low && std::floor(high) == high && high - low <= 20) {
                std::string alternatives;
                for (double v = low; v <= high; v += 1)
                    alternatives += "*" + importtext::numberText(v);
                m_q.hiddenKeyLines.push_back(alternatives);
            } else {
                note(fmt::format("any number from {} to {} is right there; here only {} is",
                                 importtext::numberText(low), importtext::numberText(high), shown));
            }
        }
        std::string f = feedbackOf(*a);
        if (!f.empty())
            feedback += (feedback.empty() ? "" : "\n") + f;
    }
    if (m_q.keyLines.empty())
        return failure(m_e.line, "no number earns all the points");
    m_q.kind = ImportedKind::Typed;
    if (!m_e.childrenNamed("units").empty() || m_e.child("units"))
        note("units are not held; the student types the number only");
    addFeedback(feedback);
    return {};
}

base::Status QuestionReader::read()
{
    std::string type = m_e.attribute("type");
    for (const auto& [name, what] : kUnheld)
        if (type == name) {
            note(fmt::format("{} cannot be held; left out", what));
            return {};
        }
    if (std::size_t answers = m_e.childrenNamed("answer").size(); type == "multichoice" && answers > 8) {
        note(fmt::format("{} answers cannot be held (a question holds at most 8); left out", answers));
        return {};
    }
    const XmlElement* questionText = m_e.child("questiontext");
    m_q.text = formatted(questionText);
    if (questionText)
        if (base::Status s = pictures(*questionText); !s)
            return s;
    m_q.explanation = formatted(m_e.child("generalfeedback"));
    base::Status status;
    if (type == "multichoice")
        status = choices();
    else if (type == "truefalse")
        status = trueFalse();
    else if (type == "shortanswer")
        status = shortAnswer();
    else if (type == "numerical")
        status = numerical();
    else {
        note(fmt::format("the question type \"{}\" cannot be held; left out", type));
        return {};
    }
    if (!status)
        return status;
    m_bank.questions.push_back(std::move(m_q));
    return {};
}

// "$course$/top/Algebra/Fractions" names the category "Fractions".
std::string categoryName(std::string path)
{
    path = trimmed(path);
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    std::size_t slash = path.find_last_of('/');
    return trimmed(slash == std::string::npos ? path : path.substr(slash + 1));
}

}

base::Result<ImportedBank> MoodleXmlReader::read(std::string_view bytes)
{
    auto text = importtext::checkedUtf8(bytes);
    if (!text)
        return text.error();
    auto root = XmlTree::parse(*text);
    if (!root)
        return root.error();
    if ((*root)->name != "quiz")
        return base::Result<ImportedBank>::failure(
            fmt::format("line {}: the root element is <{}>, not <quiz>; this is not a Moodle XML question bank",
                        (*root)->line, (*root)->name));
    ImportedBank bank;
    std::set<std::string> fileNames;
    std::string category;
    for (const XmlElement* question : (*root)->childrenNamed("question")) {
        if (question->attribute("type") == "category") {
            category = categoryName(question->textOf("category"));
            continue;
        }
        if (base::Status status = QuestionReader(*question, category, bank, fileNames).read(); !status)
            return status.error();
    }
    if (bank.questions.empty())
        return base::Result<ImportedBank>::failure("no question the suite can hold was found");
    return bank;
}

}
