// The word wrap of a long question text, against its floor: measuring the
// whole text once. Both grow with the text's length; the wrap stays a small
// multiple of the floor at every size (it measured the rest of the text for
// every line, which grew with the square of the length).
#include "render/TextBlock.h"
#include "ui/Font.h"
#include "ui/headless/HeadlessMetrics.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string questionText(std::size_t bytes)
{
    const std::string words[] = { "alpha ", "beta ", "gamma ", "delta ", "epsilon ", "zeta " };
    std::string text;
    text.reserve(bytes + 8);
    for (std::size_t i = 0; text.size() < bytes; ++i)
        text += words[(i * 7 + i / 3) % 6];
    return text;
}

void WrapLongText(benchmark::State& state)
{
    const std::string text = questionText(static_cast<std::size_t>(state.range(0)));
    kv::ui::headless::HeadlessMetrics metrics;
    const kv::ui::Font font { "Arial", 10 };
    const auto measure = [&](std::string_view part) { return metrics.textWidth(font, part); };
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::render::WrapTextBlock(text, 8500, measure));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void MeasureWholeText(benchmark::State& state)
{
    const std::string text = questionText(static_cast<std::size_t>(state.range(0)));
    kv::ui::headless::HeadlessMetrics metrics;
    const kv::ui::Font font { "Arial", 10 };
    for (auto _ : state)
        benchmark::DoNotOptimize(metrics.textWidth(font, text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

}

BENCHMARK(WrapLongText)->Arg(1 << 20)->Arg(2 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(MeasureWholeText)->Arg(1 << 20)->Arg(2 << 20)->Arg(4 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
