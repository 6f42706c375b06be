// Reading a large question bank: the plain bytes of the file, every record
// read whole, and every record read with every scrambled field decoded.
// Run: bench_records (reports MB/s of the question file).

#include "base/Clock.h"
#include "base/File.h"
#include "base/Random.h"
#include "data/QuestionFile.h"
#include "data/QuestionRecord.h"
#include "data/Scrambler.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <stdlib.h>

using namespace kv;
using namespace kv::data;

namespace {

constexpr int kQuestions = 10000;

const char* const kWords[] = { "the", "network", "administrator", "configures", "a", "router", "with", "static",
    "routes", "which", "protocol", "should", "be", "used", "to", "ensure", "redundancy", "between", "two", "sites",
    "of", "company", "and", "what", "is", "maximum", "number", "hops", "allowed", "in", "this", "topology", "when",
    "users", "report", "slow", "access", "server", "database", "backup", "policy", "requires", "encryption", "key",
    "rotation", "every", "ninety", "days", "for", "compliance", "reasons", "select", "best", "answer", "below" };

struct Generator {
    base::Random random;
    base::Clock clock;
    Scrambler scrambler { random, clock };

    Generator()
    {
        random.setFixedSeed(2026);
        clock.setManual({ 2026, 1, 2, 9, 30, 15 });
    }

    std::string sentence(std::size_t length)
    {
        std::string out;
        while (out.size() < length) {
            if (!out.empty())
                out += out.size() % 90 < 8 ? ". " : " ";
            out += kWords[random.between(0, static_cast<int>(std::size(kWords)) - 1)];
        }
        out.resize(length);
        return out;
    }

    std::string lines(int count, std::size_t width)
    {
        std::string out;
        for (int i = 0; i < count; ++i)
            out += (i ? "\r\n" : "") + sentence(width);
        return out;
    }

    QuestionRecord question(int n)
    {
        QuestionRecord q;
        std::string reserved(QuestionRecord::kSize, ' ');
        (void)q.setBytes(reserved);
        auto set = [&](QuestionField f, const std::string& value, int index = 1) {
            if (!q.setText(f, value, scrambler, index).ok())
                std::fprintf(stderr, "cannot store a value of question %d\n", n);
        };
        set(QuestionField::QuestionId, "NETPLUS-" + std::to_string(100000 + n));
        set(QuestionField::QuestionType, n % 10 == 0 ? "3" : "1");
        int choices = random.between(4, 8);
        for (int c = 1; c <= kChoiceCount; ++c) {
            set(QuestionField::ChoiceCorrect, c == 1 || (c == 3 && n % 4 == 0) ? "1" : "0", c);
            if (c <= choices)
                set(QuestionField::Choices, sentence(static_cast<std::size_t>(random.between(20, 380))), c);
        }
        set(QuestionField::ShuffleChoices, "1");
        set(QuestionField::Weight, std::to_string(random.between(0, 9)));
        set(QuestionField::Exhibit, n % 7 == 0 ? "exhibits\\diagram" + std::to_string(n) + ".gif" : "exhibits\\NONE");
        set(QuestionField::AnsweredCorrectly, n % 3 == 0 ? "1" : "0");
        set(QuestionField::Category, "Objective " + std::to_string(n % 12) + ": " + sentence(40));
        set(QuestionField::PartialCredit, std::to_string(n % 7));
        set(QuestionField::QuestionText, sentence(static_cast<std::size_t>(random.between(200, 2400))));
        set(QuestionField::Explanation, sentence(static_cast<std::size_t>(random.between(100, 1000))));
        set(QuestionField::QuestionScript, n % 5 == 0 ? lines(6, 60) : "");
        return q;
    }
};

// A folder of this run's own under the temporary folder (runs of other
// checkouts may be going on at once), removed when the program ends.
struct RunFolder {
    std::string path;
    RunFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kv-bench-records-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path = pattern;
        else
            std::fprintf(stderr, "cannot make a folder like %s\n", pattern.c_str());
    }
    ~RunFolder()
    {
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }
};

const std::string& bankPath()
{
    static const RunFolder folder;
    static const std::string path = [] {
        std::string file = folder.path + "/kvqd.dat";
        Generator generator;
        std::vector<QuestionRecord> bank;
        bank.reserve(kQuestions);
        for (int n = 1; n <= kQuestions; ++n)
            bank.push_back(generator.question(n));
        if (!QuestionFile(file).writeAll(bank).ok())
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
        return file;
    }();
    return path;
}

std::int64_t bankBytes()
{
    return static_cast<std::int64_t>(kQuestions) * static_cast<std::int64_t>(QuestionRecord::kSize);
}

// The bytes of the file and nothing more: what any reader pays.
void PlainRead(benchmark::State& state)
{
    const std::string& path = bankPath();
    for (auto _ : state) {
        auto bytes = base::readFileRange(path, 0, static_cast<std::size_t>(bankBytes()));
        benchmark::DoNotOptimize(bytes->data());
    }
    state.SetBytesProcessed(state.iterations() * bankBytes());
}

void ReadRecords(benchmark::State& state)
{
    QuestionFile file(bankPath());
    for (auto _ : state) {
        auto records = file.readAll();
        benchmark::DoNotOptimize(records->data());
    }
    state.SetBytesProcessed(state.iterations() * bankBytes());
}

void ReadAndUnscrambleEveryField(benchmark::State& state)
{
    QuestionFile file(bankPath());
    base::Random random;
    base::Clock clock;
    Scrambler scrambler(random, clock);
    std::size_t decoded = 0;
    for (auto _ : state) {
        auto records = file.readAll();
        for (const QuestionRecord& record : *records) {
            for (const RecordField& field : QuestionRecord::fieldTable()) {
                if (field.kind != FieldKind::Scrambled)
                    continue;
                for (int i = 1; i <= field.count; ++i)
                    decoded += record.FieldRecord::text(field, scrambler, i).size();
            }
        }
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(state.iterations() * bankBytes());
    state.counters["plain chars per record"] =
        static_cast<double>(decoded) / static_cast<double>(state.iterations()) / kQuestions;
}

}

BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndUnscrambleEveryField)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
