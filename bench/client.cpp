// The test client on banks of 1,000 to 100,000 questions, in-process under
// the headless backend, through the same start-up chain as kvc's main (Application,
// Session, ClientStartup, frmMain):
//   BM_StartToFirstQuestion  from the start of the program's start-up (the
//       test header read, the script loaded, the questions prepared
//       and shuffled, the set swapped in, the main window loaded with every
//       question's point value) to the moment the main window waits for the
//       student with question 1 shown.
//   BM_NextToNextQuestion    the student has answered the question shown and
//       presses Next: recording, checking, scoring, reading and laying out
//       the next question, until the window waits again with it shown.
// Every client run starts from the test folder at rest (a fresh copy of a
// pristine folder); the copy is not timed (manual timing). Feedback windows
// are off, so Next shows the next question without a window in between.
// A run pauses, untimed, as a student reading a question does, before its
// first Next and after any Next that added or removed a file in the test
// folder (the first one creates the answers' journal): names in a folder
// changed a moment ago are looked up afresh each time (FolderNames), a state
// no student's Next meets, as a student presses Next seconds apart. Without
// the pauses, the 1,000-question runs, which start again every 1,000 Nexts,
// would time most of their Nexts in that state. The pauses are spent with the
// processor busy (see pauseBusy), as the floor's reads back to back keep it.
//   BM_ReadAndDecodeOneRecord  the floor Next is measured against: one record
//       of the bank read and every field decoded.
// Next at 1,000 and at 100,000 questions shows whether its cost grows with
// the bank (it should not).
// Run: bench_client (times in ms and us per iteration).

#include "BenchFolder.h"
#include "base/Clock.h"
#include "base/File.h"
#include "base/Random.h"
#include "data/QuestionFile.h"
#include "data/QuestionRecord.h"
#include "data/Scrambler.h"
#include "data/ScriptFile.h"
#include "data/TestFolder.h"
#include "data/TestHeader.h"
#include "session/ClientCommandLine.h"
#include "session/ClientStartup.h"
#include "session/Session.h"
#include "session/frmMain.h"
#include "ui/Desktop.h"
#include "ui/headless/Application.h"
#include "ui/headless/HeadlessBackend.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace kv;
using data::HeaderField;
using data::QuestionField;
using Ticks = std::chrono::steady_clock;

namespace {

double seconds(Ticks::duration d) { return std::chrono::duration<double>(d).count(); }

// A pristine test folder per size, and the folder each client run works in.
// The pristine folders come from KV_BENCH_FOLDERS/<size> when that variable
// names a folder of them (as ./dev bench makes), else they are generated here.
struct Folders {
    std::filesystem::path root;
    std::filesystem::path pristine;
    std::string run;  // with a trailing separator, as the command line names it

    explicit Folders(int questions)
    {
        char pattern[] = "/tmp/kvbench-client-XXXXXX";
        root = ::mkdtemp(pattern);
        run = (root / "run").string() + "/";
        const char* shared = std::getenv("KV_BENCH_FOLDERS");
        std::filesystem::path made = shared ? std::filesystem::path(shared) / std::to_string(questions) : "";
        if (shared && std::filesystem::exists(made / data::kWorkingFileName)) {
            pristine = made;
        } else {
            pristine = root / "pristine";
            std::filesystem::create_directories(pristine);
            bench::BenchFolder().write(pristine.string(), questions);
        }
    }
    ~Folders() { std::filesystem::remove_all(root); }

    // Puts the run folder back at rest: a byte-for-byte copy of the pristine one.
    void restore() const
    {
        std::filesystem::remove_all(run);
        std::filesystem::copy(pristine, run);
    }
};

Folders& folders(int questions)
{
    static std::map<int, std::unique_ptr<Folders>> made;
    auto& slot = made[questions];
    if (!slot)
        slot = std::make_unique<Folders>(questions);
    return *slot;
}

// Runs kvc's start-up on `folder` the way its main does, under the headless
// backend; `onWait` is called whenever the program waits for the student
// and ends the run with Session::endProgram. Gives the exit status.
int runClient(const std::string& folder, const std::function<void(session::Session&)>& onWait)
{
    std::vector<std::string> args { "kvc", "--platform", "headless", "--seed", "2026", folder };
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(args.size());

    ui::Application app(argc, argv.data());
    if (!app.ok())
        return 2;
    auto& backend = static_cast<ui::headless::HeadlessBackend&>(app.backend());
    base::Random random;
    base::Clock clock;
    return app.exec([&] {
        app.configure(random, clock);
        session::Session session(app.desktop(), random, clock);
        backend.setWaitHandler([&] { onWait(session); });
        session::ClientStartup startup(session, [](session::Session& s) {
            session::frmMain window(s);
            window.showModal();
        });
        return startup.run(session::ClientCommandLine::join(app.arguments()));
    });
}

// The main window when it is the window waiting for the student, else null.
session::frmMain* mainWindowWaiting(session::Session& s)
{
    return dynamic_cast<session::frmMain*>(s.desktop().topModal());
}

std::string counterOf(int n, int total) { return std::to_string(n) + " of " + std::to_string(total); }

void BM_StartToFirstQuestion(benchmark::State& state)
{
    const int questions = static_cast<int>(state.range(0));
    Folders& f = folders(questions);
    for (auto _ : state) {
        f.restore();
        Ticks::time_point shown {};
        std::string problem = "the program ended without waiting for the student";
        const Ticks::time_point start = Ticks::now();
        runClient(f.run, [&](session::Session& s) {
            shown = Ticks::now();
            session::frmMain* window = mainWindowWaiting(s);
            if (!window)
                problem = "the program waits in a window other than the main window";
            else if (s.questionNumber != 1 || window->lblQCounter.caption() != counterOf(1, questions))
                problem = "the main window waits without question 1 shown";
            else
                problem.clear();
            s.endProgram(0);
        });
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            break;
        }
        state.SetIterationTime(seconds(shown - start));
    }
    state.counters["questions"] = questions;
}
BENCHMARK(BM_StartToFirstQuestion)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Answers the question shown: the typed key, or the first choice checked.
void answer(session::frmMain& window, session::Session& s)
{
    if (s.question.isTypedAnswer(s.scrambler()))
        window.txtAnswer.setText("subnet mask");
    else
        (void)window.chkAnswer[0]->setValue(1);
}

