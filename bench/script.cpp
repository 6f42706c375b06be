// One script event whose handler runs 10,000 statements: assignments,
// string functions and conditions mixed as test scripts write them, beside
// a handler of the same count of plain numeric assignments.
// Run: bench_script (reports the time of one event).

#include "script/ScriptHost.h"
#include "script/ScriptInterpreter.h"
#include "script/TestScriptTable.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace kv::script;

namespace {

constexpr int kStatements = 10000;

// A host with nothing outside: every statement stays inside the interpreter.
class QuietHost : public ScriptHost {
};

// "onview" of `count` statements: groups of ten lines, each group an
// assignment, a string assignment, two string functions, a condition with
// its two inner lines and closing line, and a numeric step.
std::vector<std::string> mixedHandler(int count)
{
    std::vector<std::string> lines { "onview" };
    int written = 0;
    for (int i = 0; written < count; ++i) {
        const std::string n = std::to_string(i % 97);
        const std::vector<std::string> group {
            "%V1% = %V1% + " + n,
            "%S1% = Question " + n + " of $TOTALQ",
            "%S2% = str.replace(%S1%, Question, Item)",
            "%S3% = str.substring(%S2%, 2, 5)",
            "%V2% = str.len(%S1%)",
            "if %V1% > %V2%",
            "%V3% = %V3% + 1",
            "%S4% = str.touppercase(%S3%)",
            "end if",
            "%V4% = %V4% * 1",
        };
        for (const std::string& line : group)
            if (written++ < count)
                lines.push_back(line);
    }
    lines.push_back("end onview");
    return lines;
}

std::vector<std::string> plainHandler(int count)
{
    std::vector<std::string> lines { "onview" };
    for (int i = 0; i < count; ++i)
        lines.push_back("%V" + std::to_string(1 + i % 9) + "% = " + std::to_string(i % 97));
    lines.push_back("end onview");
    return lines;
}

void runEvent(benchmark::State& state, std::vector<std::string> lines)
{
    const TestScriptTable table(std::move(lines));
    QuietHost host;
    ScriptInterpreter engine(table, host);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.RunEventBlocks("onview"));
    state.SetItemsProcessed(state.iterations() * kStatements);
}

}

// The script table holds at most 2000 lines; the handler calls a sub of a
// thousand statements ten times, as a loop over questions would.
static constexpr int kRounds = 10;

static std::vector<std::string> inRounds(std::vector<std::string> body)
{
    std::vector<std::string> lines { "onview" };
    for (int round = 0; round < kRounds; ++round)
        lines.push_back("call rounds");
    lines.push_back("end onview");
    lines.push_back("sub rounds");
    lines.insert(lines.end(), body.begin() + 1, body.end() - 1);
    lines.push_back("end rounds");
    return lines;
}

static void MixedStatementsInOneEvent(benchmark::State& state)
{
    runEvent(state, inRounds(mixedHandler(kStatements / kRounds)));
}
BENCHMARK(MixedStatementsInOneEvent)->Unit(benchmark::kMillisecond);

static void PlainAssignmentsInOneEvent(benchmark::State& state)
{
    runEvent(state, inRounds(plainHandler(kStatements / kRounds)));
}
BENCHMARK(PlainAssignmentsInOneEvent)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
