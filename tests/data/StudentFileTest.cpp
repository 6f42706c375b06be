#include "base/Clock.h"
#include "base/File.h"
#include "base/Random.h"
#include "data/Scrambler.h"
#include "data/StudentAdmin.h"
#include "data/StudentFile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"

using namespace kv;
using namespace kv::data;

namespace {

struct Row {
    std::string name;
    std::string password;
    std::string state;
    std::string progress {};
};

class StudentFileTest : public ::testing::Test {
protected:
    StudentFileTest() { m_random.seed(7); }

    StudentRecord record(const Row& row)
    {
        StudentRecord r;
        EXPECT_TRUE(r.setText(StudentField::StudentName, row.name, m_scrambler).ok());
        EXPECT_TRUE(r.setText(StudentField::StudentPassword, row.password, m_scrambler).ok());
        EXPECT_TRUE(r.setText(StudentField::ProgressText, row.progress, m_scrambler).ok());
        EXPECT_TRUE(r.setText(StudentField::StudentState, row.state, m_scrambler).ok());
        return r;
    }

    void write(const std::vector<Row>& rows)
    {
        std::string bytes;
        for (const Row& row : rows)
            bytes += record(row).bytes();
        ASSERT_TRUE(base::writeFileAtomic(m_temp.folder() + kStudentFileName, bytes).ok());
    }

    std::vector<StudentEntry> read()
    {
        auto entries = file().entries();
        EXPECT_TRUE(entries.ok());
        return entries ? entries.value() : std::vector<StudentEntry> {};
    }

    StudentFile file() { return StudentFile(m_temp.folder(), m_scrambler); }

    TempFolder m_temp;
    base::Random m_random;
    base::Clock m_clock;
    Scrambler m_scrambler { m_random, m_clock };
};

// Runs `work` in `count` child processes at once; true when all ended with status 0.
template<typename Work>
bool inChildProcesses(int count, Work work)
{
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        pid_t pid = ::fork();
        if (pid == 0)
            ::_exit(work(i));
        children.push_back(pid);
    }
    bool allOk = true;
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        allOk = allOk && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return allOk;
}

}

TEST_F(StudentFileTest, LoginIsDecidedByTheLastMatchingRecord)
{
    struct Case {
        const char* what;
        std::vector<Row> rows;
        StudentLogin login;
        int accepted;  // record index that logs on, -1: refused
        const char* message;
    };
    const std::vector<Case> cases {
        { "deny then permit", { { "ann", "pw", "DENY" }, { "ann", "pw", "PERMIT" } }, { "ann", "pw" }, 1, "" },
        { "permit then deny", { { "ann", "pw", "PERMIT" }, { "ann", "pw", "DENY" } }, { "ann", "pw" }, -1,
          kDeniedMessage },
        { "online", { { "ann", "pw", "ONLINE" } }, { "ann", "pw" }, -1, kAlreadyOnlineMessage },
        { "done", { { "ann", "pw", "DONE" } }, { "ann", "pw" }, -1, kAlreadyTakenMessage },
        { "other state changes nothing", { { "ann", "pw", "PERMIT" }, { "ann", "pw", "WAIT" } }, { "ann", "pw" }, 0,
          "" },
        { "name is case-sensitive", { { "ann", "pw", "PERMIT" } }, { "Ann", "pw" }, -1, kUnrecognizedMessage },
        { "password is case-sensitive", { { "ann", "pw", "PERMIT" } }, { "ann", "PW" }, -1, kUnrecognizedMessage },
        { "another student's record", { { "bob", "pw", "PERMIT" }, { "ann", "x", "PERMIT" } }, { "ann", "x" }, 1,
          "" },
        { "no file content", {}, { "ann", "pw" }, -1, kUnrecognizedMessage },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.rows);
        auto outcome = file().logIn(c.login);
        ASSERT_TRUE(outcome.ok()) << outcome.message();
        EXPECT_EQ(outcome->accepted, c.accepted >= 0);
        EXPECT_EQ(outcome->message, c.message);
        std::vector<StudentEntry> after = read();
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const bool loggedOn = static_cast<int>(i) == c.accepted;
            EXPECT_EQ(after[i].state, loggedOn ? "ONLINE" : c.rows[i].state);
            EXPECT_EQ(after[i].progress, loggedOn ? "q-1" : "");
        }
    }
}

TEST_F(StudentFileTest, MissingFileIsCreatedEmptyAndRefusesEveryone)
{
    auto outcome = file().logIn({ "ann", "pw" });
    ASSERT_TRUE(outcome.ok());
    EXPECT_FALSE(outcome->accepted);
    EXPECT_EQ(outcome->message, kUnrecognizedMessage);
    EXPECT_TRUE(base::fileExists(m_temp.folder() + kStudentFileName));
}

TEST_F(StudentFileTest, UnopenableFileIsAnErrorNotARefusal)
{
    std::filesystem::create_directory(m_temp.folder() + kStudentFileName);
    EXPECT_FALSE(file().logIn({ "ann", "pw" }).ok());
    EXPECT_FALSE(file().reportProgress({ "ann", "pw" }, "q-2").ok());
}