// How long a run pauses on a question; longer than the short while after a
// change in which a folder's names are not kept.
constexpr std::chrono::milliseconds kQuestionRead { 250 };

// Lets `span` pass on the clock with the processor kept busy. A thread that
// sleeps gives the processor back, which then runs slower (and with its
// caches taken by others) for a while after it wakes: the Nexts timed after a
// sleep would pay a slowdown that the floor, measured back to back, never
// meets. At 1,000 questions, where a run starts again every 1,000 Nexts and
// pauses each time, that slowdown lasted through most of the run.
void pauseBusy(std::chrono::milliseconds span)
{
    const Ticks::time_point until = Ticks::now() + span;
    while (Ticks::now() < until) { }
}

// The modification time of `folder`, which moves when an entry is added,
// removed or renamed in it.
timespec folderModified(const std::string& folder)
{
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0)
        return {};
    return status.st_mtim;
}

void BM_NextToNextQuestion(benchmark::State& state)
{
    const int questions = static_cast<int>(state.range(0));
    Folders& f = folders(questions);
    bool done = false;
    std::string problem;
    int depth = 0;
    // Each client run serves Next presses until its last question is shown;
    // then a new run starts from a folder at rest.
    while (!done) {
        f.restore();
        bool waited = false;
        timespec folderTime {};
        runClient(f.run, [&](session::Session& s) {
            const timespec changed = folderModified(f.run);
            if (!waited || changed.tv_sec != folderTime.tv_sec || changed.tv_nsec != folderTime.tv_nsec) {
                pauseBusy(kQuestionRead);
                folderTime = changed;
            }
            waited = true;
            session::frmMain* window = mainWindowWaiting(s);
            if (depth > 0 || !window) {
                problem = "Next opened a window before the next question";
                done = true;
                s.endProgram(0);
                return;
            }
            const int n = s.questionNumber;
            if (n >= s.questionTotal) {
                s.endProgram(0);  // Next on the last question ends the test
                return;
            }
            answer(*window, s);
            if (!state.KeepRunning()) {
                done = true;
                s.endProgram(0);
                return;
            }
            ++depth;
            const Ticks::time_point pressed = Ticks::now();
            window->pressNext();
            const Ticks::time_point shown = Ticks::now();
            --depth;
            if (s.ending())
                return;
            if (s.questionNumber != n + 1 || window->lblQCounter.caption() != counterOf(n + 1, questions)) {
                problem = "Next did not show the next question";
                done = true;
                s.endProgram(0);
                return;
            }
            state.SetIterationTime(seconds(shown - pressed));
        });
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            // KeepRunning must see the error before the benchmark returns.
            while (state.KeepRunning()) { }
            return;
        }
        if (!waited && !done) {
            state.SkipWithError("the program ended without showing a question");
            while (state.KeepRunning()) { }
            return;
        }
    }
}
BENCHMARK(BM_NextToNextQuestion)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The floor of Next: reading one record of the bank and decoding every field.
void BM_ReadAndDecodeOneRecord(benchmark::State& state)
{
    const int questions = static_cast<int>(state.range(0));
    Folders& f = folders(questions);
    data::QuestionFile bank((f.pristine / data::kWorkingFileName).string());
    base::Random random;
    base::Clock clock;
    data::Scrambler scrambler(random, clock);
    int n = 0;
    std::size_t decoded = 0;
    for (auto _ : state) {
        n = n % questions + 1;
        base::Result<data::QuestionRecord> record = bank.read(n);
        if (!record) {
            state.SkipWithError(record.message().c_str());
            break;
        }
        for (const data::RecordField& field : data::QuestionRecord::fieldTable()) {
            if (field.kind != data::FieldKind::Scrambled)
                continue;
            for (int i = 1; i <= field.count; ++i)
                decoded += record->FieldRecord::text(field, scrambler, i).size();
        }
        benchmark::DoNotOptimize(decoded);
    }
}
BENCHMARK(BM_ReadAndDecodeOneRecord)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
