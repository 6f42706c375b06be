#pragma once

// What the rule filters look at in one question of the pool, unscrambled on
// first use and kept, so that a question passed over by many "USE" lines is
// decoded once.

#include "prep/ChoiceArrangement.h"
#include "prep/TextResolver.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace kv::data {
class QuestionRecord;
class Scrambler;
}

namespace kv::prep {

// Finds question `index` (from 0) of a bank when its facts need it: a bank
// held in memory, or one read again from its file record by record.
class QuestionLookup {
public:
    virtual ~QuestionLookup() = default;
    virtual const data::QuestionRecord& record(std::size_t index) = 0;
    // Whether the last record() found its question (a read of it may have failed).
    virtual bool found() const { return true; }
    // A lookup of its own over the same bank, for another thread to read
    // questions with; none where there is nothing to read (a bank in memory).
    virtual std::unique_ptr<QuestionLookup> another() { return nullptr; }
};

class QuestionFacts {
public:
    QuestionFacts(const data::QuestionRecord& record, const data::Scrambler& scrambler, const TextResolver& resolver);
    // Facts of question `index` of `lookup`'s bank, its record looked up on first use of each fact.
    QuestionFacts(QuestionLookup& lookup, std::size_t index, const data::Scrambler& scrambler, const TextResolver& resolver);

    const std::string& category();
    double weight();
    // The texts the filters search, in lower case (they are searched without
    // regard to case, so each is folded once, not at every search):
    // the resolved question text, a line end, "qid" and the last six characters of the identifier;
    const std::string& questionSearchText();
    // the eight choice texts in order, each followed by a blank;
    const std::string& answerSearchText();
    // the question's script.
    const std::string& scriptSearchText();
    bool answeredCorrectly();
    // Whether the question's choices are arranged, and which are empty.
    const ChoiceShape& choiceShape();
    // Takes the weight, and the choices' shape when `shape`, from `record`
    // (the question read by another lookup), as the first use of each would.
    void takeFrom(const data::QuestionRecord& record, bool shape);

private:
    const data::QuestionRecord& record() const { return m_record ? *m_record : m_lookup->record(m_index); }

    const data::QuestionRecord* m_record { nullptr };
    QuestionLookup* m_lookup { nullptr };
    std::size_t m_index { 0 };
    const data::Scrambler* m_scrambler;
    const TextResolver* m_resolver;
    std::optional<std::string> m_category;
    std::optional<double> m_weight;
    std::optional<std::string> m_questionText;
    std::optional<std::string> m_answerText;
    std::optional<std::string> m_script;
    std::optional<bool> m_answeredCorrectly;
    std::optional<ChoiceShape> m_choiceShape;
};

}
