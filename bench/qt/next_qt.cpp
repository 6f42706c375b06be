// Next under the Qt backend, in process: the client on a 1,000-question test
// folder, the student answers and presses Next, until the next question is
// shown and painted (the pending events processed). Beside it the floor:
// stock Qt widgets (a label for the question, one radio button a choice)
// showing the next record of the same bank, read and decoded, and painted.
// Run: bench_next_qt (QT_QPA_PLATFORM=offscreen without a display); the
// test folder comes from KV_BENCH_FOLDERS/1000 when set.

#include "../BenchFolder.h"
#include "base/Clock.h"
#include "base/Cp1252.h"
#include "base/Random.h"
#include "data/QuestionFile.h"
#include "data/QuestionRecord.h"
#include "data/Scrambler.h"
#include "data/TestFolder.h"
#include "session/ClientCommandLine.h"
#include "session/ClientStartup.h"
#include "session/Session.h"
#include "session/frmMain.h"
#include "ui/BackendFactory.h"
#include "ui/Desktop.h"
#include "ui/headless/Application.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace kv;
using Ticks = std::chrono::steady_clock;

namespace {

constexpr int kQuestions = 1000;
constexpr int kNexts = 400;

double seconds(Ticks::duration d) { return std::chrono::duration<double>(d).count(); }

// A folder this run made for itself goes when the run ends.
struct MadeFolder {
    std::filesystem::path root;
    ~MadeFolder()
    {
        std::error_code ec;
        if (!root.empty())
            std::filesystem::remove_all(root, ec);
    }
};

std::filesystem::path& pristine()
{
    static MadeFolder made;
    static std::filesystem::path path = [] {
        const char* shared = std::getenv("KV_BENCH_FOLDERS");
        std::filesystem::path given = shared ? std::filesystem::path(shared) / std::to_string(kQuestions) : "";
        if (shared && std::filesystem::exists(given / data::kWorkingFileName))
            return given;
        char pattern[] = "/tmp/kvbench-nextqt-XXXXXX";
        made.root = ::mkdtemp(pattern);
        std::filesystem::path folder = made.root / "pristine";
        std::filesystem::create_directories(folder);
        bench::BenchFolder().write(folder.string(), kQuestions);
        return folder;
    }();
    return path;
}

// Serves the main window while it waits: answers, presses Next and times it
// until the next question is shown and its events are processed. Every Next
// of the run is pressed from the first call, one right after the other, as
// the floor shows its records: the backend asks its waiter again only at its
// polling interval (15 ms), and a Next timed after such a pause starts on
// caches the pause has let go cold, which the floor's records, shown back to
// back, never meet.
class NextPresser : public ui::InputWaiter {
public:
    NextPresser(benchmark::State& state, ui::Backend& backend) : m_state(state), m_backend(backend) { }
    void attach(session::Session& s) { m_session = &s; }
    bool failed() const { return !m_problem.empty(); }
    const std::string& problem() const { return m_problem; }

    void programWaits() override
    {
        session::Session& s = *m_session;
        while (true) {
            auto* window = dynamic_cast<session::frmMain*>(s.desktop().topModal());
            if (!window) {
                m_problem = "the program waits in a window other than the main window";
                s.endProgram(0);
                return;
            }
            if (!m_state.KeepRunning() || s.questionNumber >= s.questionTotal) {
                s.endProgram(0);
                return;
            }
            const int n = s.questionNumber;
            if (s.question.isTypedAnswer(s.scrambler()))
                window->txtAnswer.setText("subnet mask");
            else
                (void)window->chkAnswer[0]->setValue(1);
            const Ticks::time_point pressed = Ticks::now();
            window->pressNext();
            m_backend.processEvents();
            const Ticks::time_point shown = Ticks::now();
            if (s.questionNumber != n + 1) {
                m_problem = "Next did not show the next question";
                s.endProgram(0);
                return;
            }
            m_state.SetIterationTime(seconds(shown - pressed));
        }
    }

private:
    benchmark::State& m_state;
    ui::Backend& m_backend;
    session::Session* m_session { nullptr };
    std::string m_problem;
};

void BM_NextUnderQt(benchmark::State& state)
{
    // A run folder of its own: benchmarks of other checkouts may run at the same time.
    std::string pattern = (std::filesystem::temp_directory_path() / "kvbench-nextqt-run-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no run folder");
        return;
    }
    const std::filesystem::path run = pattern;
    std::filesystem::copy(pristine(), run);
    std::vector<std::string> args { "kvc", "--platform", "qt", "--seed", "2026", run.string() + "/" };
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(args.size());

    ui::Application app(argc, argv.data(), &ui::qt::createQtBackend);
    if (!app.ok()) {
        state.SkipWithError("the Qt backend did not start");
        return;
    }
    NextPresser presser(state, app.backend());
    base::Random random;
    base::Clock clock;
    app.exec([&] {
        app.configure(random, clock);
        session::Session session(app.desktop(), random, clock);
        presser.attach(session);
        app.backend().setInputWaiter(&presser);
        session::ClientStartup startup(session, [](session::Session& s) {
            session::frmMain window(s);
            window.showModal();
        });
        int status = startup.run(session::ClientCommandLine::join(app.arguments()));
        app.backend().setInputWaiter(nullptr);
        return status;
    });
    if (presser.failed())
        state.SkipWithError(presser.problem().c_str());
    std::filesystem::remove_all(run);
}
BENCHMARK(BM_NextUnderQt)->UseManualTime()->Iterations(kNexts)->Unit(benchmark::kMicrosecond);

// Stock Qt widgets showing the next record: read, decoded, set and painted.
void BM_StockWidgetsShowNextRecord(benchmark::State& state)
{
    int argc = 1;
    char name[] = "bench";
    char* argv[] = { name, nullptr };
    QApplication app(argc, argv);
    QWidget window;
    QVBoxLayout layout(&window);
    QLabel question;
    question.setWordWrap(true);
    layout.addWidget(&question);
    std::vector<QRadioButton*> choices;
    for (int k = 0; k < data::kChoiceCount; ++k) {
        choices.push_back(new QRadioButton(&window));
        layout.addWidget(choices.back());
    }
    window.resize(800, 600);
    window.show();
    QApplication::processEvents();

    data::QuestionFile bank((pristine() / data::kWorkingFileName).string());
    base::Random random;
    base::Clock clock;
    data::Scrambler scrambler(random, clock);
    int n = 0;
    for (auto _ : state) {
        const Ticks::time_point start = Ticks::now();
        n = n % kQuestions + 1;
        base::Result<data::QuestionRecord> record = bank.read(n);
        if (!record) {
            state.SkipWithError(record.message().c_str());
            break;
        }
        question.setText(QString::fromStdString(
            base::cp1252ToUtf8(record->text(data::QuestionField::QuestionText, scrambler))));
        for (int k = 0; k < data::kChoiceCount; ++k) {
            std::string text = record->text(data::QuestionField::Choices, scrambler, k + 1);
            choices[static_cast<std::size_t>(k)]->setText(QString::fromStdString(base::cp1252ToUtf8(text)));
            choices[static_cast<std::size_t>(k)]->setVisible(!text.empty());
        }
        QApplication::processEvents();
        state.SetIterationTime(seconds(Ticks::now() - start));
    }
}
BENCHMARK(BM_StockWidgetsShowNextRecord)->UseManualTime()->Iterations(kNexts)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
