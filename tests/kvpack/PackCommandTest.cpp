#include "PackTestEnv.h"

#include "base/FileLock.h"
#include "pack/PackCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

using namespace kv::pack;
using testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome kvpack(std::vector<std::string> args)
{
    std::ostringstream out, err;
    int status = PackCommand::run(args, out, err);
    return { status, out.str(), err.str() };
}

std::vector<std::string> entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

const char* kSource = "header:\n  test_name: T\nquestions:\n  - text: Q\n    choices:\n      - text: a\n        correct: true\n";

}

TEST(PackCommand, BuildsChecksAndDumps)
{
    TempFolder temp;
    fs::path src = fs::path(temp.path()) / "t.yaml";
    writeText(src, kSource);
    fs::path out = fs::path(temp.path()) / "out";
    Outcome build = kvpack({ "build", src.string(), out.string() });
    EXPECT_EQ(build.status, 0) << build.err;
    EXPECT_EQ(entries(out), (std::vector<std::string> { "SCR_", "Test.dat", "kvqd.dat" }));
    Outcome check = kvpack({ "check", out.string() });
    EXPECT_EQ(check.status, 0) << check.out;
    Outcome dump = kvpack({ "dump", out.string() });
    EXPECT_EQ(dump.status, 0);
    EXPECT_THAT(dump.out, HasSubstr("test_name: T\n"));
    EXPECT_THAT(dump.out, HasSubstr("compile_type: STANDARD\n"));

    fs::remove(out / "SCR_");
    check = kvpack({ "check", out.string() });
    EXPECT_EQ(check.status, 1);
    EXPECT_THAT(check.out, HasSubstr("1 problem found"));

    EXPECT_EQ(kvpack({}).status, 2);
    EXPECT_EQ(kvpack({ "build", src.string() }).status, 2);
    EXPECT_EQ(kvpack({ "check", (fs::path(temp.path()) / "nowhere").string() }).status, 1);
}

TEST(PackCommand, WritesNothingUnlessEverythingSucceeds)
{
    TempFolder temp;
    fs::path dir = temp.path();
    fs::path out = dir / "out";

    // A bad source leaves no folder behind.
    writeText(dir / "bad.yaml", std::string(kSource) + "    weight: 11\n");
    Outcome bad = kvpack({ "build", (dir / "bad.yaml").string(), out.string() });
    EXPECT_EQ(bad.status, 1);
    EXPECT_THAT(bad.err, HasSubstr("bad.yaml:8: question 1 (id \"1\"), field \"weight\""));
    EXPECT_THAT(bad.err, HasSubstr("nothing was written"));
    EXPECT_FALSE(fs::exists(out));

    // A good build over an older test folder replaces it whole.
    writeText(dir / "t.yaml", kSource);
    ASSERT_EQ(kvpack({ "build", (dir / "t.yaml").string(), out.string() }).status, 0);
    writeText(out / "stale.txt", "old");
    ASSERT_EQ(kvpack({ "build", (dir / "t.yaml").string(), out.string() }).status, 0);
    EXPECT_FALSE(fs::exists(out / "stale.txt"));

    // A bad source does not touch the test folder that is there.
    std::string before = readText(out / "Test.dat");
    EXPECT_EQ(kvpack({ "build", (dir / "bad.yaml").string(), out.string() }).status, 1);
    EXPECT_EQ(readText(out / "Test.dat"), before);

    // A folder that is no test folder is never replaced.
    fs::path other = dir / "documents";
    writeText(other / "letter.txt", "keep me");
    Outcome refused = kvpack({ "build", (dir / "t.yaml").string(), other.string() });
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, HasSubstr("is not a test folder"));
    EXPECT_EQ(readText(other / "letter.txt"), "keep me");

    // Nothing is left beside the folders.
    EXPECT_EQ(entries(dir), (std::vector<std::string> { "bad.yaml", "documents", "out", "t.yaml" }));
}

