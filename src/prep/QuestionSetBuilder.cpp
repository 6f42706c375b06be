#include "prep/QuestionSetBuilder.h"

#include "data/Scrambler.h"
#include "prep/ChoiceArrangement.h"
#include "prep/PrepProgress.h"
#include "prep/PrepRandom.h"
#include "prep/QuestionFacts.h"
#include "prep/RuleFilter.h"
#include "prep/RuleLine.h"

#include <algorithm>
#include <fmt/format.h>
#include <system_error>
#include <thread>

namespace kv::prep {

using data::QuestionField;
using data::QuestionRecord;

namespace {

PrepProgress g_silent;

}

QuestionSetBuilder::QuestionSetBuilder(const data::Scrambler& scrambler, PrepRandom& random, PrepVariant variant)
    : m_scrambler(scrambler)
    , m_random(random)
    , m_variant(variant)
{
}

namespace {

// A bank held in memory.
class HeldBank : public QuestionLookup {
public:
    explicit HeldBank(const std::vector<QuestionRecord>& bank) : m_bank(bank) { }
    const QuestionRecord& record(std::size_t index) override { return m_bank[index]; }

private:
    const std::vector<QuestionRecord>& m_bank;
};

}

std::vector<QuestionRecord> QuestionSetBuilder::build(std::vector<QuestionRecord> bank, std::string_view rulesText)
{
    HeldBank held(bank);
    std::vector<std::size_t> taken = select(bank.size(), held, rulesText);
    m_facts = {};
    std::vector<QuestionRecord> set;
    set.reserve(taken.size());
    for (std::size_t index : taken)
        set.push_back(std::move(bank[index]));
    return set;
}

std::vector<std::size_t> QuestionSetBuilder::select(std::size_t count, QuestionLookup& bank, std::string_view rulesText)
{
    PrepProgress& progress = m_progress ? *m_progress : g_silent;
    m_notes.clear();
    progress.showMessage("Formatting Questions ...");
    progress.setProgressRange(1, 100);

    std::vector<QuestionFacts>& facts = m_facts;
    facts.clear();
    facts.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        facts.emplace_back(bank, i, m_scrambler, m_resolver);

    std::vector<std::size_t> pool(count);
    for (std::size_t i = 0; i < pool.size(); ++i)
        pool[i] = i;
    std::vector<std::size_t> taken;

    RuleFilter filter(m_variant);
    std::vector<std::string> lines = splitRuleLines(rulesText);
    takeFirstFacts(bank, lines);
    for (std::size_t j = 0; j < lines.size(); ++j) {
        progress.showMessage(fmt::format("Making Test:  {}% done", j * 100 / lines.size()));
        RuleLine line = RuleLine::parse(lines[j]);
        if (!line.problem.empty())
            m_notes.push_back(fmt::format("Rules line {}: {}", j + 1, line.problem));
        if (line.kind != RuleKind::Use) {
            filter.apply(line);
            continue;
        }

        std::vector<std::size_t> others;    // not matching, in pool order
        std::vector<std::size_t> matching;  // in pool order
        others.reserve(pool.size());
        // A line that takes every question it matches: each match is in the
        // set, so its choices' shape is taken now, while it is at hand.
        const bool takesAll = line.useAll || line.count >= static_cast<int>(pool.size());
        progress.setProgressRange(1, static_cast<int>(pool.size()) + 1);
        for (std::size_t i = 0; i < pool.size(); ++i) {
            if (i % 25 == 0)
                progress.setProgressValue(static_cast<int>(i) + 1);
            QuestionFacts& question = facts[pool[i]];
            const bool matched = filter.matches(question);
            if (matched && takesAll)
                (void)question.choiceShape();
            (matched ? matching : others).push_back(pool[i]);
        }

        const int m = static_cast<int>(matching.size());
        const int a = line.useAll || line.count > m ? m : line.count;
        progress.setProgressRange(1, a + 2);
        // `a` of the m positions, each set of `a` equally likely: a partial
        // shuffle draws each pick from the positions not yet taken, one draw
        // a pick. Taking them all leaves nothing to choose.
        std::vector<bool> drawn(static_cast<std::size_t>(m) + 1, a == m);
        if (a < m) {
            std::vector<int> positions(static_cast<std::size_t>(m));
            for (int p = 0; p < m; ++p)
                positions[static_cast<std::size_t>(p)] = p + 1;
            for (int picked = 0; picked < a; ++picked) {
                std::size_t at = static_cast<std::size_t>(picked + m_random.pick(m - picked) - 1);
                std::swap(positions[static_cast<std::size_t>(picked)], positions[at]);
                drawn[static_cast<std::size_t>(positions[static_cast<std::size_t>(picked)])] = true;
                progress.setProgressValue(picked + 1);
            }
        } else if (a > 0) {
            progress.setProgressValue(a);
        }
        for (int position = 1; position <= m; ++position)
            (drawn[static_cast<std::size_t>(position)] ? taken : others).push_back(matching[static_cast<std::size_t>(position - 1)]);
        pool = std::move(others);
    }

    return taken;
}

void QuestionSetBuilder::takeFirstFacts(QuestionLookup& bank, const std::vector<std::string>& lines)
{
    // The first "USE" line asks every question of the bank for its weight,
    // and for its choices' shape when it takes every match. A large bank
    // read from its file gives them on a few threads, each reading its own
    // part through a lookup of its own, before the lines are applied; a
    // question a thread could not read is left to the lines (whose read of it
    // then fails as it would have).
    constexpr std::size_t kLeast = 2048;       // fewer questions are read faster than threads start
    constexpr std::size_t kMostThreads = 4;
    const std::size_t count = m_facts.size();
    const std::size_t cores = std::thread::hardware_concurrency();
    if (count < kLeast || cores < 2)
        return;
    bool shapes = false;
    for (const std::string& text : lines) {
        RuleLine line = RuleLine::parse(text);
        if (line.kind == RuleKind::Use) {
            shapes = line.useAll || line.count >= static_cast<int>(count);
            break;
        }
    }
    const std::size_t parts = std::min(kMostThreads, cores);
    auto takePart = [this, count, parts, shapes](std::size_t part, QuestionLookup& lookup) {
        const std::size_t first = count * part / parts;
        const std::size_t last = count * (part + 1) / parts;
        for (std::size_t i = first; i < last; ++i) {
            const QuestionRecord& record = lookup.record(i);
            if (lookup.found())
                m_facts[i].takeFrom(record, shapes);
        }
    };
    std::vector<std::unique_ptr<QuestionLookup>> lookups;
    for (std::size_t part = 0; part < parts; ++part) {
        std::unique_ptr<QuestionLookup> lookup = bank.another();
        if (!lookup)
            return;  // a bank in memory, or one that cannot be opened again: the lines read it
        lookups.push_back(std::move(lookup));
    }
    std::vector<std::thread> threads;
    std::size_t part = 1;
    try {
        for (; part < parts; ++part)
            threads.emplace_back(takePart, part, std::ref(*lookups[part]));
    } catch (const std::system_error&) {
        // Fewer threads: the parts without one are left to the lines.
    }
    takePart(0, *lookups[0]);
    for (std::thread& thread : threads)
        thread.join();
}

base::Status QuestionSetBuilder::shuffleChoices(std::vector<QuestionRecord>& set)
{
    PrepProgress& progress = m_progress ? *m_progress : g_silent;
    progress.showMessage("Shuffling Answers");
    progress.setProgressRange(1, static_cast<int>(set.size()) + 2);
    const int arrangements = ChoiceArrangement::arrangementCount(m_variant);
    for (std::size_t i = 0; i < set.size(); ++i) {
        QuestionRecord& record = set[i];
        progress.setProgressValue(static_cast<int>(i) + 1);
        if (record.text(QuestionField::QuestionType, m_scrambler) != "1"
            || record.text(QuestionField::ShuffleChoices, m_scrambler) != "1")
            continue;
        int t = m_random.pick(arrangements);
        ChoiceArrangement::arrange(record, ChoiceArrangement::tableRow(m_variant, t));
        if (base::Status s = ChoiceArrangement::closeGaps(record, m_scrambler); !s)
            return s;
    }
    return {};
}

base::Result<std::vector<std::optional<ChoiceLayout>>> QuestionSetBuilder::planChoices(
    const std::vector<std::size_t>& taken, QuestionLookup& bank)
{
    PrepProgress& progress = m_progress ? *m_progress : g_silent;
    progress.showMessage("Shuffling Answers");
    progress.setProgressRange(1, static_cast<int>(taken.size()) + 2);
    const int arrangements = ChoiceArrangement::arrangementCount(m_variant);
    std::vector<std::optional<ChoiceLayout>> layouts(taken.size());
    // The facts select kept; a question whose shape they lack is read again.
    std::vector<QuestionFacts> facts = std::move(m_facts);
    m_facts = {};
    for (std::size_t i = 0; i < taken.size(); ++i) {
        progress.setProgressValue(static_cast<int>(i) + 1);
        const std::size_t index = taken[i];
        std::optional<QuestionFacts> read;
        QuestionFacts& question = index < facts.size() ? facts[index] : read.emplace(bank, index, m_scrambler, m_resolver);
        const ChoiceShape& shape = question.choiceShape();
        if (!shape.arranged)
            continue;
        int t = m_random.pick(arrangements);
        base::Result<ChoiceLayout> layout =
            ChoiceArrangement::plan(shape, ChoiceArrangement::tableRow(m_variant, t), m_scrambler);
        if (!layout)
            return layout.error();
        layouts[i] = std::move(*layout);
    }
    return layouts;
}

void QuestionSetBuilder::shuffleQuestions(std::vector<QuestionRecord>& set)
{
    shuffleOrder(set);
}

void QuestionSetBuilder::shuffleQuestions(std::vector<std::size_t>& positions)
{
    shuffleOrder(positions);
}

template<typename T>
void QuestionSetBuilder::shuffleOrder(std::vector<T>& set)
{
    PrepProgress& progress = m_progress ? *m_progress : g_silent;
    progress.showMessage("Shuffling Questions");
    const int n = static_cast<int>(set.size());
    progress.setProgressRange(1, n + 2);
    for (int i = 1; i <= n; ++i) {
        int j = m_random.pick(n);
        if (i != j)
            std::swap(set[static_cast<std::size_t>(i - 1)], set[static_cast<std::size_t>(j - 1)]);
        progress.setProgressValue(i);
    }
}

}
