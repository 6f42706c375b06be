// Preparing a session from a large question bank: 20 rules over 10,000
// questions (filters on category, weight, question and answer text, choice
// and question shuffling, the set written to ToUse.dat), and "USE ALL" of
// the same bank, next to a plain copy of the bank file in the same run.
// Run: bench_prepare (reports MB/s of the bank file).

#include "base/Clock.h"
#include "base/File.h"
#include "base/Path.h"
#include "base/Random.h"
#include "data/QuestionFile.h"
#include "data/QuestionRecord.h"
#include "data/Scrambler.h"
#include "data/TestFolder.h"
#include "data/TestHeader.h"
#include "prep/TestPreparation.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <string>
#include <vector>

using namespace kv;
using data::HeaderField;
using data::QuestionField;

namespace {

constexpr int kQuestions = 10000;
constexpr int kCategories = 12;

const char* const kWords[] = { "which", "layer", "of", "the", "model", "handles", "routing", "between", "networks",
    "a", "technician", "must", "replace", "failed", "disk", "in", "raid", "array", "without", "downtime", "what",
    "is", "first", "step", "select", "two", "answers", "that", "describe", "purpose", "subnet", "mask", "volcano",
    "river", "capital", "city", "treaty", "signed", "year", "element", "atomic", "number", "reaction", "cell" };

struct Bench {
    base::Random random;
    base::Clock clock;
    data::Scrambler scrambler { random, clock };
    std::string folder;
    data::TestHeader header;
    data::TestHeader useAllHeader;

    Bench()
    {
        random.setFixedSeed(2026);
        clock.setManual({ 2026, 1, 2, 9, 30, 15 });
        char pattern[] = "/tmp/kvbench-prepare-XXXXXX";
        folder = std::string(::mkdtemp(pattern)) + "/";
        writeBank();
        header = *data::TestHeader::withDefaults(scrambler, clock);
        (void)header.setText(HeaderField::UseRules, "1", scrambler);
        (void)header.setText(HeaderField::GenerationRules, rules(), scrambler);
        useAllHeader = *data::TestHeader::withDefaults(scrambler, clock);
        (void)useAllHeader.setText(HeaderField::UseRules, "1", scrambler);
        (void)useAllHeader.setText(HeaderField::GenerationRules, "RULE\r\nuse all\r\n", scrambler);
    }
    ~Bench() { std::filesystem::remove_all(folder); }

    std::string words(std::size_t length)
    {
        std::string out;
        while (out.size() < length) {
            if (!out.empty())
                out += ' ';
            out += kWords[random.between(0, static_cast<int>(std::size(kWords)) - 1)];
        }
        out.resize(length);
        return out;
    }

    void set(data::QuestionRecord& r, QuestionField f, const std::string& v, int index = 1)
    {
        if (!r.setText(f, v, scrambler, index))
            std::abort();
    }

    void writeBank()
    {
        std::vector<data::QuestionRecord> bank(kQuestions);
        for (int n = 1; n <= kQuestions; ++n) {
            data::QuestionRecord& r = bank[static_cast<std::size_t>(n - 1)];
            int choices = 2 + n % 5;
            set(r, QuestionField::QuestionId, fmt::format("Q{:08}", n));
            set(r, QuestionField::QuestionType, n % 10 == 0 ? "3" : "1");
            set(r, QuestionField::ShuffleChoices, n % 3 ? "1" : "0");
            set(r, QuestionField::Weight, std::to_string(n % 10));
            set(r, QuestionField::Exhibit, "NONE");
            set(r, QuestionField::AnsweredCorrectly, n % 4 ? "0" : "1");
            set(r, QuestionField::Category, fmt::format("Category {}", n % kCategories));
            set(r, QuestionField::PartialCredit, "0");
            for (int k = 1; k <= data::kChoiceCount; ++k) {
                set(r, QuestionField::Choices, k <= choices ? words(40 + n % 60) : "", k);
                set(r, QuestionField::ChoiceCorrect, k == 1 + n % choices ? "1" : "0", k);
            }
            set(r, QuestionField::QuestionText, words(300 + n % 700) + "?");
            set(r, QuestionField::Explanation, words(200 + n % 300));
            set(r, QuestionField::QuestionScript, n % 7 ? "" : "onload\r\nmsgbox \"tag:lab\"\r\nend");
        }
        if (!data::QuestionFile(base::joinPath(folder, data::kWorkingFileName)).writeAll(bank))
            std::abort();
    }

    // Twenty rules as an author writes them.
    static std::string rules()
    {
        std::string text;
        for (int c = 0; c < kCategories; ++c)
            text += fmt::format("RULE\r\nMatch Category \"Category {}\"\r\nmatch weight range 1-8\r\nuse 25\r\n", c);
        for (const char* word : { "volcano", "treaty", "subnet", "raid" })
            text += fmt::format("RULE\r\nmatch question >{}<\r\nuse 10\r\n", word);
        for (const char* word : { "reaction cell", "capital city" })
            text += fmt::format("RULE\r\nmatch answer >{}<\r\nuse 10\r\n", word);
        text += "RULE\r\nmatch scripttag >tag:lab<\r\nuse 15\r\n";
        text += "RULE\r\nmatch weight 9\r\nuse 40\r\n";
        return text;
    }
};

Bench& bench()
{
    static Bench instance;
    return instance;
}

void prepareWith(benchmark::State& state, const data::TestHeader& header)
{
    Bench& b = bench();
    std::uint64_t bankBytes = *base::fileSize(base::joinPath(b.folder, data::kWorkingFileName));
    int questions = 0;
    for (auto _ : state) {
        prep::TestPreparation preparation(b.random, b.clock, b.scrambler);
        auto outcome = preparation.prepare({ .testFolder = b.folder }, header);
        if (!outcome)
            state.SkipWithError(outcome.message().c_str());
        else
            questions = outcome->questionCount;
    }
    state.counters["questions"] = questions;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bankBytes));
}
void BM_PrepareWithRules(benchmark::State& state) { prepareWith(state, bench().header); }
BENCHMARK(BM_PrepareWithRules)->Unit(benchmark::kMillisecond);

// Every question of the bank taken ("USE ALL"), choices and questions shuffled.
void BM_PrepareUseAll(benchmark::State& state) { prepareWith(state, bench().useAllHeader); }
BENCHMARK(BM_PrepareUseAll)->Unit(benchmark::kMillisecond);

void BM_CopyBankFile(benchmark::State& state)
{
    Bench& b = bench();
    std::string bank = base::joinPath(b.folder, data::kWorkingFileName);
    std::string copy = base::joinPath(b.folder, "copy.dat");
    std::uint64_t bankBytes = *base::fileSize(bank);
    for (auto _ : state) {
        if (!base::copyFile(bank, copy))
            state.SkipWithError("copy failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bankBytes));
}
BENCHMARK(BM_CopyBankFile)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
