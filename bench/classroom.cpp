// A classroom under load: N network clients (kvc, headless, each under its
// own drive script) take one network test on one shared student.dat while
// the administrator adds students and ends some tests with kvadmin, and a
// probe times single locked record updates all along. Afterwards every
// record of student.dat is checked.
//
//   bench_classroom --bin BUILD-DIR [--clients N] [--work DIR] [--keep]
//
// Prints the wall time of the classroom, the p50 and p99 of one locked
// update, and the lost or damaged records (a line "classroom: ..." each, and
// one JSON line for the benchmark table). Exit status 1 when a record is
// lost or damaged or a client failed.

#include "base/Clock.h"
#include "base/Random.h"
#include "data/Scrambler.h"
#include "data/StudentFile.h"
#include "data/StudentRecord.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace kv;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Every tenth student's test is ended by the administrator while it runs.
// Those clients run on the Qt backend (offscreen), where the drive step
// "advance" waits in real time: they stay on question 1 long enough for the
// administrator to see them logged on and end their tests.
constexpr int kEndedEvery = 10;
constexpr int kDwellSeconds = 3;

struct Options {
    fs::path bin;
    int clients { 20 };
    fs::path work;
    bool keep { false };
};

std::string studentName(int i) { return "s" + std::to_string(1000 + i); }
std::string passwordOf(const std::string& name) { return "pw-" + name; }
bool isEnded(int i) { return i % kEndedEvery == kEndedEvery - 1; }

