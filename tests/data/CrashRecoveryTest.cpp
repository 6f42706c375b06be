// A process may die between any two file changes of the working-file cycle.
// Each test stops an operation after its n-th change, for n = 0, 1, 2, ...
// until it completes, then starts afresh as the client does (recovery first)
// and checks that the bank is whole and the folder at rest.

#include "base/File.h"
#include "data/TestFolder.h"

#include <filesystem>
#include <functional>
#include <map>
#include <gtest/gtest.h>

#include "FolderFixture.h"
#include "TempFolder.h"

using namespace kv;
using namespace kv::data;
namespace fs = std::filesystem;

namespace {

// Runs `operation` with every change after the n-th failing, for growing n,
// until it succeeds; `prepare` sets the folder up afresh and `check` runs
// after the recovery. Returns how many interrupted runs there were.
int interruptEverywhere(const std::function<void()>& prepare, const std::function<base::Status()>& operation,
    const std::function<void(int n)>& check)
{
    for (int n = 0; n < 100; ++n) {
        SCOPED_TRACE("stopped after change " + std::to_string(n));
        prepare();
        base::failFileChangesAfter(n);
        bool completed = operation().ok();
        base::failFileChangesAfter(-1);
        check(n);
        if (completed)
            return n;
    }
    ADD_FAILURE() << "the operation never completed";
    return -1;
}

int entriesIn(const std::string& folder)
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++count;
    return count;
}

void expectAtRest(const TestFolder& folder, const std::string& path)
{
    EXPECT_EQ(folder.state(), FolderState::AtRest);
    EXPECT_FALSE(fs::exists(path + "/OrigQ.dat"));
    for (const auto& entry : fs::directory_iterator(path))
        EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();
}

}

TEST(CrashRecovery, InterruptedFinishLeavesTheBankWhole)
{
    DataEnv env;
    TempFolder dir;
    auto bank = makeBank(env.scrambler, 5, "1");
    std::vector<QuestionRecord> set { bank[4], bank[1], bank[2] };
    TestFolder folder(dir.folder(), env.scrambler);

    int interrupted = interruptEverywhere(
        [&] {
            fs::remove_all(dir.path());
            fs::create_directory(dir.path());
            putFile(dir.path() + "/kvqd.dat", bytesOf(bank));
            putFile(dir.path() + "/ToUse.dat", bytesOf(set));
        },
        [&] { return folder.finishPreparation(); },
        [&](int) {
            auto recovered = folder.recoverInterruptedSession({ .enterprise = true, .sourceFolder = {} });
            ASSERT_TRUE(recovered.ok()) << recovered.message();
            expectAtRest(folder, dir.path());
            std::string after = fileBytes(dir.path() + "/kvqd.dat");
            EXPECT_TRUE(sameApartFromAnswered(after, bytesOf(bank)));
            EXPECT_EQ(answeredValues(after, env.scrambler), std::vector<std::string>(5, "1"));
        });
    EXPECT_GE(interrupted, 3);  // the copy and the swap each take more than one change
}