TEST_F(StudentFileTest, ProgressAndFinishChangeOnlyTheStudentsRecord)
{
    write({ { "ann", "pw", "DENY" }, { "bob", "b", "ONLINE", "q-7" }, { "ann", "pw", "ONLINE", "q-1" } });
    const std::string before = base::readFile(file().path()).value();

    auto state = file().reportProgress({ "ann", "pw" }, "q-4");
    ASSERT_TRUE(state.ok()) << state.message();
    EXPECT_EQ(state.value(), "ONLINE");
    std::vector<StudentEntry> after = read();
    EXPECT_EQ(after[2].progress, "q-4");
    EXPECT_EQ(after[0].progress, "");
    EXPECT_EQ(after[1].progress, "q-7");

    // The administrator ends the test: the next report sees DONE.
    ASSERT_TRUE(StudentAdmin(m_temp.folder(), m_scrambler).setState("ann", "DONE").ok());
    EXPECT_EQ(file().reportProgress({ "ann", "pw" }, "q-5").value(), "DONE");

    ASSERT_TRUE(file().finish({ "ann", "pw" }, 87.25).ok());
    after = read();
    EXPECT_EQ(after[2].progress, "S-87.25");
    EXPECT_EQ(after[2].state, "DONE");
    // Bob's record is byte for byte what it was.
    const std::string now = base::readFile(file().path()).value();
    EXPECT_EQ(now.substr(222, 222), before.substr(222, 222));
}

TEST_F(StudentFileTest, RemovedStudentIsNotFound)
{
    write({ { "ann", "pw", "ONLINE" }, { "bob", "b", "ONLINE" } });
    ASSERT_EQ(StudentAdmin(m_temp.folder(), m_scrambler).remove("ann").value(), 1);
    auto progress = file().reportProgress({ "ann", "pw" }, "q-2");
    ASSERT_FALSE(progress.ok());
    EXPECT_EQ(progress.error().code, kStudentNotFound);
    EXPECT_EQ(file().finish({ "ann", "pw" }, 50).error().code, kStudentNotFound);
    // Bob's record kept its place.
    EXPECT_TRUE(file().reportProgress({ "bob", "b" }, "q-3").ok());
    EXPECT_EQ(read()[1].progress, "q-3");
}

TEST(StudentScoreText, FitsTheProgressField)
{
    const std::vector<std::pair<double, std::string>> cases {
        { 100, "S-100" },      { 87.5, "S-87.5" },    { 87.25, "S-87.25" }, { 66.666666, "S-66.67" },
        { 0, "S-0" },          { 99.999, "S-100" },   { 100.25, "S-100.2" }, { -12.5, "S--12.5" },
        { -12.25, "S--12.2" }, { -0.001, "S-0" },     { 123456, "S-99999" }, { -123456, "S--9999" },
    };
    for (const auto& [score, text] : cases) {
        EXPECT_EQ(scoreProgressText(score), text) << score;
        EXPECT_LE(scoreProgressText(score).size(), kProgressLimit);
    }
}

TEST_F(StudentFileTest, AdministratorCommands)
{
    StudentAdmin admin(m_temp.folder(), m_scrambler);
    ASSERT_TRUE(admin.add("ann", "secret").ok());
    ASSERT_TRUE(admin.add("bob", "b", "DENY").ok());
    EXPECT_FALSE(admin.add("ann", "other").ok()) << "a name is taken once";
    EXPECT_FALSE(admin.add("", "x").ok());
    EXPECT_FALSE(admin.add(std::string(48, 'n'), "x").ok()) << "longer than the field holds";
    EXPECT_TRUE(admin.add(std::string(47, 'n'), std::string(47, 'p')).ok());
    EXPECT_FALSE(admin.add("cid", "x", "MAYBE").ok());
    EXPECT_FALSE(admin.setState("ann", "permit").ok()) << "states are upper case";
    EXPECT_EQ(admin.setState("nobody", "DONE").value(), 0);

    auto logged = file().logIn({ "ann", "secret" });
    ASSERT_TRUE(logged.ok());
    EXPECT_TRUE(logged->accepted);
    EXPECT_EQ(file().logIn({ "bob", "b" })->message, kDeniedMessage);
    EXPECT_EQ(file().logIn({ std::string(47, 'n'), std::string(47, 'p') })->accepted, true);

    EXPECT_EQ(admin.remove("bob").value(), 1);
    auto students = admin.list().value();
    ASSERT_EQ(students.size(), 2u);
    EXPECT_EQ(students[0].name, "ann");
    EXPECT_EQ(students[0].state, "ONLINE");
    EXPECT_EQ(students[0].progress, "q-1");
    EXPECT_EQ(students[1].record, 2);
    // The removed record stays as a blank that no login matches.
    EXPECT_EQ(file().logIn({ "bob", "b" })->message, kUnrecognizedMessage);
    EXPECT_EQ(file().logIn({ "", "" })->message, kUnrecognizedMessage);
}

