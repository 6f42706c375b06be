#include "pack/SourceReader.h"

#include "base/Clock.h"
#include "base/Cp1252.h"
#include "base/Vb.h"
#include "data/Scrambler.h"
#include "data/TestOptions.h"
#include "pack/HeaderRules.h"
#include "pack/SourceText.h"
#include "pack/TestReferences.h"
#include "pack/YamlTree.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace kv::pack {

namespace fs = std::filesystem;
using data::HeaderField;
using data::QuestionField;
using data::QuestionRecord;
using data::RecordField;
using data::TestHeader;

namespace {

enum class QuestionKey {
    Id,
    Type,
    Text,
    Choices,
    Answer,
    Weight,
    Category,
    Explanation,
    Exhibit,
    PartialCredit,
    Shuffle,
    Script,
    AnsweredCorrectly,
    Raw,
};

struct QuestionKeyRow {
    std::string_view name;
    QuestionKey key;
};

constexpr QuestionKeyRow kQuestionKeys[] = {
    { "id", QuestionKey::Id },
    { "type", QuestionKey::Type },
    { "text", QuestionKey::Text },
    { "choices", QuestionKey::Choices },
    { "answer", QuestionKey::Answer },
    { "weight", QuestionKey::Weight },
    { "category", QuestionKey::Category },
    { "explanation", QuestionKey::Explanation },
    { "exhibit", QuestionKey::Exhibit },
    { "partial_credit", QuestionKey::PartialCredit },
    { "shuffle", QuestionKey::Shuffle },
    { "script", QuestionKey::Script },
    { "answered_correctly", QuestionKey::AnsweredCorrectly },
    { "raw", QuestionKey::Raw },
};

// The keys a question gives, each at most once, looked up by key.
class GivenKeys {
public:
    // False (and nothing changes) when the key is given already.
    bool emplace(QuestionKey key, const YamlNode& node)
    {
        Slot& slot = m_slots[static_cast<std::size_t>(key)];
        if (slot.given)
            return false;
        slot = { true, node };
        return true;
    }
    std::size_t count(QuestionKey key) const { return m_slots[static_cast<std::size_t>(key)].given ? 1 : 0; }
    // The node of a key given; a null node otherwise.
    const YamlNode& operator[](QuestionKey key) const { return m_slots[static_cast<std::size_t>(key)].node; }

private:
    struct Slot {
        bool given { false };
        YamlNode node;
    };
    std::array<Slot, std::size(kQuestionKeys)> m_slots {};
};

struct TypeRow {
    std::string_view name;
    std::string_view code;
};

constexpr TypeRow kTypes[] = { { "choice", "1" }, { "single", "2" }, { "typed", "3" } };

// Test-folder files that kvpack writes itself or that the programs make while they run.
constexpr std::string_view kOwnNames[] = { "Test.dat", "kvqd.dat", "SCR_", "OrigQ.dat", "ToUse.dat",
    "Working.dat", "RS.tmp", "temp1", "temp2", "student.dat", "Session.lck", "Session.jnl", "Session2.jnl", "TestOptions.ini" };

enum class TextForm {
    Line,    // one line
    Text,    // line breaks allowed, trailing ones dropped
    Script,  // line breaks allowed, always ends with one
};

int lineOf(const YamlNode& node)
{
    return node.Mark().line + 1;
}

bool isWholeNumber(std::string_view text)
{
    if (text.empty() || text.size() > 9)
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// What a message of the source names ("question 3 (id \"A1\"), field
// \"text\""). A question's labels are put together only when there is a
// message: most sources have none, and they have thousands of values.
class Label {
public:
    Label(std::string_view whole) : m_who(whole) { }
    Label(const char* whole) : m_who(whole) { }
    Label(const std::string& whole) : m_who(whole) { }
    // "WHO, field \"NAME\"".
    static Label field(std::string_view who, std::string_view name) { return { Form::Field, who, name, 0 }; }
    // "WHO, choice N", and with its key: "WHO, choice N \"correct\"".
    static Label choice(std::string_view who, int index) { return { Form::Choice, who, {}, index }; }
    static Label choiceCorrect(std::string_view who, int index) { return { Form::ChoiceCorrect, who, {}, index }; }

    std::string text() const
    {
        switch (m_form) {
        case Form::Whole: break;
        case Form::Field: return fmt::format("{}, field \"{}\"", m_who, m_name);
        case Form::Choice: return fmt::format("{}, choice {}", m_who, m_index);
        case Form::ChoiceCorrect: return fmt::format("{}, choice {} \"correct\"", m_who, m_index);
        }
        return std::string(m_who);
    }

private:
    enum class Form { Whole, Field, Choice, ChoiceCorrect };
    Label(Form form, std::string_view who, std::string_view name, int index)
        : m_form(form)
        , m_who(who)
        , m_name(name)
        , m_index(index)
    {
    }

    Form m_form { Form::Whole };
    std::string_view m_who;  // the texts are the caller's, alive while the label is used
    std::string_view m_name;
    int m_index { 0 };
};

struct Reference {
    std::string name;  // Windows-1252, as the test names it
    bool text { false };
    int line { 0 };
    std::string field;
};

class Reading {
public:
    Reading(const data::Scrambler& s, const base::Clock& c, std::string file, fs::path folder,
        const SourceReader::QuestionSink& sink)
        : m_scrambler(s)
        , m_clock(c)
        , m_file(std::move(file))
        , m_folder(std::move(folder))
        , m_sink(sink)
    {
    }

    // The tree holds the text, and its scalars are mostly views of it.
    base::Result<PackedTest> run(std::string yaml);

private:
    base::Result<PackedTest> run(const YamlTree& tree);
    // The source's one problem: it is not UTF-8 from `line` on.
    base::Result<PackedTest> notUtf8(std::size_t line);
    void error(int line, const Label& field, std::string_view message)
    {
        m_errors.push_back(fmt::format("{}:{}: {}: {}", m_file, line, field.text(), message));
    }
    void error(const YamlNode& at, const Label& field, std::string_view message) { error(lineOf(at), field, message); }

    std::optional<std::string> scalar(const YamlNode& node, const Label& field);
    std::optional<std::string> stored(const YamlNode& node, const Label& field, TextForm form);
    std::optional<std::string> flagValue(const YamlNode& node, const Label& field);
    void setText(data::FieldRecord& record, const RecordField& f, int index, const std::string& value,
        const YamlNode& node, const Label& field);

    void readHeader(const YamlNode& node);
    void readHeaderField(const RecordField& f, const YamlNode& value, const std::string& label);
    void readQuestions(const YamlNode& node);
    void readQuestion(const YamlNode& node, int number);
    void readChoices(QuestionRecord& q, const YamlNode& node, const std::string& who, int& correct, int& filled);
    void readRaw(QuestionRecord& q, const YamlNode& node, const std::string& who);
    void readScript(const std::optional<YamlNode>& text, const std::optional<YamlNode>& file);
    void readFiles(const YamlNode& node);
    void addReference(std::string name, bool text, int line, std::string field);
    void collectFiles();
    void collectIncludes(const std::string& text, int line, const std::string& field, std::vector<std::string>& chain);

    const data::Scrambler& m_scrambler;
    const base::Clock& m_clock;
    std::string m_file;
    fs::path m_folder;
    std::vector<std::string> m_errors;
    PackedTest m_test;
    std::vector<Reference> m_references;
    std::set<std::string> m_questionNumbers;
    const SourceReader::QuestionSink& m_sink;
    std::size_t m_questionCount { 0 };
    // The record each question is read into, one after the other.
    QuestionRecord m_question;
};

std::optional<std::string> Reading::scalar(const YamlNode& node, const Label& field)
{
    if (node.IsNull())
        return std::string();
    if (!node.IsScalar()) {
        error(node, field, "must be a single value, not a list or a mapping");
        return std::nullopt;
    }
    return node.Scalar();
}

std::optional<std::string> Reading::stored(const YamlNode& node, const Label& field, TextForm form)
{
    if (!node.IsNull() && !node.IsScalar()) {
        error(node, field, "must be a single value, not a list or a mapping");
        return std::nullopt;
    }
    std::string problem;
    std::optional<std::string> text = SourceText::toStored(node.ScalarView(), problem);  // a null node's text is empty
    if (!text) {
        error(node, field, problem);
        return std::nullopt;
    }
    switch (form) {
    case TextForm::Line:
        if (text->find_first_of("\r\n") != std::string::npos) {
            error(node, field, "must be one line");
            return std::nullopt;
        }
        return text;
    case TextForm::Text:
        while (!text->empty() && (text->back() == '\n' || text->back() == '\r'))
            text->pop_back();  // the line ends at the end go
        return text;
    case TextForm::Script:
        return SourceText::withFinalLineEnd(*text);
    }
    return text;
}

std::optional<std::string> Reading::flagValue(const YamlNode& node, const Label& field)
{
    std::optional<std::string> value = scalar(node, field);
    if (!value)
        return std::nullopt;
    if (*value == "true" || *value == "1")
        return std::string("1");
    if (*value == "false" || *value == "0")
        return std::string("0");
    if (value->empty())
        return std::string();
    error(node, field, fmt::format("must be true or false (or \"1\" or \"0\"), not \"{}\"", *value));
    return std::nullopt;
}

void Reading::setText(data::FieldRecord& record, const RecordField& f, int index, const std::string& value,
    const YamlNode& node, const Label& field)
{
    std::size_t room = f.kind == data::FieldKind::Scrambled ? f.width - 3u : f.width;
    if (value.size() > room) {
        error(node, field, fmt::format("is {} characters long; the field holds at most {}", value.size(), room));
        return;
    }
    if (base::Status status = record.setText(f, value, m_scrambler, index); !status)
        error(node, field, status.message());
}

void Reading::addReference(std::string name, bool text, int line, std::string field)
{
    if (!TestReferences::staysInside(name)) {
        error(line, field, fmt::format("names the file \"{}\" outside the test folder", base::cp1252ToUtf8(name)));
        return;
    }
    m_references.push_back({ std::move(name), text, line, std::move(field) });
}

void Reading::readHeaderField(const RecordField& f, const YamlNode& value, const std::string& label)
{
    auto id = static_cast<HeaderField>(f.id);
    ValueRule rule = HeaderRules::ruleOf(id);
    TestHeader& h = m_test.header;
    if (rule == ValueRule::Colour) {
        if (!value.IsSequence() || value.size() != 3) {
            error(value, label, "must be three numbers: red, green, blue");
            return;
        }
        int parts[3] {};
        for (std::size_t i = 0; i < 3; ++i) {
            std::optional<std::string> part = scalar(value[i], label);
            if (!part)
                return;
            if (!isWholeNumber(*part) || std::stoi(*part) > 255) {
                error(value[i], label, fmt::format("a colour part must be a whole number from 0 to 255, not \"{}\"", *part));
                return;
            }
            parts[i] = std::stoi(*part);
        }
        h.setColour(id, { parts[0], parts[1], parts[2] });
        return;
    }
    std::optional<std::string> text;
    if (rule == ValueRule::Flag)
        text = flagValue(value, label);
    else
        text = stored(value, label, rule == ValueRule::LongText ? TextForm::Text : TextForm::Line);
    if (!text)
        return;
    double number = 0;
    bool ok = true;
    std::string_view expected;
    switch (rule) {
    case ValueRule::Number:
        ok = base::convertToNumber(*text, number);
        expected = "a number";
        break;
    case ValueRule::Whole:
        ok = isWholeNumber(*text);
        expected = "a whole number";
        break;
    case ValueRule::Count:
        ok = isWholeNumber(*text) || base::equalsNoCase(*text, "ALL");
        expected = "a whole number or ALL";
        break;
    default:
        break;
    }
    if (!ok) {
        error(value, label, fmt::format("must be {}, not \"{}\"", expected, base::cp1252ToUtf8(*text)));
        return;
    }
    if (id == HeaderField::TotalPoints && number <= 0) {
        error(value, label, "must be more than 0");
        return;
    }
    setText(h, f, 1, *text, value, label);
    if (id == HeaderField::TileImage || id == HeaderField::LogoImage) {
        if (!text->empty() && *text != "NON")
            addReference((id == HeaderField::TileImage ? "tileimage." : "logo.") + *text, false, lineOf(value), label);
    }
}

void Reading::readHeader(const YamlNode& node)
{
    if (node.IsNull())
        return;
    if (!node.IsMap()) {
        error(node, "header", "must be a mapping of header fields");
        return;
    }
    std::set<int> seen;
    for (const auto& entry : node) {
        std::string key = entry.first.Scalar();
        std::string label = fmt::format("header field \"{}\"", key);
        if (key == "allow_resume") {
            // Not a field of Test.dat: kept in the folder's options file.
            if (std::optional<std::string> flag = flagValue(entry.second, label)) {
                data::TestOptions options;
                options.allowResume = *flag != "0";
                if (std::string text = options.toText(); !text.empty())
                    m_test.files.push_back({ data::kTestOptionsFileName, text });
            }
            continue;
        }
        const RecordField* f = m_test.header.findField(key);
        if (!f) {
            error(entry.first, label, "unknown header field");
            continue;
        }
        if (!seen.insert(f->id).second) {
            error(entry.first, label, "is given twice");
            continue;
        }
        readHeaderField(*f, entry.second, label);
    }
}

void Reading::readChoices(QuestionRecord& q, const YamlNode& node, const std::string& who, int& correct, int& filled)
{
    const Label label = Label::field(who, "choices");
    if (!node.IsSequence()) {
        error(node, label, "must be a list of choices");
        return;
    }
    if (node.size() > std::size_t(data::kChoiceCount)) {
        error(node, label, fmt::format("holds {} choices; a question has at most {}", node.size(), data::kChoiceCount));
        return;
    }
    for (std::size_t i = 0; i < node.size(); ++i) {
        const YamlNode& choice = node[i];
        int index = int(i + 1);
        const Label choiceLabel = Label::choice(who, index);
        std::optional<YamlNode> textNode;
        std::string flag = "0";
        if (!choice.IsMap()) {
            textNode.emplace(choice);
        } else {
            for (const auto& entry : choice) {
                std::string key = entry.first.Scalar();
                if (key == "text") {
                    textNode.emplace(entry.second);
                } else if (key == "correct") {
                    std::optional<std::string> value = flagValue(entry.second, Label::choiceCorrect(who, index));
                    if (value)
                        flag = *value;
                } else {
                    error(entry.first, choiceLabel, fmt::format("unknown key \"{}\" (a choice has text and correct)", key));
                }
            }
        }
        std::optional<std::string> text = stored(textNode ? *textNode : YamlNode(),
            choiceLabel, TextForm::Text);
        if (!text)
            continue;
        if (flag == "1" && text->empty())
            error(choice, choiceLabel, "a correct choice needs a text");
        setText(q, QuestionRecord::field(QuestionField::Choices), index, *text, choice, choiceLabel);
        setText(q, QuestionRecord::field(QuestionField::ChoiceCorrect), index, flag, choice, choiceLabel);
        correct += flag == "1" ? 1 : 0;
        filled += text->empty() ? 0 : 1;
    }
}

void Reading::readRaw(QuestionRecord& q, const YamlNode& node, const std::string& who)
{
    std::string label = who + ", field \"raw\"";
    if (!node.IsMap()) {
        error(node, label, "must be a mapping of reserved fields to hex bytes");
        return;
    }
    for (const auto& entry : node) {
        std::string key = entry.first.Scalar();
        const RecordField* f = q.findField(key);
        std::string fieldLabel = fmt::format("{}, raw field \"{}\"", who, key);
        if (!f || f->kind != data::FieldKind::Reserved) {
            error(entry.first, fieldLabel, "is no reserved field of a question");
            continue;
        }
        std::vector<YamlNode> elements;
        if (f->count > 1) {
            if (!entry.second.IsSequence() || entry.second.size() != f->count) {
                error(entry.second, fieldLabel, fmt::format("must be a list of {} hex values", int(f->count)));
                continue;
            }
            for (std::size_t i = 0; i < f->count; ++i)
                elements.push_back(entry.second[i]);
        } else {
            elements.push_back(entry.second);
        }
        for (std::size_t i = 0; i < elements.size(); ++i) {
            std::optional<std::string> hex = scalar(elements[i], fieldLabel);
            std::string bytes;
            if (!hex)
                continue;
            if (!SourceText::fromHex(*hex, bytes) || bytes.size() > f->width) {
                error(elements[i], fieldLabel, fmt::format("must be at most {} bytes written as pairs of hex digits", int(f->width)));
                continue;
            }
            bytes.resize(f->width, '\0');  // what was never written is NUL
            q.setRawElement(*f, bytes, int(i + 1));
        }
    }
}

// A question record whose scrambled fields hold empty texts, stored as
// padding alone (with no draw); every question read starts as a copy of it.
const QuestionRecord& blankQuestion()
{
    static const QuestionRecord blank = [] {
        QuestionRecord q;
        for (const RecordField& f : QuestionRecord::fieldTable()) {
            if (f.kind == data::FieldKind::Scrambled) {
                for (int i = 1; i <= f.count; ++i)
                    q.setRawElement(f, "", i);
            }
        }
        return q;
    }();
    return blank;
}

void Reading::readQuestion(const YamlNode& node, int number)
{
    std::string who = "question " + std::to_string(number);
    if (!node.IsMap()) {
        error(node, who, "must be a mapping (id, type, text, choices, ...)");
        return;
    }
    QuestionRecord& q = m_question;
    (void)q.setBytes(blankQuestion().bytes());
    const data::Scrambler& s = m_scrambler;
    auto field = [](QuestionField f) -> const RecordField& { return QuestionRecord::field(f); };
    GivenKeys given;
    std::vector<std::pair<YamlNode, std::string>> misfits;  // reported once the id is known
    for (const auto& entry : node) {
        std::string key = entry.first.Scalar();
        const QuestionKeyRow* row = nullptr;
        for (const QuestionKeyRow& r : kQuestionKeys) {
            if (r.name == key)
                row = &r;
        }
        if (!row)
            misfits.emplace_back(entry.first, fmt::format("unknown key \"{}\"", key));
        else if (!given.emplace(row->key, entry.second))
            misfits.emplace_back(entry.first, fmt::format("key \"{}\" is given twice", key));
    }
    // Defaults of a new question: a choice question of weight 1, everything
    // else off or empty. A value the question gives is set below instead
    // (or the question is faulty and nothing of it is written), so it is
    // not scrambled twice; the id is, as messages name the question by it.
    const std::size_t choicesGiven = given.count(QuestionKey::Choices) && given[QuestionKey::Choices].IsSequence()
        ? given[QuestionKey::Choices].size() : 0;
    (void)q.setText(QuestionField::QuestionId, std::to_string(number), s);
    if (!given.count(QuestionKey::Type))
        (void)q.setText(QuestionField::QuestionType, "1", s);
    for (int i = int(choicesGiven) + 1; i <= data::kChoiceCount; ++i)
        (void)q.setText(QuestionField::ChoiceCorrect, "0", s, i);
    for (auto [key, f, value] : { std::tuple { QuestionKey::Shuffle, QuestionField::ShuffleChoices, "0" },
             std::tuple { QuestionKey::Weight, QuestionField::Weight, "1" },
             std::tuple { QuestionKey::AnsweredCorrectly, QuestionField::AnsweredCorrectly, "0" },
             std::tuple { QuestionKey::PartialCredit, QuestionField::PartialCredit, "0" } }) {
        if (!given.count(key))
            (void)q.setText(f, value, s);
    }

    if (given.count(QuestionKey::Id)) {
        if (auto id = stored(given[QuestionKey::Id], Label::field(who, "id"), TextForm::Line)) {
            if (id->empty())
                error(given[QuestionKey::Id], Label::field(who, "id"), "must not be empty");
            setText(q, field(QuestionField::QuestionId), 1, *id, given[QuestionKey::Id], Label::field(who, "id"));
        }
    }
    std::string id = q.text(QuestionField::QuestionId, s);
    who += " (id \"" + base::cp1252ToUtf8(id) + "\")";
    for (const auto& [at, message] : misfits)
        error(at, who, message);
    int line = lineOf(node);
    if (!m_questionNumbers.insert(data::questionNumberOf(id)).second)
        error(given.count(QuestionKey::Id) ? given[QuestionKey::Id] : node, who,
            fmt::format("another question has the number {} (the last six characters of the id)", data::questionNumberOf(id)));

    std::string type = "1";
    if (given.count(QuestionKey::Type)) {
        const YamlNode& n = given[QuestionKey::Type];
        if (auto value = scalar(n, Label::field(who, "type"))) {
            type.clear();
            for (const TypeRow& row : kTypes) {
                if (row.name == *value)
                    type = row.code;
            }
            if (type.empty() && !value->empty() && isWholeNumber(*value))
                type = *value;  // a stored type code as it stands
            if (type.empty())
                error(n, Label::field(who, "type"), fmt::format("must be choice, single or typed, not \"{}\"", *value));
            else
                setText(q, field(QuestionField::QuestionType), 1, type, n, Label::field(who, "type"));
        }
    }

    struct TextKey {
        QuestionKey key;
        QuestionField field;
        const char* name;
        TextForm form;
    };
    for (TextKey k : { TextKey { QuestionKey::Text, QuestionField::QuestionText, "text", TextForm::Text },
             TextKey { QuestionKey::Explanation, QuestionField::Explanation, "explanation", TextForm::Text },
             TextKey { QuestionKey::Category, QuestionField::Category, "category", TextForm::Line },
             TextKey { QuestionKey::Exhibit, QuestionField::Exhibit, "exhibit", TextForm::Line },
             TextKey { QuestionKey::Script, QuestionField::QuestionScript, "script", TextForm::Script } }) {
        if (!given.count(k.key))
            continue;
        const YamlNode& n = given[k.key];
        const Label label = Label::field(who, k.name);
        std::optional<std::string> value = stored(n, label, k.form);
        if (!value)
            continue;
        setText(q, field(k.field), 1, *value, n, label);
        if (k.key == QuestionKey::Exhibit && !value->empty() && base::right(*value, 4) != "NONE")
            addReference(*value, false, lineOf(n), label.text());
        if (k.key == QuestionKey::Text || k.key == QuestionKey::Explanation) {
            if (auto name = TestReferences::textFileOf(*value))
                addReference(*name, true, lineOf(n), label.text());
        }
        if (k.key == QuestionKey::Script) {
            std::size_t lines = 0;
            for (std::size_t at = value->find("\r\n"); at != std::string::npos; at = value->find("\r\n", at + 2))
                ++lines;
            if (lines > 100)
                error(n, label, fmt::format("has {} lines; a question script holds at most 100", lines));
        }
    }

    struct DigitKey {
        QuestionKey key;
        QuestionField field;
        const char* name;
        char high;
        bool emptyAllowed;
    };
    for (DigitKey k : { DigitKey { QuestionKey::Weight, QuestionField::Weight, "weight", '9', false },
             DigitKey { QuestionKey::PartialCredit, QuestionField::PartialCredit, "partial_credit", '6', true } }) {
        if (!given.count(k.key))
            continue;
        const YamlNode& n = given[k.key];
        const Label label = Label::field(who, k.name);
        std::optional<std::string> value = scalar(n, label);
        if (!value)
            continue;
        bool digit = value->size() == 1 && (*value)[0] >= '0' && (*value)[0] <= k.high;
        if (!digit && !(k.emptyAllowed && value->empty())) {
            error(n, label, fmt::format("must be a whole number from 0 to {}, not \"{}\"", k.high, *value));
            continue;
        }
        setText(q, field(k.field), 1, *value, n, label);
    }
    for (auto [key, f, name] : { std::tuple { QuestionKey::Shuffle, QuestionField::ShuffleChoices, "shuffle" },
             std::tuple { QuestionKey::AnsweredCorrectly, QuestionField::AnsweredCorrectly, "answered_correctly" } }) {
        if (!given.count(key))
            continue;
        const Label label = Label::field(who, name);
        if (auto value = flagValue(given[key], label))
            setText(q, field(f), 1, *value, given[key], label);
    }

    int correct = 0, filled = 0;
    if (given.count(QuestionKey::Choices))
        readChoices(q, given[QuestionKey::Choices], who, correct, filled);
    bool typed = type == "3";
    if (given.count(QuestionKey::Answer)) {
        const YamlNode& n = given[QuestionKey::Answer];
        const Label label = Label::field(who, "answer");
        if (!typed)
            error(n, label, "only a typed question has an answer key (choice questions list choices)");
        else if (given.count(QuestionKey::Choices) && !q.text(QuestionField::Choices, s, 1).empty())
            error(n, label, "the answer key is choice 1, which the choices already give");
        else if (auto key = stored(n, label, TextForm::Text))
            setText(q, field(QuestionField::Choices), 1, *key, n, label);
    }
    if (given.count(QuestionKey::Raw))
        readRaw(q, given[QuestionKey::Raw], who);

    bool scored = q.text(QuestionField::Weight, s) != "0";
    if (typed) {
        if (q.text(QuestionField::Choices, s, 1).empty())
            error(line, who, "a typed question needs an answer key");
    } else if (filled == 0) {
        error(line, who, "a choice question needs choices");
    } else if (type == "2" && correct != 1) {
        error(line, who, fmt::format("a single-choice question needs exactly one correct choice, not {}", correct));
    } else if (scored && correct == 0) {
        error(line, who, "a scored choice question needs at least one correct choice");
    }
    ++m_questionCount;
    if (!m_sink)
        m_test.questions.push_back(q);
    else if (m_errors.empty())
        m_sink(q);  // once the source has a problem nothing of it is written
}

void Reading::readQuestions(const YamlNode& node)
{
    if (node.IsNull())
        return;
    if (!node.IsSequence()) {
        error(node, "questions", "must be a list of questions");
        return;
    }
    for (std::size_t i = 0; i < node.size(); ++i)
        readQuestion(node[i], int(i + 1));
}

void Reading::readScript(const std::optional<YamlNode>& textNode, const std::optional<YamlNode>& fileNode)
{
    if (textNode && fileNode) {
        error(*fileNode, "script_file", "give either script or script_file, not both");
        return;
    }
    if (textNode) {
        if (auto script = stored(*textNode, "script", TextForm::Script))
            m_test.script = *script;
        std::vector<std::string> chain;
        collectIncludes(m_test.script, lineOf(*textNode), "script", chain);
        return;
    }
    if (!fileNode)
        return;
    const YamlNode& file = *fileNode;
    std::optional<std::string> name = scalar(file, "script_file");
    if (!name)
        return;
    fs::path path = TestReferences::resolve(m_folder, base::utf8ToCp1252(*name));
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error(file, "script_file", fmt::format("cannot read the script file \"{}\"", path.string()));
        return;
    }
    std::stringstream content;
    content << in.rdbuf();
    std::string problem;
    std::optional<std::string> script = SourceText::toStored(content.str(), problem);
    if (!script) {
        error(file, "script_file", fmt::format("{}: {}", path.string(), problem));
        return;
    }
    m_test.script = SourceText::withFinalLineEnd(*script);
    std::vector<std::string> chain;
    collectIncludes(m_test.script, lineOf(file), "script_file", chain);
}

// Adds every file that `text` includes, and what those include in turn. The
// client expands includes until none is left, so a file that includes itself
// would never finish loading: that is refused here.
void Reading::collectIncludes(const std::string& text, int line, const std::string& field, std::vector<std::string>& chain)
{
    for (const std::string& name : TestReferences::includesOf(text)) {
        std::string key = base::lowerCase(TestReferences::folderName(name));
        bool cycle = false;
        for (const std::string& link : chain)
            cycle = cycle || base::lowerCase(TestReferences::folderName(link)) == key;
        if (cycle) {
            std::string path;
            for (const std::string& link : chain)
                path += base::cp1252ToUtf8(link) + " -> ";
            error(line, field, fmt::format("the include files include each other: {}{}", path, base::cp1252ToUtf8(name)));
            continue;
        }
        std::size_t before = m_references.size();
        addReference(name, true, line, field);
        if (m_references.size() == before)
            continue;
        fs::path path = TestReferences::resolve(m_folder, name);
        std::ifstream in(path, std::ios::binary);
        if (!in)
            continue;  // reported with the other missing files
        std::stringstream content;
        content << in.rdbuf();
        chain.push_back(name);
        collectIncludes(content.str(), line, field, chain);
        chain.pop_back();
    }
}

void Reading::readFiles(const YamlNode& node)
{
    if (node.IsNull())
        return;
    if (!node.IsSequence()) {
        error(node, "files", "must be a list of file names");
        return;
    }
    for (std::size_t i = 0; i < node.size(); ++i) {
        std::optional<std::string> name = scalar(node[i], "files");
        if (!name)
            continue;
        std::string problem;
        std::optional<std::string> text = SourceText::toStored(*name, problem);
        if (!text) {
            error(node[i], "files", problem);
            continue;
        }
        addReference(*text, false, lineOf(node[i]), "files");
    }
}

// Loads every named file from the source folder, once each; text files
// (includes, "\\file:" texts) are stored as Windows-1252.
void Reading::collectFiles()
{
    std::map<std::string, std::size_t> byName;  // lower-cased folder name -> index in m_test.files
    std::map<std::string, bool> textOf;
    for (const Reference& ref : m_references) {
        std::string name = TestReferences::folderName(ref.name);
        std::string key = base::lowerCase(name);
        textOf[key] = textOf[key] || ref.text;
    }
    for (const Reference& ref : m_references) {
        std::string name = TestReferences::folderName(ref.name);
        std::string key = base::lowerCase(name);
        if (byName.count(key))
            continue;
        bool own = false;
        for (std::string_view reserved : kOwnNames)
            own = own || base::equalsNoCase(key, reserved);
        if (own) {
            error(ref.line, ref.field, fmt::format("\"{}\" is a file that kvpack or the programs write themselves", name));
            continue;
        }
        fs::path path = TestReferences::resolve(m_folder, ref.name);
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) {
            const std::string where = m_folder.empty() || m_folder == "." ? std::string("the current folder") : m_folder.string();
            if (fs::is_directory(path, ec))
                error(ref.line, ref.field, fmt::format("names \"{}\", which is a folder in {}, not a file", name, where));
            else
                error(ref.line, ref.field, fmt::format("names the file \"{}\", which is not in {}", name, where));
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        if (!in) {
            error(ref.line, ref.field, fmt::format("cannot read \"{}\"", path.string()));
            continue;
        }
        std::string bytes = content.str();
        // A text that is not UTF-8 is taken to be Windows-1252 already.
        if (textOf[key] && SourceText::isValidUtf8(bytes)) {
            std::string problem;
            std::optional<std::string> converted = SourceText::toStored(bytes, problem);
            if (!converted) {
                error(ref.line, ref.field, fmt::format("{}: {}", name, problem));
                continue;
            }
            bytes = *converted;
        }
        byName[key] = m_test.files.size();
        m_test.files.push_back({ name, std::move(bytes) });
    }
}

base::Result<PackedTest> Reading::run(std::string yaml)
{
    const std::size_t valid = SourceText::validUtf8Length(yaml);
    if (valid < yaml.size())
        return notUtf8(1 + std::count(yaml.begin(), yaml.begin() + static_cast<std::ptrdiff_t>(valid), '\n'));
    YamlTree tree;
    if (!tree.parse(std::move(yaml))) {
        error(tree.problemMark().line + 1, "source", tree.problem());
        return base::Result<PackedTest>::failure(m_errors.front());
    }
    return run(tree);
}

base::Result<PackedTest> Reading::notUtf8(std::size_t line)
{
    error(int(line), "source", "the source is not UTF-8");
    return base::Result<PackedTest>::failure(m_errors.front());
}

base::Result<PackedTest> Reading::run(const YamlTree& tree)
{
    const YamlNode root = tree.root();
    base::Result<TestHeader> header = TestHeader::withDefaults(m_scrambler, m_clock);
    if (!header)
        return header.error();
    m_test.header = std::move(*header);
    // kvpack compiles the test, so it is delivered as authored unless the source says otherwise.
    (void)m_test.header.setText(HeaderField::CompileType, HeaderRules::defaultText(HeaderField::CompileType), m_scrambler);

    if (!root.IsMap()) {
        error(root, "source", "a test source is a mapping (header, questions, script, files)");
        return base::Result<PackedTest>::failure(m_errors.front());
    }
    std::optional<YamlNode> sections[6];
    constexpr std::string_view kSections[] = { "source_folder", "header", "questions", "script", "script_file", "files" };
    for (const auto& entry : root) {
        std::string key = entry.first.Scalar();
        bool known = false;
        for (std::size_t i = 0; i < std::size(kSections); ++i) {
            if (kSections[i] != key)
                continue;
            known = true;
            if (sections[i])
                error(entry.first, key, "is given twice");
            else
                sections[i].emplace(entry.second);
        }
        if (!known)
            error(entry.first, fmt::format("key \"{}\"", key),
                "unknown key (a source has header, questions, script or script_file, files, source_folder)");
    }
    if (sections[0]) {
        if (auto folder = scalar(*sections[0], "source_folder"))
            m_folder = m_folder / fs::path(*folder);
    }
    if (sections[1])
        readHeader(*sections[1]);
    if (sections[2])
        readQuestions(*sections[2]);
    readScript(sections[3], sections[4]);
    if (sections[5])
        readFiles(*sections[5]);
    collectFiles();
    if (m_questionCount == 0 && m_errors.empty())
        error(1, "questions", "a test needs at least one question");
    if (!m_errors.empty()) {
        std::string message;
        for (const std::string& e : m_errors)
            message += (message.empty() ? "" : "\n") + e;
        return base::Result<PackedTest>::failure(message);
    }
    return std::move(m_test);
}

}