pid_t spawn(const std::vector<std::string>& args, const fs::path& directory, const fs::path& output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (!directory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int waitFor(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int run(const std::vector<std::string>& args, const fs::path& log)
{
    pid_t pid = spawn(args, {}, log);
    return pid < 0 ? -1 : waitFor(pid);
}

// The drive script of student i: log on, answer the three sums (two right,
// one wrong) and finish; an ended student waits on question 1 until the
// administrator has ended its test, then sees the notice and goes.
std::string driveScript(int i)
{
    const std::string name = studentName(i);
    std::string s = "expect login\n"
                    "set login.txtName.Text \"" + name + "\"\n"
                    "set login.txtPassword.Text \"" + passwordOf(name) + "\"\n"
                    "click login.cmdLogin\n"
                    "expect test\n";
    if (isEnded(i)) {
        s += "set test.chkAnswer[1].Value \"1\"\n"
             "advance " + std::to_string(kDwellSeconds) + "\n"
             "click test.cmdNext\n"
             "expect msgbox\n"
             "assert msgbox.lblTitle.Caption == \"Test Ended\"\n"
             "click msgbox.cmdOK\n";
        return s;
    }
    s += "set test.chkAnswer[1].Value \"1\"\nclick test.cmdNext\nexpect test\n"
         "set test.chkAnswer[2].Value \"1\"\nclick test.cmdNext\nexpect test\n"
         "set test.chkAnswer[1].Value \"1\"\nclick test.cmdNext\n";
    return s;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    std::size_t at = static_cast<std::size_t>(p * double(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

bool parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--bin")
            o.bin = next();
        else if (a == "--clients")
            o.clients = std::atoi(next().c_str());
        else if (a == "--work")
            o.work = next();
        else if (a == "--keep")
            o.keep = true;
        else
            return false;
    }
    return !o.bin.empty() && o.clients > 0;
}

}

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: bench_classroom --bin BUILD-DIR [--clients N] [--work DIR] [--keep]\n");
        return 2;
    }
    const fs::path bin = fs::absolute(options.bin);
    const std::string kvc = (bin / "apps/kvc/kvc").string();
    const std::string kvpack = (bin / "apps/kvpack/kvpack").string();
    const std::string kvadmin = (bin / "apps/kvadmin/kvadmin").string();
    fs::path work = options.work;
    if (work.empty()) {
        std::string pattern = (fs::temp_directory_path() / "kvclassroom-XXXXXX").string();
        work = ::mkdtemp(pattern.data());
    }
    fs::remove_all(work / "test");
    fs::create_directories(work / "logs");
    const fs::path folder = work / "test";
    const std::string folderArg = folder.string() + "/";
    const fs::path logs = work / "logs";

    if (run({ kvpack, "build", std::string(KV_SOURCE_DIR) + "/tests/kvc/fixtures/network/test.yaml", folder.string() },
            logs / "kvpack.log") != 0) {
        std::fprintf(stderr, "classroom: kvpack build failed, see %s\n", (logs / "kvpack.log").c_str());
        return 1;
    }
    const int n = options.clients;
    const int lateCount = std::max(1, n / kEndedEvery);
    for (int i = 0; i < n; ++i) {
        const std::string name = studentName(i);
        if (run({ kvadmin, folderArg, "add", name, passwordOf(name) }, logs / "kvadmin.log") != 0) {
            std::fprintf(stderr, "classroom: kvadmin add %s failed\n", name.c_str());
            return 1;
        }
    }
    // The probe: a student logged on elsewhere whose record takes the timed updates.
    if (run({ kvadmin, folderArg, "add", "probe", "pw-probe", "ONLINE" }, logs / "kvadmin.log") != 0)
        return 1;
    for (int i = 0; i < n; ++i) {
        fs::create_directories(work / "clients" / std::to_string(i));
        std::ofstream(work / "clients" / std::to_string(i) / "steps.drive") << driveScript(i);
    }

    base::Random random;
    base::Clock clock;
    data::Scrambler scrambler(random, clock);
    data::StudentFile students(folderArg, scrambler);

    std::atomic<bool> running { true }, clientsDone { false };
    std::atomic<int> ended { 0 }, added { 0 }, adminFailures { 0 };
    std::vector<double> updates;  // microseconds
    std::thread probe([&] {
        int round = 0;
        while (running) {
            const auto start = Clock::now();
            auto state = students.reportProgress({ "probe", "pw-probe" }, "q-" + std::to_string(++round % 100));
            const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            if (state)
                updates.push_back(micros);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });

    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const auto start = Clock::now();
    std::vector<pid_t> pids(n, -1);
    for (int i = 0; i < n; ++i) {
        const fs::path dir = work / "clients" / std::to_string(i);
        pids[i] = spawn({ kvc, "--platform", isEnded(i) ? "qt" : "headless", "--drive", (dir / "steps.drive").string(), folderArg }, dir,
                        dir / "output.txt");
    }

    // The administrator: adds the late students one by one and ends each
    // ended student's test once the student is logged on.
    std::thread admin([&] {
        std::vector<bool> done(n, false);
        int toEnd = 0;
        for (int i = 0; i < n; ++i)
            toEnd += isEnded(i);
        const auto deadline = Clock::now() + std::chrono::minutes(5);
        while ((ended + 0 < toEnd || added < lateCount) && !clientsDone && Clock::now() < deadline) {
            // Ending comes first: an ended student's client waits only a few seconds.
            auto entries = students.entries();
            if (entries) {
                std::map<std::string, std::string> state;
                for (const data::StudentEntry& e : *entries)
                    state[e.name] = e.state;
                for (int i = 0; i < n; ++i) {
                    if (!isEnded(i) || done[i] || state[studentName(i)] != data::kStateOnline)
                        continue;
                    if (run({ kvadmin, folderArg, "set", studentName(i), data::kStateDone }, logs / "admin-set.log") != 0)
                        ++adminFailures;
                    done[i] = true;
                    ++ended;
                }
            }
            if (added < lateCount) {
                const std::string name = "late" + std::to_string(added + 0);
                if (run({ kvadmin, folderArg, "add", name, passwordOf(name) }, logs / "admin-add.log") != 0)
                    ++adminFailures;
                ++added;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });

    int clientFailures = 0;
    for (int i = 0; i < n; ++i) {
        int status = pids[i] < 0 ? -1 : waitFor(pids[i]);
        if (status != 0) {
            ++clientFailures;
            std::fprintf(stderr, "classroom: client %d (%s) ended with %d, see %s\n", i, studentName(i).c_str(), status,
                         (work / "clients" / std::to_string(i) / "output.txt").c_str());
        }
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    clientsDone = true;
    admin.join();
    running = false;
    probe.join();

    // Every record: whole, each student once, name and password intact, and
    // the state and progress each one's story leaves.
    int damaged = 0;
    auto problem = [&](const std::string& text) {
        ++damaged;
        std::fprintf(stderr, "classroom: %s\n", text.c_str());
    };
    std::error_code ec;
    const auto size = fs::file_size(folder / "student.dat", ec);
    if (ec || size % data::StudentRecord::kSize != 0)
        problem("student.dat is " + std::to_string(size) + " bytes, not whole records");
    auto entries = students.entries();
    std::map<std::string, int> seen;
    std::map<std::string, data::StudentEntry> byName;
    if (entries) {
        for (const data::StudentEntry& e : *entries) {
            ++seen[e.name];
            byName[e.name] = e;
            if (e.password != passwordOf(e.name))
                problem(e.name + ": the password changed");
        }
    } else {
        problem("student.dat cannot be read: " + entries.message());
    }
    auto expect = [&](const std::string& name, const std::string& state, const std::string& progressPrefix) {
        if (seen[name] != 1) {
            problem(name + " is there " + std::to_string(seen[name]) + " times");
            return;
        }
        const data::StudentEntry& e = byName[name];
        const bool exact = progressPrefix.find('.') != std::string::npos;
        if (e.state != state || (exact ? e.progress != progressPrefix : !e.progress.starts_with(progressPrefix)))
            problem(name + ": " + e.state + " \"" + e.progress + "\", expected " + state + " \"" + progressPrefix + "...\"");
    };
    for (int i = 0; i < n; ++i)
        // Two of the three sums right: 66.67 points of 100.
        expect(studentName(i), data::kStateDone, isEnded(i) ? "S-" : "S-66.67");
    for (int i = 0; i < lateCount; ++i)
        expect("late" + std::to_string(i), data::kStatePermit, "");
    expect("probe", data::kStateOnline, "q-");
    const int records = static_cast<int>(size / data::StudentRecord::kSize);
    const int expectedRecords = n + lateCount + 1;
    if (records != expectedRecords)
        problem(std::to_string(records) + " records, expected " + std::to_string(expectedRecords));

    const double p50 = percentile(updates, 0.50), p99 = percentile(updates, 0.99);
    std::printf("classroom: %d clients, %d tests ended and %d students added by the administrator\n", n, ended.load(),
                added.load());
    std::printf("classroom: wall time %.2f s\n", wall);
    std::printf("classroom: one locked update: p50 %.0f us, p99 %.0f us (%zu updates)\n", p50, p99, updates.size());
    std::printf("classroom: %d lost or damaged records, %d failed clients, %d failed kvadmin runs\n", damaged,
                clientFailures, adminFailures.load());
    std::printf("{\"clients\": %d, \"wall_s\": %.3f, \"update_p50_us\": %.1f, \"update_p99_us\": %.1f, \"damaged\": %d, "
                "\"failed_clients\": %d}\n",
                n, wall, p50, p99, damaged, clientFailures);
    const bool ok = damaged == 0 && clientFailures == 0 && adminFailures == 0;
    if (ok && !options.keep && options.work.empty())
        fs::remove_all(work, ec);
    return ok ? 0 : 1;
}
