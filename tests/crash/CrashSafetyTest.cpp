// Every file operation of the suite, stopped at each of its steps.
//
// The fault hook of base/File counts every change of the file system; a row
// of the table below runs its operation with every change after the n-th
// refused (as if the process had died there), for n = 0, 1, 2, ... until the
// operation completes. After each stop the row's check does what the next
// start does (the client's recovery, the next kvpack build) and checks that
// the bank, the student file or the written file is whole and that no
// temporary file is left. The number of steps of each operation is printed,
// so a new write shows up as a new stop without a change here.

#include "base/Clock.h"
#include "base/File.h"
#include "base/Random.h"
#include "base/Vb.h"
#include "data/JournalSlots.h"
#include "data/SessionJournal.h"
#include "data/SessionLog.h"
#include "data/StudentAdmin.h"
#include "data/StudentFile.h"
#include "data/TestFolder.h"
#include "pack/FolderWriter.h"
#include "pack/SourceReader.h"
#include "prep/TestPreparation.h"
#include "script/FileCommands.h"

#include "data/FolderFixture.h"
#include "TempFolder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <gtest/gtest.h>

using namespace kv;
using namespace kv::data;
namespace fs = std::filesystem;

namespace {

// The folders of one row: a test folder and a source folder side by side.
struct Scene {
    DataEnv env;
    TempFolder root;
    std::string test = root.path() + "/test";
    std::string source = root.path() + "/source";
    std::vector<QuestionRecord> bank;
    std::string bankBytes;

