#pragma once

// Builds a session's question set from a bank by a rules text, then puts the
// choices of shuffle-enabled questions in a random arrangement and shuffles
// the question order. Works on records in memory; what it gives back is what
// the file-by-file method leaves in "ToUse.dat":
//
// - the pool starts as the bank in file order; each "USE" passes over the pool,
//   takes its picks (in pool order) into the set, and leaves as the new pool
//   first the questions that did not match, then the matching ones not picked;
// - the picks are `a` distinct positions among the m matching questions, each
//   set of `a` equally likely: each pick is drawn from the positions not yet
//   taken (one draw a pick; taking all m draws nothing).
//
// The same steps run on a bank read from its file record by record (select,
// planChoices, shuffleQuestions of the positions), so a large bank is never
// held whole; they draw exactly as the steps on records in memory do. What
// planChoices needs of a question (its choices' shape) is taken by select
// while the question is at hand, when its "USE" line takes every question it
// matches; planChoices reads only the other questions of the set again.

#include "base/Result.h"
#include "data/QuestionRecord.h"
#include "prep/ChoiceArrangement.h"
#include "prep/PrepVariant.h"
#include "prep/QuestionFacts.h"
#include "prep/TextResolver.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::data {
class Scrambler;
}

namespace kv::prep {

class PrepProgress;
class PrepRandom;

class QuestionSetBuilder {
public:
    QuestionSetBuilder(const data::Scrambler& scrambler, PrepRandom& random, PrepVariant variant = PrepVariant::Client);

    void setProgress(PrepProgress* progress) { m_progress = progress; }
    // Resolves question texts for "MATCH QUESTION"; without one the stored text is searched.
    void setTextResolver(TextResolver resolver) { m_resolver = std::move(resolver); }

    // Applies the rules text to the bank and returns the taken questions.
    std::vector<data::QuestionRecord> build(std::vector<data::QuestionRecord> bank, std::string_view rulesText);
    // The same for a bank of `count` questions found through `bank`: the taken
    // questions as indices (from 0) into the bank, in set order. What it found
    // out about the questions is kept for planChoices on the same bank.
    std::vector<std::size_t> select(std::size_t count, QuestionLookup& bank, std::string_view rulesText);
    // Choice arrangement of every question of type "1" whose ShuffleChoices is "1".
    base::Status shuffleChoices(std::vector<data::QuestionRecord>& set);
    // The same for the set `taken` of `bank`: for each question of the set,
    // the layout its choices get, or none when they stay as they are.
    base::Result<std::vector<std::optional<ChoiceLayout>>> planChoices(const std::vector<std::size_t>& taken,
                                                                        QuestionLookup& bank);
    // For i from 1 to n: exchange the questions at i and 1 + int(n * draw).
    void shuffleQuestions(std::vector<data::QuestionRecord>& set);
    void shuffleQuestions(std::vector<std::size_t>& positions);

    // Why lines that looked like statements were ignored, in the order met.
    const std::vector<std::string>& notes() const { return m_notes; }

private:
    template<typename T>
    void shuffleOrder(std::vector<T>& items);
    void takeFirstFacts(QuestionLookup& bank, const std::vector<std::string>& lines);

    const data::Scrambler& m_scrambler;
    PrepRandom& m_random;
    PrepVariant m_variant;
    PrepProgress* m_progress { nullptr };
    TextResolver m_resolver;
    std::vector<std::string> m_notes;
    // The facts of the bank of the last select, until planChoices has used them.
    std::vector<QuestionFacts> m_facts;
};

}
