// Laying out a 20 KB HTML label document with Qt's font metrics, from
// scratch (the label's layout and a paint of its first screen, with metrics
// that have measured nothing yet), beside the floor: Qt's
// own QTextDocument::setHtml and layout of the same document at the same
// width. Run: bench_html_layout (QT_QPA_PLATFORM=offscreen without a display).

#include "render/HtmlDocument.h"
#include "render/HtmlLayout.h"
#include "render/HtmlMeasuringSurface.h"
#include "ui/DisplayList.h"
#include "ui/RecordingSurface.h"
#include "ui/qt/FontMapper.h"
#include "ui/qt/QtTextMetrics.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 400;

// Paragraphs, lists, a table, bold and coloured runs and links, about 20 KB.
const std::string& document()
{
    static const std::string html = [] {
        // Words of two to four syllables drawn from a fixed sequence: a text
        // of some thousand different words, as a real question's is varied.
        const char* syllables[] = { "ro", "ut", "er", "pa", "ck", "et", "sw", "it", "ch", "ad", "dr", "ess", "ne",
            "two", "rk", "ga", "te", "way", "fra", "me", "ho", "st", "ser", "ver", "cli", "ent", "ma", "sk", "sub",
            "port", "la", "yer", "pro", "to", "col", "ca", "ble", "ti", "on" };
        std::uint32_t seed = 2026;
        auto draw = [&](std::uint32_t n) {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) % n;
        };
        auto sentence = [&](int length) {
            std::string s;
            for (int i = 0; i < length; ++i) {
                int parts = 2 + static_cast<int>(draw(3));
                for (int k = 0; k < parts; ++k)
                    s += syllables[draw(static_cast<std::uint32_t>(std::size(syllables)))];
                s += ' ';
            }
            return s;
        };
        std::string out = "<body bgcolor=\"#ffffff\"><font face=\"Arial\" size=\"2\">";
        int paragraph = 0;
        while (out.size() < 20000) {
            ++paragraph;
            out += "<p>" + sentence(30) + "<b>" + sentence(4) + "</b>" + sentence(20)
                + "<font color=\"#800000\">" + sentence(6) + "</font> <a href=\"#p\">" + sentence(2) + "</a>"
                + sentence(15) + "</p>";
            if (paragraph % 4 == 0)
                out += "<ul><li>" + sentence(8) + "</li><li>" + sentence(10) + "</li><li>" + sentence(6)
                    + "</li></ul>";
            if (paragraph % 7 == 0)
                out += "<table border=\"1\"><tr><td>" + sentence(5) + "</td><td>" + sentence(7) + "</td></tr><tr><td>"
                    + sentence(3) + "</td><td>" + sentence(6) + "</td></tr></table>";
        }
        out += "</font></body>";
        return out;
    }();
    return html;
}

void BM_HtmlLabelLayout(benchmark::State& state)
{
    for (auto _ : state) {
        // Fresh metrics each time: nothing measured in an earlier run helps.
        // As the label does, the layout pass measures on a surface that keeps
        // nothing, and the paint pass records what it draws.
        kv::ui::qt::QtTextMetrics metrics;
        kv::render::HtmlDocument doc;
        doc.parse(document());
        kv::render::HtmlMeasuringSurface measuring(metrics);
        kv::render::HtmlLayout(doc, measuring, kWidth, kHeight).layOut();
        kv::ui::DisplayList list;
        kv::ui::RecordingSurface surface(metrics, list);
        kv::render::HtmlLayout layout(doc, surface, kWidth, kHeight);
        layout.paint(0);
        benchmark::DoNotOptimize(list.items().size());
    }
    state.counters["bytes"] = static_cast<double>(document().size());
}
BENCHMARK(BM_HtmlLabelLayout)->Unit(benchmark::kMillisecond);

void BM_QTextDocumentLayout(benchmark::State& state)
{
    const QString html = QString::fromUtf8(document().data(), static_cast<qsizetype>(document().size()));
    for (auto _ : state) {
        QTextDocument doc;
        doc.setTextWidth(kWidth);
        doc.setHtml(html);
        benchmark::DoNotOptimize(doc.documentLayout()->documentSize());
    }
}
BENCHMARK(BM_QTextDocumentLayout)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    kv::ui::qt::FontMapper::installSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
