#pragma once

// Prepares a test folder's question set before a session: decides the rules
// text (the script's, the test's GenerationRules, or one made from its
// SelectionFilter and question count, asking the student for the count when
// the test says so), builds the set from the bank "kvqd.dat", shuffles it and
// leaves it in "ToUse.dat" of the folder. "RS.tmp" and "Working.dat" are not
// left behind. `finish` then moves the set in place of the bank.

#include "base/Result.h"
#include "data/SessionJournal.h"
#include "prep/PrepVariant.h"
#include "prep/TextResolver.h"

#include <string>
#include <vector>

namespace kv::base {
class Clock;
class Random;
}

namespace kv::data {
class Scrambler;
class TestHeader;
}

namespace kv::prep {

class PrepProgress;
class QuestionCountChooser;

// The bank is the folder's working question file and the set its generated file (data/TestFolder.h).
inline constexpr const char* kRulesFileName = "RS.tmp";
inline constexpr const char* kPoolFileName = "Working.dat";

enum class RulesSource {
    Script,           // the script's rules text
    GenerationRules,  // the test's own rules
    SelectionFilter,  // made from the selection filter and question count
    None,             // a selection filter that names nothing known: no rules, an empty set
};

struct PrepRequest {
    std::string testFolder {};
    // The script's rules text; when not empty it replaces everything else (client only).
    std::string scriptRules {};
    // The script's question shuffle mode: "on" or "off" (any case) overrides ShuffleQuestions.
    std::string questionShuffleMode {};
};

struct PrepOutcome {
    std::string setPath;  // the folder's "ToUse.dat"
    int bankSize { 0 };
    int questionCount { 0 };  // questions in the set
    RulesSource source { RulesSource::None };
    std::string rulesText;
    bool questionsShuffled { false };
    // Things worth telling the test's author: ignored rule lines, an unknown filter.
    std::vector<std::string> notes;
    // What the set's file gives when read again, taken as it was written so
    // the session need not read it: its journal identity and each question's
    // Weight, in order.
    data::WorkingSetId setId;
    std::vector<std::string> weights;
};

class TestPreparation {
public:
    TestPreparation(base::Random& random, const base::Clock& clock, const data::Scrambler& scrambler,
                    PrepVariant variant = PrepVariant::Client);

    void setProgress(PrepProgress* progress) { m_progress = progress; }
    // The question-count window; without one the count is never asked.
    void setCountChooser(QuestionCountChooser* chooser) { m_chooser = chooser; }
    // How question texts are resolved for "MATCH QUESTION"; by default as the
    // test folder shows them.
    void setTextResolver(TextResolver resolver) { m_resolver = std::move(resolver); }

    // `header` is the test's header as read just before. Fails when the bank
    // cannot be read, when the folder is still in session (OrigQ.dat holds the
    // bank: the test folder's recovery puts it back first), or when the set
    // cannot be written (a read-only folder).
    base::Result<PrepOutcome> prepare(const PrepRequest& request, const data::TestHeader& header);

    // Swaps the prepared set in place of the bank ("Finalizing Test Prep ...",
    // the progress bar from 1 to 4), through the test folder's finishing step.
    base::Status finish(const std::string& testFolder);

private:
    base::Random& m_random;
    const base::Clock& m_clock;
    const data::Scrambler& m_scrambler;
    PrepVariant m_variant;
    PrepProgress* m_progress { nullptr };
    QuestionCountChooser* m_chooser { nullptr };
    TextResolver m_resolver;
};

}
