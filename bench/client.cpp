// The test client on a 5,000-question bank, in-process under the headless
// backend, through the same start-up chain as kvc's main (Application,
// Session, ClientStartup, frmMain):
//   BM_StartToFirstQuestion  from the start of the program's start-up (the
//       test header read, the script loaded, the 5,000 questions prepared
//       and shuffled, the set swapped in, the main window loaded with every
//       question's point value) to the moment the main window waits for the
//       student with question 1 shown.
//   BM_NextToNextQuestion    the student has answered the question shown and
//       presses Next: recording, checking, scoring, reading and laying out
//       the next question, until the window waits again with it shown.
// Every client run starts from the test folder at rest (a fresh copy of a
// pristine folder); the copy is not timed (manual timing). Feedback windows
// are off, so Next shows the next question without a window in between.
// Run: bench_client (times in ms and us per iteration).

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
#include <string>
#include <vector>

using namespace kv;
using data::HeaderField;
using data::QuestionField;
using Ticks = std::chrono::steady_clock;

namespace {

constexpr int kQuestions = 5000;
constexpr int kCategories = 10;
constexpr const char* kTestName = "Network Fundamentals";

const char* const kWords[] = { "which", "layer", "of", "the", "model", "handles", "routing", "between", "networks",
    "a", "technician", "must", "replace", "failed", "disk", "in", "raid", "array", "without", "downtime", "what",
    "is", "first", "step", "select", "two", "answers", "that", "describe", "purpose", "subnet", "mask", "switch",
    "port", "address", "gateway", "frame", "packet", "protocol", "server", "client", "cable", "wireless", "channel" };

double seconds(Ticks::duration d) { return std::chrono::duration<double>(d).count(); }

// A pristine test folder of kQuestions questions, generated once, and the
// folder each client run works in.
struct Folders {
    base::Random random;
    base::Clock clock;
    data::Scrambler scrambler { random, clock };
    std::filesystem::path root;
    std::filesystem::path pristine;
    std::string run;  // with a trailing separator, as the command line names it

    Folders()
    {
        random.setFixedSeed(2026);
        clock.setManual({ 2026, 1, 2, 9, 30, 15 });
        char pattern[] = "/tmp/kvbench-client-XXXXXX";
        root = ::mkdtemp(pattern);
        pristine = root / "pristine";
        run = (root / "run").string() + "/";
        std::filesystem::create_directories(pristine);
        writeHeader();
        writeBank();
        writeScript();
    }
    ~Folders() { std::filesystem::remove_all(root); }

    // Puts the run folder back at rest: a byte-for-byte copy of the pristine one.
    void restore() const
    {
        std::filesystem::remove_all(run);
        std::filesystem::copy(pristine, run);
    }

    std::string file(const char* name) const { return (pristine / name).string(); }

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

    static void check(const base::Status& status, const std::string& value)
    {
        if (!status) {
            std::cerr << "bench_client: a field does not take \"" << value << "\": " << status.message() << "\n";
            std::abort();
        }
    }
    void set(data::TestHeader& h, HeaderField f, const std::string& v) { check(h.setText(f, v, scrambler), v); }
    void set(data::QuestionRecord& r, QuestionField f, const std::string& v, int index = 1)
    {
        check(r.setText(f, v, scrambler, index), v);
    }

    void writeHeader()
    {
        data::TestHeader header = *data::TestHeader::withDefaults(scrambler, clock);
        set(header, HeaderField::CompileType, "STANDARD");
        set(header, HeaderField::AskQuestionCount, "0");
        set(header, HeaderField::TestName, kTestName);
        set(header, HeaderField::AppTitle, "Network Academy");
        set(header, HeaderField::PassingScore, "70");
        set(header, HeaderField::ShuffleQuestions, "1");
        set(header, HeaderField::ExactChoiceCount, "0");
        set(header, HeaderField::FeedbackCorrect, "0");
        set(header, HeaderField::FeedbackIncorrect, "0");
        set(header, HeaderField::HelpText, "Answer each question, then press Next.");
        if (!base::writeFileAtomic(file(data::kHeaderFileName), header.bytes()))
            std::abort();
    }

    // Choice questions of several choices (one in five with a single answer),
    // one in ten typed-answer; texts of 300 to 1,000 characters.
    void writeBank()
    {
        std::vector<data::QuestionRecord> bank(kQuestions);
        for (int n = 1; n <= kQuestions; ++n) {
            data::QuestionRecord& r = bank[static_cast<std::size_t>(n - 1)];
            bool typed = n % 10 == 0;
            int choices = typed ? 1 : 2 + n % 5;
            set(r, QuestionField::QuestionId, fmt::format("NF{:05}", n));
            set(r, QuestionField::QuestionType, typed ? "3" : n % 5 == 0 ? "2" : "1");
            set(r, QuestionField::ShuffleChoices, n % 3 ? "1" : "0");
            set(r, QuestionField::Weight, std::to_string(1 + n % 9));
            set(r, QuestionField::Exhibit, "NONE");
            set(r, QuestionField::AnsweredCorrectly, "0");
            set(r, QuestionField::Category, fmt::format("Category {}", n % kCategories));
            set(r, QuestionField::PartialCredit, n % 4 ? "0" : "1");
            for (int k = 1; k <= data::kChoiceCount; ++k) {
                std::string text = k > choices ? "" : typed ? "subnet mask" : words(40 + n % 60);
                set(r, QuestionField::Choices, text, k);
                set(r, QuestionField::ChoiceCorrect, k == 1 + n % choices ? "1" : "0", k);
            }
            set(r, QuestionField::QuestionText, words(300 + n % 700) + "?");
            set(r, QuestionField::Explanation, words(200 + n % 300) + ".");
        }
        if (!data::QuestionFile(file(data::kWorkingFileName)).writeAll(bank))
            std::abort();
    }

    void writeScript()
    {
        if (!base::writeFileAtomic(file(data::kScriptFileName), data::ScriptFile::encodeTagged("", kTestName)))
            std::abort();
    }
};

Folders& folders()
{
    static Folders instance;
    return instance;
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

std::string counterOf(int n) { return std::to_string(n) + " of " + std::to_string(kQuestions); }

void BM_StartToFirstQuestion(benchmark::State& state)
{
    Folders& f = folders();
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
            else if (s.questionNumber != 1 || window->lblQCounter.caption() != counterOf(1))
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
    state.counters["questions"] = kQuestions;
}
BENCHMARK(BM_StartToFirstQuestion)->UseManualTime()->Unit(benchmark::kMillisecond);

// Answers the question shown: the typed key, or the first choice checked.
void answer(session::frmMain& window, session::Session& s)
{
    if (s.question.isTypedAnswer(s.scrambler()))
        window.txtAnswer.setText("subnet mask");
    else
        (void)window.chkAnswer[0]->setValue(1);
}

void BM_NextToNextQuestion(benchmark::State& state)
{
    Folders& f = folders();
    bool done = false;
    std::string problem;
    int depth = 0;
    // Each client run serves Next presses until its last question is shown;
    // then a new run starts from a folder at rest.
    while (!done) {
        f.restore();
        bool waited = false;
        runClient(f.run, [&](session::Session& s) {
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
            if (s.questionNumber != n + 1 || window->lblQCounter.caption() != counterOf(n + 1)) {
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
BENCHMARK(BM_NextToNextQuestion)->UseManualTime()->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