// A student added on a disk that fills up in the middle of the record: the
// add fails and the file is left as it was, with no part of a record after it.
TEST_F(StudentFileTest, AnAddTheDiskCutsShortLeavesTheFileAsItWas)
{
    StudentAdmin admin(m_temp.folder(), m_scrambler);
    ASSERT_TRUE(admin.add("ann", "secret").ok());
    const std::string path = m_temp.folder() + kStudentFileName;
    const std::string before = *base::readFile(path);
    base::Status added;
    {
        // Files of this process stop growing 100 bytes into the next record
        // (a write past it fails with EFBIG instead of raising SIGXFSZ).
        rlimit old {};
        ::getrlimit(RLIMIT_FSIZE, &old);
        auto handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old;
        limit.rlim_cur = before.size() + 100;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        added = admin.add("bob", "b");
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, handler);
    }
    EXPECT_FALSE(added.ok());
    EXPECT_EQ(*base::readFile(path), before);
    ASSERT_TRUE(admin.add("bob", "b").ok());
    auto students = admin.list().value();
    ASSERT_EQ(students.size(), 2u);
    EXPECT_EQ(students[1].record, 1);
}

TEST_F(StudentFileTest, ClientsOfOneStudentLogOnOnlyOnce)
{
    // Several client processes log on as the same student at the same time,
    // round after round: each round exactly one of them gets in.
    constexpr int kRounds = 15;
    constexpr int kClients = 4;
    for (int round = 0; round < kRounds; ++round) {
        write({ { "ann", "pw", "PERMIT" }, { "bob", "b", "PERMIT" } });
        const std::string marks = m_temp.folder() + "accepted";
        std::filesystem::remove(marks);
        ASSERT_TRUE(inChildProcesses(kClients, [&](int client) {
            auto outcome = file().logIn({ "ann", "pw" });
            if (!outcome)
                return 1;
            if (outcome->accepted)
                return base::writeFileAtomic(marks + std::to_string(client), "x").ok() ? 0 : 1;
            return outcome->message == kAlreadyOnlineMessage ? 0 : 1;
        }));
        int accepted = 0;
        for (int client = 0; client < kClients; ++client) {
            if (base::fileExists(marks + std::to_string(client))) {
                ++accepted;
                std::filesystem::remove(marks + std::to_string(client));
            }
        }
        EXPECT_EQ(accepted, 1) << "round " << round;
        EXPECT_EQ(read()[1].state, "PERMIT");
    }
}

TEST_F(StudentFileTest, LockedUpdatesOfOneRecordAreNeverLost)
{
    // Two clients and the administrator's tool change the same record many
    // times at once; each change reads the record under its lock, so every
    // increment of the counter survives, and the texts stay whole.
    write({ { "ann", "pw", "ONLINE" }, { "bob", "b", "ONLINE" } });
    constexpr int kWriters = 3;
    constexpr int kChanges = 150;
    const RecordField& counter = StudentRecord::field(StudentField::StudentReserved1);
    ASSERT_TRUE(inChildProcesses(kWriters, [&](int writer) {
        for (int i = 0; i < kChanges; ++i) {
            base::Status s = file().updateStudent({ "ann", "pw" }, [&](StudentRecord& r) {
                r.setInt16(counter, r.int16(counter) + 1);
                return r.setText(StudentField::ProgressText, "q-" + std::to_string(writer), m_scrambler);
            });
            if (!s || !file().reportProgress({ "bob", "b" }, "q-" + std::to_string(i % 10)).ok())
                return 1;
        }
        return 0;
    }));
    auto records = file().readAll().value();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].int16(counter), kWriters * kChanges);
    const std::string progress = records[0].text(StudentField::ProgressText, m_scrambler);
    EXPECT_TRUE(progress == "q-0" || progress == "q-1" || progress == "q-2") << progress;
    EXPECT_EQ(records[1].text(StudentField::ProgressText, m_scrambler), "q-9");
    EXPECT_EQ(records[1].text(StudentField::StudentState, m_scrambler), "ONLINE");
}

TEST_F(StudentFileTest, TheRecordThatLoggedOnKeepsTheProgress)
{
    // A later record of the same student in a state the login passes over
    // must not take the progress and the result from the one that is ONLINE.
    write({ { "ann", "pw", "PERMIT" }, { "ann", "pw", "WAIT" } });
    auto outcome = file().logIn({ "ann", "pw" });
    ASSERT_TRUE(outcome.ok());
    ASSERT_TRUE(outcome->accepted);
    EXPECT_EQ(outcome->record, 0);
    ASSERT_TRUE(file().reportProgress({ "ann", "pw" }, "q-3", outcome->record).ok());
    ASSERT_TRUE(file().finish({ "ann", "pw" }, 75, outcome->record).ok());
    std::vector<StudentEntry> after = read();
    EXPECT_EQ(after[0].progress, "S-75");
    EXPECT_EQ(after[0].state, "DONE");
    EXPECT_EQ(after[1].progress, "");
    EXPECT_EQ(after[1].state, "WAIT");
}