SourceReader::SourceReader(const data::Scrambler& scrambler, const base::Clock& clock)
    : m_scrambler(scrambler)
    , m_clock(clock)
{
}

base::Result<PackedTest> SourceReader::read(const fs::path& sourcePath, const QuestionSink& sink) const
{
    const std::string name = sourcePath.string();
    // The system's reason goes with the message, so that a missing file, a
    // folder or a file the author may not read are told apart.
    const auto cannotRead = [&name](int error) {
        return base::Result<PackedTest>::failure(error ? fmt::format("{}: cannot read the test source: {}", name, std::strerror(error))
                                                       : fmt::format("{}: cannot read the test source", name));
    };
    errno = 0;
    std::ifstream in(sourcePath, std::ios::binary);
    if (!in)
        return cannotRead(errno);
    // The whole file at once, straight into the text (its scalars are read
    // in place), then whatever it grew by meanwhile.
    std::string text;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(sourcePath, ec);
    text.resize(ec ? 0 : static_cast<std::size_t>(size));
    errno = 0;
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (!in.eof() && !in.bad()) {
        in.clear();
        char piece[1 << 16];
        while (in.read(piece, sizeof piece) || in.gcount() > 0)
            text.append(piece, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad())
        return cannotRead(errno);
    fs::path folder = sourcePath.parent_path();
    Reading reading(m_scrambler, m_clock, name, folder.empty() ? fs::path(".") : folder, sink);
    return reading.run(std::move(text));
}

base::Result<PackedTest> SourceReader::readText(std::string_view yaml, std::string_view displayName, const fs::path& folder,
    const QuestionSink& sink) const
{
    Reading reading(m_scrambler, m_clock, std::string(displayName), folder, sink);
    return reading.run(std::string(yaml));
}

}
