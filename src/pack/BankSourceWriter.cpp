#include "pack/BankSourceWriter.h"

#include "base/Cp1252.h"
#include "pack/YamlWriter.h"

#include <fmt/format.h>

namespace kv::pack {

namespace {

const char* typeName(ImportedKind kind)
{
    switch (kind) {
    case ImportedKind::Choice:
        return "choice";
    case ImportedKind::Single:
        return "single";
    case ImportedKind::Typed:
        return "typed";
    }
    return "choice";
}

// Texts as the test folder will hold them: what Windows-1252 lacks is "?",
// and so is a control character other than tab and line ends: the field
// scrambler finds no shift for codes that low, so a text holding one could
// not be compiled.
class Storable {
public:
    Storable(ImportedBank& bank) : m_bank(bank) { }

    std::string operator()(const ImportedQuestion& q, const std::string& text)
    {
        bool lossless = true;
        std::string stored = base::cp1252ToUtf8(base::utf8ToCp1252(text, &lossless));
        bool control = false;
        for (char& c : stored) {
            if (static_cast<unsigned char>(c) < 32 && c != '\t' && c != '\n' && c != '\r') {
                c = '?';
                control = true;
            }
        }
        if (control && m_controlNoted != &q) {
            m_bank.notes.push_back({ q.name, q.line, "control characters became \"?\"" });
            m_controlNoted = &q;
        }
        if (!lossless && m_noted != &q) {
            m_bank.notes.push_back({ q.name, q.line, "characters without a Windows-1252 code became \"?\"" });
            m_noted = &q;
        }
        return stored;
    }

private:
    ImportedBank& m_bank;
    const ImportedQuestion* m_noted { nullptr };
    const ImportedQuestion* m_controlNoted { nullptr };
};

}

std::string BankSourceWriter::write(ImportedBank& bank, const std::string& testName)
{
    YamlWriter w;
    Storable storable(bank);
    ImportedQuestion none;
    w.comment(fmt::format("Imported by kvpack import: {} question{}.", bank.questions.size(),
                          bank.questions.size() == 1 ? "" : "s"));
    w.open(0, "header");
    w.field(2, "test_name", storable(none, testName));
    // Partial credit on a question with several correct choices can be
    // earned only when the student may mark fewer than all of them.
    bool partial = false;
    for (const ImportedQuestion& q : bank.questions)
        partial = partial || (q.kind == ImportedKind::Choice && q.partialCredit > 0);
    if (partial)
        w.rawField(2, "exact_choice_count", "false");
    w.open(0, "questions");
    int number = 0;
    for (const ImportedQuestion& q : bank.questions) {
        ++number;
        std::string name = storable(q, q.name);
        for (char& c : name)
            if (c == '\n' || c == '\r')
                c = ' ';
        w.comment(name);
        w.itemField(2, "id", q.id.empty() ? std::to_string(number) : storable(q, q.id));
        w.field(4, "type", typeName(q.kind));
        if (!q.category.empty())
            w.field(4, "category", storable(q, q.category));
        if (q.weight >= 0)
            w.rawField(4, "weight", std::to_string(q.weight));
        if (q.partialCredit > 0)
            w.rawField(4, "partial_credit", std::to_string(q.partialCredit));
        if (q.shuffle)
            w.rawField(4, "shuffle", "true");
        if (!q.exhibit.empty())
            w.field(4, "exhibit", storable(q, q.exhibit));
        w.field(4, "text", storable(q, q.text));
        if (q.kind == ImportedKind::Typed) {
            std::string key;
            for (const std::string& line : q.keyLines)
                key += (key.empty() ? "" : "\n") + line;
            if (!q.hiddenKeyLines.empty()) {
                key += "\n#HIDDEN";
                for (const std::string& line : q.hiddenKeyLines)
                    key += "\n" + line;
            }
            w.field(4, "answer", storable(q, key));
        } else {
            w.open(4, "choices");
            for (const ImportedChoice& c : q.choices) {
                if (!c.correct) {
                    w.item(6, storable(q, c.text));
                    continue;
                }
                w.itemField(6, "text", storable(q, c.text));
                w.rawField(8, "correct", "true");
            }
        }
        if (!q.explanation.empty())
            w.field(4, "explanation", storable(q, q.explanation));
    }
    return w.text();
}

}