// A script the client would refuse to load (more lines than its script table
// holds, counted with its includes) is an error of the build and of check.
// A test folder in which a client runs a session (it holds the session lock)
// is not replaced: the session would lose its files. Once it has ended it is.
TEST(PackCommand, AFolderWithARunningSessionIsNotReplaced)
{
    TempFolder temp;
    fs::path dir = temp.path();
    writeText(dir / "t.yaml", kSource);
    fs::path out = dir / "out";
    ASSERT_EQ(kvpack({ "build", (dir / "t.yaml").string(), out.string() }).status, 0);
    writeText(out / "OrigQ.dat", "the bank of the running session");
    {
        kv::base::FileLock session;
        ASSERT_EQ(session.acquire((out / "Session.lck").string()), kv::base::FileLock::Outcome::Held);
        Outcome refused = kvpack({ "build", (dir / "t.yaml").string(), out.string() });
        EXPECT_EQ(refused.status, 1);
        EXPECT_THAT(refused.err, HasSubstr("a client is running a session in it"));
        EXPECT_EQ(readText(out / "OrigQ.dat"), "the bank of the running session");
        EXPECT_EQ(entries(dir), (std::vector<std::string> { "out", "t.yaml" }));
    }
    EXPECT_EQ(kvpack({ "build", (dir / "t.yaml").string(), out.string() }).status, 0);
    EXPECT_FALSE(fs::exists(out / "OrigQ.dat"));
}

TEST(PackCommand, ARebuiltFolderKeepsTheResultsRecordedInIt)
{
    TempFolder temp;
    fs::path dir = temp.path();
    writeText(dir / "t.yaml", std::string(kSource) + "files: [notes.log]\n");
    writeText(dir / "notes.log", "the source's own notes");
    fs::path out = dir / "out";
    ASSERT_EQ(kvpack({ "build", (dir / "t.yaml").string(), out.string() }).status, 0);
    // What the programs record in a test folder, and a working file that is not kept.
    writeText(out / "student.dat", "the class's logins and scores");
    writeText(out / "Ann.log", "Ann's answers");
    writeText(out / "session_score.htm", "the launcher's score of the run");
    writeText(out / "notes.log", "changed in the folder");
    writeText(out / "OrigQ.dat", "");
    Outcome rebuilt = kvpack({ "build", (dir / "t.yaml").string(), out.string() });
    ASSERT_EQ(rebuilt.status, 0) << rebuilt.err;
    EXPECT_THAT(rebuilt.out, HasSubstr("kept the results of the old folder: Ann.log session_score.htm student.dat\n"));
    EXPECT_EQ(readText(out / "student.dat"), "the class's logins and scores");
    EXPECT_EQ(readText(out / "Ann.log"), "Ann's answers");
    EXPECT_EQ(readText(out / "session_score.htm"), "the launcher's score of the run");
    EXPECT_EQ(readText(out / "notes.log"), "the source's own notes");  // the source's file of that name wins
    EXPECT_FALSE(fs::exists(out / "OrigQ.dat"));
    EXPECT_EQ(entries(dir), (std::vector<std::string> { "notes.log", "out", "t.yaml" }));
}

TEST(PackCommand, AScriptTheClientCannotLoadIsRefused)
{
    TempFolder temp;
    fs::path dir = temp.path();
    std::string lines;
    for (int i = 0; i < 1200; ++i)
        lines += "message line " + std::to_string(i) + "\n";
    writeText(dir / "more.kvs", lines);
    writeText(dir / "t.yaml", std::string(kSource) + "script: |\n  onstart\n" + [&] {
        std::string indented;
        for (int i = 0; i < 900; ++i)
            indented += "  message own " + std::to_string(i) + "\n";
        return indented;
    }() + "  #INCLUDE more.kvs\n  end onstart\n");
    fs::path out = dir / "out";
    Outcome built = kvpack({ "build", (dir / "t.yaml").string(), out.string() });
    EXPECT_EQ(built.status, 1);
    EXPECT_THAT(built.err, HasSubstr("The script has 2102 lines; at most 2000 can be loaded."));
    EXPECT_THAT(built.err, HasSubstr("nothing was written"));
    EXPECT_EQ(entries(dir), (std::vector<std::string> { "more.kvs", "t.yaml" }));

    // A folder whose include grew past the table after it was built.
    writeText(dir / "more.kvs", "message short\n");
    ASSERT_EQ(kvpack({ "build", (dir / "t.yaml").string(), out.string() }).status, 0);
    EXPECT_EQ(kvpack({ "check", out.string() }).status, 0);
    writeText(out / "more.kvs", lines);
    Outcome checked = kvpack({ "check", out.string() });
    EXPECT_EQ(checked.status, 1);
    EXPECT_THAT(checked.out, HasSubstr("SCR_: the client refuses to load the script: The script has 2102 lines"));
}

