// The session journal that lets an interrupted test be continued, written
// once per Next on a test of 1,000 questions (and of 100,000, where the
// journal, rewritten whole, grows with the answers given):
//   BM_JournalWritePerNext  the journal of a session half way through (half
//       the answers given, marks, typed answers, the script's slots) written over
//       its older slot in the test folder as after every Next: the two answer
//       lines the step changed encoded again, the journal put together around
//       the kept lines, sealed and written through the slots the session
//       keeps open.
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
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Each Next moves on: the question left and the question shown are encoded again.
        const int left = journal.questionNumber;
        journal.questionNumber = left % questions + 1;
        ++journal.sequence;
        for (int n : { left, journal.questionNumber })
            lines[static_cast<std::size_t>(n - 1)] =
                data::SessionJournal::answerLine(static_cast<std::size_t>(n), journal.answers[static_cast<std::size_t>(n - 1)]);
        const std::string encoded = data::SessionJournal::assemble(journal, lines);
        bytes = encoded.size();
        base::Status written = slots.write(encoded, journal.sequence);
        if (!written) {
            state.SkipWithError(written.message().c_str());
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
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
