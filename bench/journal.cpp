// The session journal that lets an interrupted test be continued, written
// once per Next on a test of 1,000 questions (and of 100,000, where the
// journal, rewritten whole, grows with the answers given):
//   BM_JournalWritePerNext  the journal of a session half way through (half
//       the answers given, marks, typed answers, the script's slots) written over
//       its older slot in the test folder as after every Next: the two answer
//       lines the step changed and the script's values (a move counter
//       changes one) in a step record added to the slot written last, and
//       the whole journal over the other slot each time the steps have grown
//       as long as it (bytes: written per Next, on average).
//   BM_JournalWholeEncoding every line encoded afresh (the first write of a
//       session, and of a continued one), without the file.
// Compare with bench_client's BM_NextToNextQuestion/1000, which includes one
// journal write per Next (goal: the write under 10% of the Next).
// Run: bench_journal (times in us per iteration).

#include "data/JournalSlots.h"
#include "data/SessionJournal.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace kv;

namespace {

data::SessionJournal halfWayJournal(int questions)
{
    data::SessionJournal journal;
    journal.clientVersion = "1.0.0";
    journal.workingSet = { std::uint64_t(questions) * 9188, 0x1234567890abcdefull };
    journal.questionNumber = questions / 2 + 1;
    journal.elapsedSeconds = 1800;
    journal.answers.resize(static_cast<std::size_t>(questions));
    for (int i = 0; i < questions / 2; ++i) {
        data::AnswerState& a = journal.answers[static_cast<std::size_t>(i)];
        a.submitCount = 1;
        a.choiceSelected[static_cast<std::size_t>(i % 4)] = true;
        a.marked = i % 7 == 0;
        a.answerTime = "10:15:42";
        a.result = i % 3 == 0 ? data::AnswerResult::Wrong : data::AnswerResult::Correct;
        a.pointValue = 0.1f;
        if (i % 10 == 0)
            a.typedAnswer = "subnet mask";
    }
    for (int k = 1; k <= 20; ++k) {
        journal.values.emplace_back("script.n." + std::to_string(k), std::to_string(k * 3));
        journal.values.emplace_back("script.s." + std::to_string(k), "a text of the script " + std::to_string(k));
    }
    return journal;
}

void BM_JournalWritePerNext(benchmark::State& state)
{
    const int questions = static_cast<int>(state.range(0));
    char pattern[] = "/tmp/kvbench-journal-XXXXXX";
    std::string folderPath = std::string(::mkdtemp(pattern)) + "/";
    data::JournalSlots slots;
    slots.open(folderPath);
    data::SessionJournal journal = halfWayJournal(questions);
    std::vector<std::string> lines(journal.answers.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = data::SessionJournal::answerLine(i + 1, journal.answers[i]);
    std::size_t written = 0;  // bytes written, over all steps
    std::int64_t steps = 0;
    for (auto _ : state) {
        // Each Next moves on: the question left and the question shown are
        // encoded again, and the script's move counter changes a value.
        const int left = journal.questionNumber;
        journal.questionNumber = left % questions + 1;
        ++journal.sequence;
        journal.values[0].second = std::to_string(journal.sequence);
        data::SessionJournal::Step step;
        step.sequence = journal.sequence;
        step.questionNumber = journal.questionNumber;
        step.elapsedSeconds = journal.elapsedSeconds;
        step.values = &journal.values;
        for (int n : { left, journal.questionNumber }) {
            const std::size_t at = static_cast<std::size_t>(n - 1);
            lines[at] = data::SessionJournal::answerLine(static_cast<std::size_t>(n), journal.answers[at]);
            step.answers.emplace_back(static_cast<std::size_t>(n), journal.answers[at]);
        }
        // As the session does: the step added to the slot written last, the
        // whole journal over the other slot once the steps outgrew it.
        const std::string record = data::SessionJournal::stepRecord(step, slots.lastSeal());
        base::Status done;
        if (slots.canAppend(record.size())) {
            done = slots.append(record);
            written += record.size();
        } else {
            const std::string encoded = data::SessionJournal::assemble(journal, lines);
            done = slots.write(encoded, journal.sequence);
            written += encoded.size();
        }
        ++steps;
        if (!done) {
            state.SkipWithError(done.message().c_str());
            break;
        }
    }
    state.counters["bytes"] = steps ? static_cast<double>(written) / static_cast<double>(steps) : 0.0;
    slots.close();
    std::filesystem::remove_all(folderPath);
}
BENCHMARK(BM_JournalWritePerNext)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_JournalWholeEncoding(benchmark::State& state)
{
    data::SessionJournal journal = halfWayJournal(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(journal.toBytes());
}
BENCHMARK(BM_JournalWholeEncoding)->Arg(1000)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