TEST(PackCommand, AProblemAfterWrittenRecordsLeavesNothing)
{
    // The first questions are sound and go to disk as they are read; the
    // last one is not, or the source's script file is missing.
    const std::string twoGood = std::string(kSource) + "  - text: R\n    choices:\n      - text: b\n        correct: true\n";
    const struct {
        const char* what;
        std::string source;
        const char* message;
    } cases[] = {
        { "a bad last question", twoGood + "  - text: S\n    weight: 11\n", "question 3" },
        { "a missing script file", twoGood + "script_file: nowhere.bas\n", "cannot read the script file" },
    };
    for (const auto& c : cases) {
        for (const char* place : { "out", "made/for/it/out" }) {
            TempFolder temp;
            fs::path dir = temp.path();
            writeText(dir / "bad.yaml", c.source);
            Outcome bad = kvpack({ "build", (dir / "bad.yaml").string(), (dir / place).string() });
            EXPECT_EQ(bad.status, 1) << c.what;
            EXPECT_THAT(bad.err, HasSubstr(c.message)) << c.what;
            EXPECT_THAT(bad.err, HasSubstr("nothing was written")) << c.what;
            // Neither the folder nor anything made for it, nor what was being written.
            EXPECT_EQ(entries(dir), (std::vector<std::string> { "bad.yaml" })) << c.what << " into " << place;
        }
    }
}

// A disk that fills up while the folder is written: the message says why
// (the system's reason), and nothing is left behind.
TEST(PackCommand, AWriteTheDiskRefusesSaysWhy)
{
    // A bank smaller than one chunk of kvqd.dat is written at the end; a
    // larger one chunk by chunk while the source is still being read.
    for (int count : { 20, 80 }) {
        TempFolder temp;
        fs::path dir = temp.path();
        std::string source = "header:\n  test_name: T\nquestions:\n";
        for (int i = 1; i <= count; ++i)
            source += "  - text: Q" + std::to_string(i) + "\n    choices:\n      - text: a\n        correct: true\n";
        writeText(dir / "t.yaml", source);
        Outcome full;
        {
            // Files of this process stop growing at 32 KB (a write past it fails
            // with EFBIG instead of raising SIGXFSZ): the bank is larger.
            rlimit old {};
            ::getrlimit(RLIMIT_FSIZE, &old);
            auto handler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit = old;
            limit.rlim_cur = 32 * 1024;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            full = kvpack({ "build", (dir / "t.yaml").string(), (dir / "out").string() });
            ::setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, handler);
        }
        EXPECT_EQ(full.status, 1) << count;
        EXPECT_THAT(full.err, HasSubstr("kvqd.dat: " + std::string(std::strerror(EFBIG)))) << count;
        EXPECT_THAT(full.err, HasSubstr("nothing was written")) << count;
        EXPECT_EQ(entries(dir), (std::vector<std::string> { "t.yaml" })) << count;
    }
}

// A source that cannot be read is named with the system's reason.
TEST(PackCommand, AnUnreadableSourceSaysWhy)
{
    TempFolder temp;
    fs::path dir = temp.path();
    fs::create_directory(dir / "folder.yaml");
    const struct {
        const char* name;
        int error;
    } cases[] = {
        { "missing.yaml", ENOENT },
        { "folder.yaml", EISDIR },
    };
    for (const auto& c : cases) {
        Outcome failed = kvpack({ "build", (dir / c.name).string(), (dir / "out").string() });
        EXPECT_EQ(failed.status, 1) << c.name;
        EXPECT_THAT(failed.err, HasSubstr(std::string(c.name) + ": cannot read the test source: " + std::strerror(c.error)));
        EXPECT_THAT(failed.err, HasSubstr("nothing was written")) << c.name;
        EXPECT_FALSE(fs::exists(dir / "out")) << c.name;
    }
}