    TestFolder folder() const { return TestFolder(test + "/", env.scrambler); }
    // Empties both folders and puts the bank (six questions, none answered) into each.
    void reset()
    {
        fs::remove_all(root.path() + "/test");
        fs::remove_all(root.path() + "/source");
        fs::create_directories(test);
        fs::create_directories(source);
        if (bank.empty()) {
            bank = makeBank(env.scrambler, 6, "0");
            bankBytes = bytesOf(bank);
        }
        putFile(test + "/kvqd.dat", bankBytes);
        putFile(source + "/kvqd.dat", bankBytes);
    }
    // The session of Q6, Q1, Q4 swapped in, as the end of the preparation leaves it.
    void inSession()
    {
        putFile(test + "/ToUse.dat", bytesOf({ bank[5], bank[0], bank[3] }));
        ASSERT_TRUE(folder().finishPreparation().ok());
    }
    // The start of a client outside network mode: recovery first.
    void restart(bool enterprise = true, bool withSource = false) const
    {
        auto recovered = folder().recoverInterruptedSession({ .enterprise = enterprise, .sourceFolder = withSource ? source : "" });
        ASSERT_TRUE(recovered.ok()) << recovered.message();
    }
};

struct Row {
    const char* operation;
    std::function<void(Scene&)> prepare;
    std::function<base::Status(Scene&)> run;
    // After the stop (`completed` when the operation ran to its end).
    std::function<void(Scene&, bool completed)> check;
};

// Nothing a stop left behind is still there: in the test folder and beside
// it. The source folder is not held by the session (other copies of the test
// may write to it at the same time), so the next start leaves what is there
// alone; a temporary file of its bank is only clutter.
void expectNoTemporaries(const Scene& s)
{
    auto expectNone = [](const fs::path& path) {
        const std::string name = path.filename().string();
        EXPECT_FALSE(base::isTemporaryName(name)) << path;
        EXPECT_EQ(name.find(".kvpack-"), std::string::npos) << path;
    };
    for (const auto& entry : fs::directory_iterator(s.root.path()))
        expectNone(entry.path());
    if (fs::exists(s.test))
        for (const auto& entry : fs::recursive_directory_iterator(s.test))
            expectNone(entry.path());
}

void expectAtRestWithBank(const Scene& s, const std::vector<std::string>& answered, const std::string& holder)
{
    EXPECT_EQ(s.folder().state(), FolderState::AtRest);
    std::string after = fileBytes(holder + "/kvqd.dat");
    EXPECT_TRUE(sameApartFromAnswered(after, s.bankBytes));
    EXPECT_EQ(answeredValues(after, s.env.scrambler), answered);
}

const std::vector<std::string> kNoneAnswered(6, "0");

// Q6 and Q1, the session's first two questions, answered correctly.
void answerFirstTwo(Scene& s)
{
    for (int n = 1; n <= 2; ++n) {
        QuestionRecord current = *s.folder().readQuestion(n);
        ASSERT_TRUE(s.folder().writeOutcome(n, current, "1").ok());
    }
}
const std::vector<std::string> kFirstTwoAnswered { "1", "0", "0", "0", "0", "1" };

// The journal of the session's `step`-th step: on question 1 + step % 3, the first `step - 1` answered.
SessionJournal journalAt(const Scene& s, std::uint64_t step)
{
    SessionJournal journal;
    journal.clientVersion = "1.0.0";
    journal.sequence = step;
    journal.workingSet = *s.folder().identifyWorkingSet();
    journal.questionNumber = static_cast<int>(1 + step % 3);
    journal.elapsedSeconds = static_cast<int>(step * 20);
    journal.answers.resize(3);
    for (std::uint64_t n = 0; n + 1 < step && n < 3; ++n) {
        journal.answers[n].submitCount = 1;
        journal.answers[n].choiceSelected[0] = true;
    }
    journal.values = { { "script.n.1", std::to_string(step) } };
    return journal;
}

// The step that takes a session from `before` to `after`.
SessionJournal::Step stepBetween(const SessionJournal& before, const SessionJournal& after)
{
    static std::vector<std::pair<std::string, std::string>> values;
    SessionJournal::Step step { .sequence = after.sequence, .questionNumber = after.questionNumber,
                                .elapsedSeconds = after.elapsedSeconds, .answers = {}, .values = nullptr };
    for (std::size_t n = 1; n <= after.answers.size(); ++n)
        if (!(after.answers[n - 1] == before.answers[n - 1]))
            step.answers.emplace_back(n, after.answers[n - 1]);
    if (after.values != before.values) {
        values = after.values;
        step.values = &values;
    }
    return step;
}

// A restore row: the session answered Q6 and Q1, then ends in the given mode.
Row restoreRow(const char* name, bool enterprise, bool withSource)
{
    return { name,
        [](Scene& s) {
            s.reset();
            s.inSession();
            answerFirstTwo(s);
        },
        [=](Scene& s) { return s.folder().restoreWorkingFiles({ .enterprise = enterprise, .sourceFolder = withSource ? s.source : "" }); },
        [=](Scene& s, bool) {
            s.restart(enterprise, withSource);
            const auto& expected = enterprise ? kFirstTwoAnswered : kNoneAnswered;
            expectAtRestWithBank(s, withSource ? kNoneAnswered : expected, s.test);
            if (withSource) {
                EXPECT_EQ(answeredValues(fileBytes(s.source + "/kvqd.dat"), s.env.scrambler), expected);
            }
        } };
}

Row missedOnlyRow(const char* name, bool withSource)
{
    return { name,
        [](Scene& s) {
            s.reset();
            // Every bank question answered correctly; the session found none left.
            auto answered = makeBank(s.env.scrambler, 6, "1");
            putFile(s.test + "/kvqd.dat", bytesOf(answered));
            putFile(s.source + "/kvqd.dat", bytesOf(answered));
            putFile(s.test + "/ToUse.dat", "");
            ASSERT_TRUE(s.folder().finishPreparation().ok());
        },
        [=](Scene& s) { return s.folder().resetMissedOnly(withSource ? s.source : ""); },
        [=](Scene& s, bool completed) {
            s.restart(true, withSource);
            const std::string holder = withSource ? s.source : s.test;
            auto values = answeredValues(fileBytes(holder + "/kvqd.dat"), s.env.scrambler);
            // The reset happened as a whole or not at all.
            EXPECT_TRUE(values == kNoneAnswered || values == std::vector<std::string>(6, "1"));
            if (completed) {
                EXPECT_EQ(values, kNoneAnswered);
            }
            EXPECT_EQ(s.folder().state(), FolderState::AtRest);
        } };
}

// A student.dat row: `change` runs on a file of three students (Ann online).
Row studentRow(const char* name, std::function<base::Status(Scene&)> change)
{
    static const StudentLogin ann { "Ann", "pw-a" };
    return { name,
        [](Scene& s) {
            s.reset();
            StudentAdmin admin(s.test + "/", s.env.scrambler);
            base::failFileChangesAfter(-1);
            ASSERT_TRUE(admin.add("Ann", "pw-a").ok());
            ASSERT_TRUE(admin.add("Bob", "pw-b").ok());
            ASSERT_TRUE(admin.add("Cy", "pw-c", kStateDeny).ok());
            ASSERT_TRUE(StudentFile(s.test + "/", s.env.scrambler).logIn(ann).ok());
            putFile(s.root.path() + "/before.dat", fileBytes(s.test + "/student.dat"));
        },
        std::move(change),
        [](Scene& s, bool completed) {
            const std::string before = fileBytes(s.root.path() + "/before.dat");
            const std::string after = fileBytes(s.test + "/student.dat");
            ASSERT_EQ(after.size() % StudentRecord::kSize, 0u) << "a record is cut";
            if (!completed) {
                EXPECT_EQ(after, before) << "a stopped change wrote something";
            }
            // Whatever was written, every student is there once with name and password intact.
            auto entries = StudentFile(s.test + "/", s.env.scrambler).entries();
            ASSERT_TRUE(entries.ok());
            std::map<std::string, int> seen;
            for (const StudentEntry& e : *entries) {
                if (e.name.empty())
                    continue;
                ++seen[e.name];
                EXPECT_EQ(e.password, "pw-" + base::lowerCase(e.name.substr(0, 1))) << e.name;
                EXPECT_TRUE(StudentAdmin::isState(e.state)) << e.name << ": " << e.state;
            }
            for (const auto& [student, count] : seen)
                EXPECT_EQ(count, 1) << student;
        } };
}

// The source of a small test named `name`, with a text file of its own (the
// notes are written by `prepare`, so reading the source writes nothing).
void writeSourceFiles(const Scene& s, const std::string& name)
{
    fs::create_directories(s.root.path() + "/src-" + name);
    std::ofstream(s.root.path() + "/src-" + name + "/notes.txt", std::ios::binary) << "Notes of " << name << "\r\n";
}

pack::PackedTest packedTest(const Scene& s, const std::string& name, int questions)
{
    std::string yaml = "header:\n  test_name: " + name + "\nquestions:\n";
    for (int n = 1; n <= questions; ++n)
        yaml += "  - id: \"" + std::to_string(n) + "\"\n    text: Question " + std::to_string(n) + " of " + name
            + "\n    choices:\n      - text: Yes\n        correct: true\n      - text: No\n";
    yaml += "files:\n  - notes.txt\n";
    pack::SourceReader reader(s.env.scrambler, s.env.clock);
    auto test = reader.readText(yaml, "test.yaml", s.root.path() + "/src-" + name);
    EXPECT_TRUE(test.ok()) << test.message();
    return test.ok() ? *test : pack::PackedTest {};
}

// A host for the script's file statements: the test folder and the failures shown.
struct FileHost : script::ScriptHost {
    std::string folder;
    int failures { 0 };
    std::string testFolder() override { return folder; }
    void ShowMessageBox(const std::string&, const std::string&) override { ++failures; }
};

const std::vector<Row>& rows()
{
    static const std::vector<Row> table {
        { "preparation",
            [](Scene& s) { s.reset(); },
            [](Scene& s) {
                prep::TestPreparation preparation(s.env.random, s.env.clock, s.env.scrambler);
                auto header = TestHeader::withDefaults(s.env.scrambler, s.env.clock);
                auto prepared = preparation.prepare({ .testFolder = s.test + "/" }, *header);
                if (!prepared)
                    return prepared.status();
                return preparation.finish(s.test + "/");
            },
            [](Scene& s, bool completed) {
                if (completed) {
                    EXPECT_EQ(s.folder().state(), FolderState::InSession);
                }
                s.restart();
                expectAtRestWithBank(s, kNoneAnswered, s.test);
                EXPECT_FALSE(fs::exists(s.test + "/RS.tmp"));
                EXPECT_FALSE(fs::exists(s.test + "/Working.dat"));
            } },
        { "finish of the preparation",
            [](Scene& s) {
                s.reset();
                putFile(s.test + "/ToUse.dat", bytesOf({ s.bank[5], s.bank[0], s.bank[3] }));
            },
            [](Scene& s) { return s.folder().finishPreparation(); },
            [](Scene& s, bool) {
                s.restart();
                expectAtRestWithBank(s, kNoneAnswered, s.test);
            } },
        restoreRow("restore, enterprise, bank in OrigQ.dat", true, false),
        restoreRow("restore, enterprise, bank in the source folder", true, true),
        restoreRow("restore, certification", false, false),
        missedOnlyRow("missed-only reset", false),
        missedOnlyRow("missed-only reset, source folder", true),
        { "recovery of an interrupted session",
            [](Scene& s) {
                s.reset();
                s.inSession();
                answerFirstTwo(s);
            },
            [](Scene& s) { return s.folder().recoverInterruptedSession({ .enterprise = true, .sourceFolder = {} }).status(); },
            [](Scene& s, bool) {
                s.restart();
                expectAtRestWithBank(s, kFirstTwoAnswered, s.test);
            } },
        { "outcome writes",
            [](Scene& s) {
                s.reset();
                s.inSession();
            },
            [](Scene& s) {
                for (int n = 1; n <= 3; ++n) {
                    QuestionRecord current = *s.folder().readQuestion(n);
                    if (base::Status written = s.folder().writeOutcome(n, current, "1"); !written)
                        return written;
                }
                return base::Status();
            },
            [](Scene& s, bool) {
                s.restart();
                // The outcomes came back in the order they were written: Q6, Q1, Q4.
                auto values = answeredValues(fileBytes(s.test + "/kvqd.dat"), s.env.scrambler);
                const std::vector<std::vector<std::string>> prefixes {
                    kNoneAnswered, { "0", "0", "0", "0", "0", "1" }, kFirstTwoAnswered, { "1", "0", "0", "1", "0", "1" }
                };
                EXPECT_NE(std::find(prefixes.begin(), prefixes.end(), values), prefixes.end());
                expectAtRestWithBank(s, values, s.test);
            } },
        { "session journal writes",
            [](Scene& s) {
                s.reset();
                s.inSession();
                ASSERT_TRUE(s.folder().writeJournal(journalAt(s, 1)).ok());
            },
            [](Scene& s) {
                // As a running session writes it: its two slots kept open, a
                // whole journal and then the steps after it at its end.
                JournalSlots slots;
                slots.open(s.test);
                if (base::Status written = slots.write(journalAt(s, 2).toBytes(), 2); !written)
                    return written;
                for (std::uint64_t step = 3; step <= 4; ++step) {
                    const std::string record = SessionJournal::stepRecord(stepBetween(journalAt(s, step - 1), journalAt(s, step)),
                                                                          slots.lastSeal());
                    if (base::Status written = slots.append(record); !written)
                        return written;
                }
                return base::Status();
            },
            [](Scene& s, bool completed) {
                // The newest whole journal is one the steps wrote, never a part of one.
                auto journal = s.folder().readJournal();
                ASSERT_TRUE(journal.ok()) << journal.message();
                EXPECT_EQ(journal->toBytes(), journalAt(s, journal->sequence).toBytes());
                if (completed) {
                    EXPECT_EQ(journal->sequence, 4u);
                }
                // Not continued: the next start puts the folder back and the journal goes with it.
                s.restart();
                expectAtRestWithBank(s, kNoneAnswered, s.test);
                EXPECT_FALSE(s.folder().hasJournal());
            } },
        { "end of a journalled session",
            [](Scene& s) {
                s.reset();
                s.inSession();
                answerFirstTwo(s);
                ASSERT_TRUE(s.folder().writeJournal(journalAt(s, 1)).ok());
                ASSERT_TRUE(s.folder().writeJournal(journalAt(s, 2)).ok());
            },
            [](Scene& s) { return s.folder().restoreWorkingFiles({ .enterprise = true, .sourceFolder = {} }); },
            [](Scene& s, bool) {
                s.restart();
                expectAtRestWithBank(s, kFirstTwoAnswered, s.test);
                EXPECT_FALSE(s.folder().hasJournal());
            } },
        { "session log write",
            [](Scene& s) {
                s.reset();
                std::vector<AnswerState> old(3);
                old[0].submitCount = 1;
                ASSERT_TRUE(SessionLog(s.test + "/", "Student").write(old).ok());
            },
            [](Scene& s) {
                std::vector<AnswerState> states(4);
                for (AnswerState& state : states) {
                    state.submitCount = 2;
                    state.result = AnswerResult::Correct;
                }
                return SessionLog(s.test + "/", "Student").write(states);
            },
            [](Scene& s, bool completed) {
                s.restart();
                auto states = SessionLog(s.test + "/", "Student").read();
                ASSERT_TRUE(states.ok());
                // The old log or the new one, whole.
                const bool isNew = states->size() == 4 && (*states)[3].submitCount == 2;
                const bool isOld = states->size() == 3 && (*states)[0].submitCount == 1;
                EXPECT_TRUE(isNew || isOld);
                EXPECT_EQ(isNew, completed);
            } },
        { "kvpack build over a test folder",
            [](Scene& s) {
                s.reset();
                fs::remove_all(s.test);
                writeSourceFiles(s, "Old");
                writeSourceFiles(s, "New");
                ASSERT_TRUE(pack::FolderWriter::write(packedTest(s, "Old", 2), s.test, s.env.scrambler).ok());
            },
            [](Scene& s) { return pack::FolderWriter::write(packedTest(s, "New", 3), s.test, s.env.scrambler); },
            [](Scene& s, bool completed) {
                // At every stop the folder is the old test or the new one, whole.
                auto header = s.folder().readHeader();
                ASSERT_TRUE(header.ok()) << header.message();
                const std::string name = header->text(HeaderField::TestName, s.env.scrambler);
                EXPECT_EQ(name, completed ? "New" : name == "New" ? "New" : "Old");
                const int questions = name == "New" ? 3 : 2;
                EXPECT_EQ(fs::file_size(s.test + "/kvqd.dat"), questions * QuestionRecord::kSize);
                EXPECT_EQ(fileBytes(s.test + "/notes.txt"), "Notes of " + name + "\r\n");
                // The next build finishes the job and clears what the stop left.
                ASSERT_TRUE(pack::FolderWriter::write(packedTest(s, "New", 3), s.test, s.env.scrambler).ok());
                EXPECT_EQ(s.folder().readHeader()->text(HeaderField::TestName, s.env.scrambler), "New");
            } },
        { "kvpack build of a new test folder",
            [](Scene& s) {
                s.reset();
                fs::remove_all(s.test);
                writeSourceFiles(s, "New");
            },
            [](Scene& s) { return pack::FolderWriter::write(packedTest(s, "New", 3), s.test, s.env.scrambler); },
            [](Scene& s, bool completed) {
                // No folder yet, or the whole new one.
                EXPECT_EQ(fs::exists(s.test), completed);
                if (fs::exists(s.test)) {
                    EXPECT_EQ(fs::file_size(s.test + "/kvqd.dat"), 3 * QuestionRecord::kSize);
                }
                ASSERT_TRUE(pack::FolderWriter::write(packedTest(s, "New", 3), s.test, s.env.scrambler).ok());
                EXPECT_EQ(s.folder().readHeader()->text(HeaderField::TestName, s.env.scrambler), "New");
            } },
        { "student.dat: kvadmin add, the first student",
            [](Scene& s) { s.reset(); },
            [](Scene& s) { return StudentAdmin(s.test + "/", s.env.scrambler).add("Ann", "pw-a"); },
            [](Scene& s, bool completed) {
                // No file, an empty one, or the one whole record.
                std::string bytes = fileBytes(s.test + "/student.dat");
                EXPECT_TRUE(bytes == "<missing>" || bytes.empty() || bytes.size() == StudentRecord::kSize) << bytes.size();
                auto entries = StudentFile(s.test + "/", s.env.scrambler).entries();
                ASSERT_TRUE(entries.ok());
                EXPECT_EQ(entries->size(), completed ? 1u : 0u);
                if (completed) {
                    EXPECT_EQ((*entries)[0].password, "pw-a");
                }
            } },
        studentRow("student.dat: kvadmin add",
            [](Scene& s) { return StudentAdmin(s.test + "/", s.env.scrambler).add("Dee", "pw-d"); }),
        studentRow("student.dat: kvadmin set",
            [](Scene& s) { return StudentAdmin(s.test + "/", s.env.scrambler).setState("Bob", kStateDeny).status(); }),
        studentRow("student.dat: kvadmin remove",
            [](Scene& s) { return StudentAdmin(s.test + "/", s.env.scrambler).remove("Cy").status(); }),
        studentRow("student.dat: login",
            [](Scene& s) { return StudentFile(s.test + "/", s.env.scrambler).logIn({ "Bob", "pw-b" }).status(); }),
        studentRow("student.dat: progress",
            [](Scene& s) { return StudentFile(s.test + "/", s.env.scrambler).reportProgress({ "Ann", "pw-a" }, "q-3").status(); }),
        studentRow("student.dat: finish",
            [](Scene& s) { return StudentFile(s.test + "/", s.env.scrambler).finish({ "Ann", "pw-a" }, 87.5); }),
        { "files the script writes",
            [](Scene& s) {
                s.reset();
                putFile(s.test + "/notes.txt", "old notes\r\n");
                putFile(s.test + "/gone.txt", "to delete\r\n");
            },
            [](Scene& s) {
                FileHost host;
                host.folder = s.test + "/";
                script::FileCommands commands(host, [](std::string_view text) { return std::string(text); });
                commands.runFileStatement("file.appendfile notes.txt, more notes");
                commands.runFileStatement("file.copyfile notes.txt, copy.txt");
                commands.runFileStatement("file.makefile made.txt");
                commands.runFileStatement("file.clearfile notes.txt");
                commands.runFileStatement("file.deletefile gone.txt");
                commands.runFileStatement("file.makedir " + s.test + "/sub");
                commands.VSave("vsave saved text, saved.txt");
                return host.failures == 0 ? base::Status() : base::Status::failure("a file statement failed");
            },
            [](Scene& s, bool completed) {
                s.restart();
                auto either = [&](const std::string& name, std::vector<std::string> contents) {
                    std::string now = fileBytes(s.test + "/" + name);
                    EXPECT_NE(std::find(contents.begin(), contents.end(), now), contents.end()) << name << ": " << now;
                };
                either("notes.txt", { "old notes\r\n", "old notes\r\nmore notes\r\n", "" });
                // A copy is the source's lines, each ended, and one line end more.
                either("copy.txt", { "<missing>", "old notes\r\nmore notes\r\n\r\n" });
                either("made.txt", { "<missing>", "" });
                either("gone.txt", { "to delete\r\n", "<missing>" });
                either("saved.txt", { "<missing>", "saved text\r\n" });
                if (completed) {
                    EXPECT_EQ(fileBytes(s.test + "/notes.txt"), "");
                    EXPECT_EQ(fileBytes(s.test + "/saved.txt"), "saved text\r\n");
                    EXPECT_TRUE(fs::is_directory(s.test + "/sub"));
                }
                expectAtRestWithBank(s, kNoneAnswered, s.test);
            } },
    };
    return table;
}

}

TEST(CrashSafety, EveryOperationStoppedAtEveryStep)
{
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.operation);
        Scene scene;
        int steps = -1;
        for (int n = 0; n < 200 && steps < 0; ++n) {
            SCOPED_TRACE("stopped after change " + std::to_string(n));
            row.prepare(scene);
            if (testing::Test::HasFatalFailure())
                return;
            base::failFileChangesAfter(n);
            const bool completed = row.run(scene).ok();
            base::failFileChangesAfter(-1);
            row.check(scene, completed);
            expectNoTemporaries(scene);
            if (completed)
                steps = n;
        }
        ASSERT_GE(steps, 1) << "the operation never completed, or changed nothing";
        std::printf("[ stops    ] %s: stopped at each of %d steps\n", row.operation, steps);
    }
}