TEST(CrashRecovery, InterruptedRestoreKeepsTheOutcomesAlreadyWritten)
{
    DataEnv env;
    struct Case {
        const char* label;
        bool enterprise;
        bool withSource;
    };
    const Case cases[] = {
        { "enterprise, bank in OrigQ.dat", true, false },
        { "enterprise, bank in the source folder", true, true },
        { "certification", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempFolder dir, source;
        auto bank = makeBank(env.scrambler, 6, "0");
        std::vector<QuestionRecord> set { bank[5], bank[0], bank[3] };
        TestFolder folder(dir.folder(), env.scrambler);
        SessionOptions options { .enterprise = c.enterprise, .sourceFolder = c.withSource ? source.path() : "" };
        // The session answered its first two questions (Q6 and Q1) correctly.
        std::vector<std::string> expected = c.enterprise ? std::vector<std::string> { "1", "0", "0", "0", "0", "1" }
                                                         : std::vector<std::string>(6, "0");
        std::string bankHolder = c.withSource ? source.path() : dir.path();

        int interrupted = interruptEverywhere(
            [&] {
                fs::remove_all(dir.path());
                fs::create_directory(dir.path());
                putFile(source.path() + "/kvqd.dat", bytesOf(bank));
                putFile(dir.path() + "/kvqd.dat", bytesOf(bank));
                putFile(dir.path() + "/ToUse.dat", bytesOf(set));
                ASSERT_TRUE(folder.finishPreparation().ok());
                for (int n = 1; n <= 2; ++n) {
                    QuestionRecord current = *folder.readQuestion(n);
                    ASSERT_TRUE(folder.writeOutcome(n, current, "1").ok());
                }
            },
            [&] { return folder.restoreWorkingFiles(options); },
            [&](int) {
                auto recovered = folder.recoverInterruptedSession(options);
                ASSERT_TRUE(recovered.ok()) << recovered.message();
                expectAtRest(folder, dir.path());
                std::string after = fileBytes(bankHolder + "/kvqd.dat");
                EXPECT_TRUE(sameApartFromAnswered(after, bytesOf(bank)));
                EXPECT_EQ(answeredValues(after, env.scrambler), expected);
                if (c.withSource) {
                    EXPECT_EQ(fileBytes(dir.path() + "/kvqd.dat"), bytesOf(bank));
                }
                EXPECT_EQ(entriesIn(dir.path()), 1);  // kvqd.dat alone
            });
        // The write-back's replacement and the swap each give a place to stop.
        EXPECT_GE(interrupted, c.enterprise ? 3 : 1);
    }
}

TEST(CrashRecovery, InterruptedMissedOnlyResetLeavesAConsistentFolder)
{
    DataEnv env;
    for (bool withSource : { false, true }) {
        SCOPED_TRACE(withSource ? "with source folder" : "without source folder");
        TempFolder dir, source;
        auto bank = makeBank(env.scrambler, 4, "1");
        TestFolder folder(dir.folder(), env.scrambler);
        std::string bankHolder = withSource ? source.path() : dir.path();

        interruptEverywhere(
            [&] {
                fs::remove_all(dir.path());
                fs::create_directory(dir.path());
                putFile(source.path() + "/kvqd.dat", bytesOf(bank));
                putFile(dir.path() + "/kvqd.dat", bytesOf(bank));
                putFile(dir.path() + "/ToUse.dat", "");
                ASSERT_TRUE(folder.finishPreparation().ok());
            },
            [&] { return folder.resetMissedOnly(withSource ? source.path() : ""); },
            [&](int) {
                ASSERT_TRUE(folder.recoverInterruptedSession({ .enterprise = true, .sourceFolder = {} }).ok());
                expectAtRest(folder, dir.path());
                std::string after = fileBytes(bankHolder + "/kvqd.dat");
                EXPECT_TRUE(sameApartFromAnswered(after, bytesOf(bank)));
                // Either the reset happened as a whole or not at all.
                auto values = answeredValues(after, env.scrambler);
                EXPECT_TRUE(values == std::vector<std::string>(4, "0") || values == std::vector<std::string>(4, "1"));
            });
        // After the completed run the reset is there.
        EXPECT_EQ(answeredValues(fileBytes(bankHolder + "/kvqd.dat"), env.scrambler), std::vector<std::string>(4, "0"));
    }
}

// States that other programs, or a crash of an older client, can leave behind.
TEST(CrashRecovery, PutsBackFoldersLeftInAnyIntermediateState)
{
    DataEnv env;
    auto bank = makeBank(env.scrambler, 3);
    auto set = std::vector<QuestionRecord> { bank[2] };
    struct Case {
        const char* label;
        std::function<void(const std::string& dir)> leave;
        bool acted;
    };
    const Case cases[] = {
        { "bank saved, working file deleted",
            [&](const std::string& d) { putFile(d + "/OrigQ.dat", bytesOf(bank)); }, true },
        { "bank saved, set not swapped in yet",
            [&](const std::string& d) {
                putFile(d + "/OrigQ.dat", bytesOf(bank));
                putFile(d + "/kvqd.dat", bytesOf(bank));
                putFile(d + "/ToUse.dat", bytesOf(set));
            },
            true },
        { "session running",
            [&](const std::string& d) {
                putFile(d + "/ORIGQ.DAT", bytesOf(bank));
                putFile(d + "/kvqd.dat", bytesOf(set));
            },
            true },
        { "empty OrigQ.dat beside the bank",
            [&](const std::string& d) {
                putFile(d + "/OrigQ.dat", "");
                putFile(d + "/kvqd.dat", bytesOf(bank));
            },
            true },
        { "temporary file of an interrupted replacement",
            [&](const std::string& d) {
                putFile(d + "/kvqd.dat", bytesOf(bank));
                putFile(d + "/kvqd.dat.tmp-1f2e3d", "half");
            },
            false },
        { "temporary files of the session log, the journal and the start-up file",
            [&](const std::string& d) {
                putFile(d + "/kvqd.dat", bytesOf(bank));
                putFile(d + "/Student.log.tmp-9a8b7c6d5e4f3a2b", "half");
                putFile(d + "/.log.tmp-0", "half");
                putFile(d + "/Session.jnl.tmp-ff", "half");
                putFile(d + "/ann smith.log.tmp-12ab", "half");
            },
            false },
        { "at rest", [&](const std::string& d) { putFile(d + "/kvqd.dat", bytesOf(bank)); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempFolder dir;
        c.leave(dir.path());
        TestFolder folder(dir.folder(), env.scrambler);
        auto recovered = folder.recoverInterruptedSession({ .enterprise = true, .sourceFolder = {} });
        ASSERT_TRUE(recovered.ok()) << recovered.message();
        EXPECT_EQ(*recovered, c.acted);
        expectAtRest(folder, dir.path());
        std::string after = fileBytes(dir.path() + "/kvqd.dat");
        EXPECT_TRUE(sameApartFromAnswered(after, bytesOf(bank)));
        EXPECT_EQ(answeredValues(after, env.scrambler), std::vector<std::string>(3, "0"));
    }
}

// What recovery must not trust: nothing is written, both files stay as they
// were, and the error names what is wrong.
TEST(CrashRecovery, RefusesFoldersItCannotPutBackSafely)
{
    DataEnv env;
    auto bank = makeBank(env.scrambler, 3);
    auto set = std::vector<QuestionRecord> { bank[2] };
    struct Case {
        const char* label;
        std::function<void(const std::string& dir)> leave;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        { "OrigQ.dat cut short",
            [&](const std::string& d) {
                putFile(d + "/OrigQ.dat", bytesOf(bank).substr(0, 2 * QuestionRecord::kSize + 500));
                putFile(d + "/kvqd.dat", bytesOf(set));
            },
            { "OrigQ.dat", "kvqd.dat", "damaged" } },
        { "OrigQ.dat is a folder",
            [&](const std::string& d) {
                fs::create_directory(d + "/OrigQ.dat");
                putFile(d + "/kvqd.dat", bytesOf(bank));
            },
            { "OrigQ.dat", "not a file" } },
        { "ToUse.dat is a folder",
            [&](const std::string& d) {
                fs::create_directory(d + "/touse.dat");
                putFile(d + "/kvqd.dat", bytesOf(bank));
            },
            { "ToUse.dat", "not a file" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempFolder dir;
        c.leave(dir.path());
        std::map<std::string, std::string> before;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            before[entry.path().filename().string()] = fileBytes(entry.path().string());
        TestFolder folder(dir.folder(), env.scrambler);
        auto recovered = folder.recoverInterruptedSession({});
        ASSERT_FALSE(recovered.ok());
        for (const std::string& part : c.named)
            EXPECT_NE(recovered.message().find(part), std::string::npos) << recovered.message();
        std::map<std::string, std::string> after;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            after[entry.path().filename().string()] = fileBytes(entry.path().string());
        EXPECT_TRUE(after == before) << "the folder changed";
    }
}

// The journal is replaced whole: a process that dies at any step of its
// write leaves the old journal or the new one, never a part, and the next
// start's cleanup leaves no temporary file. The restore at the end of a
// session, stopped anywhere, never leaves a journal beside a folder at rest.
TEST(CrashRecovery, JournalWriteAndRemovalAreWholeAtEveryStep)
{
    DataEnv env;
    auto bank = makeBank(env.scrambler, 3);
    auto set = std::vector<QuestionRecord> { bank[2], bank[0] };
    SessionJournal before;
    before.clientVersion = "1.0.0";
    before.sequence = 1;
    before.questionNumber = 1;
    before.answers.resize(2);
    SessionJournal after = before;
    after.sequence = 2;  // the other slot
    after.questionNumber = 2;
    after.elapsedSeconds = 75;
    after.answers[0].submitCount = 1;
    after.answers[0].choiceSelected[0] = true;
    after.values = { { "script.n.1", "3" } };

    TempFolder dir;
    TestFolder folder(dir.folder(), env.scrambler);
    auto inSession = [&] {
        fs::remove_all(dir.path());
        fs::create_directory(dir.path());
        putFile(dir.path() + "/OrigQ.dat", bytesOf(bank));
        putFile(dir.path() + "/kvqd.dat", bytesOf(set));
        ASSERT_TRUE(folder.writeJournal(before).ok());
    };
    int steps = interruptEverywhere(inSession, [&] { return folder.writeJournal(after); }, [&](int) {
        auto read = folder.readJournal();
        ASSERT_TRUE(read.ok()) << read.message();
        std::string bytes = read->toBytes();
        EXPECT_TRUE(bytes == before.toBytes() || bytes == after.toBytes());
        // What the next start sees once its cleanup ran: the folder in session, its journal, no leftovers.
        auto recovered = folder.recoverInterruptedSession({});
        ASSERT_TRUE(recovered.ok()) << recovered.message();
        expectAtRest(folder, dir.path());
        EXPECT_FALSE(folder.hasJournal());
    });
    EXPECT_GE(steps, 1);

    // A write torn half way (the slot is written in place) leaves the other slot to read.
    inSession();
    ASSERT_TRUE(folder.writeJournal(after).ok());
    std::string torn = after.toBytes();
    putFile(dir.path() + "/Session.jnl", torn.substr(0, torn.size() / 2) + std::string(40, '\0'));
    auto read = folder.readJournal();
    ASSERT_TRUE(read.ok()) << read.message();
    EXPECT_EQ(read->toBytes(), before.toBytes());
    putFile(dir.path() + "/Session2.jnl", "");
    EXPECT_FALSE(folder.readJournal().ok());

    steps = interruptEverywhere(inSession, [&] { return folder.restoreWorkingFiles({}); }, [&](int) {
        auto recovered = folder.recoverInterruptedSession({});
        ASSERT_TRUE(recovered.ok()) << recovered.message();
        expectAtRest(folder, dir.path());
        EXPECT_FALSE(folder.hasJournal());
        EXPECT_EQ(fileBytes(dir.path() + "/kvqd.dat"), bytesOf(bank));
    });
    EXPECT_GE(steps, 2);
}
