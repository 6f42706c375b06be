#include "TempFolder.h"

#include "base/File.h"
#include "ui/ProcessRunner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using kv::ui::ProcessRunner;

TEST(ProcessRunner, RunsWithoutAShellAndGivesTheExitStatus)
{
    TempFolder folder;
    // Quoting follows the Windows rules; no shell sees the line, so $HOME stays as written.
    auto status = ProcessRunner::runAndWait("sh -c \"test \\\"$0\\\" = sh && exit 7\"", folder.folder());
    ASSERT_TRUE(status.ok()) << status.message();
    EXPECT_EQ(*status, 7);

    std::string script = folder.folder() + "write.sh";
    ASSERT_TRUE(kv::base::writeFileAtomic(script, "#!/bin/sh\nprintf '%s|' \"$@\" > out.txt\n").ok());
    ::chmod(script.c_str(), 0755);
    // A name ending ".exe" also finds the program without it; the working folder is the child's.
    status = ProcessRunner::runAndWait("write.sh.exe \"two words\" $HOME a\\\"b", folder.folder());
    ASSERT_TRUE(status.ok()) << status.message();
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(*kv::base::readFile(folder.folder() + "out.txt"), "two words|$HOME|a\"b|");

    auto missing = ProcessRunner::runAndWait("no-such-program-here arg", folder.folder());
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, 53);
    EXPECT_FALSE(ProcessRunner::start("", folder.folder()).ok());
}

TEST(ProcessRunner, AServedWaitKeepsCallingBackUntilTheProgramEnds)
{
    TempFolder folder;
    int calls = 0;
    auto status = ProcessRunner::runAndWait("sh -c \"sleep 0.5; exit 3\"", folder.folder(), [&calls] {
        ++calls;
        ::usleep(10000);
    });
    ASSERT_TRUE(status.ok()) << status.message();
    EXPECT_EQ(*status, 3);
    EXPECT_GT(calls, 3);
    // A program that cannot start is reported at once; nothing is waited for.
    calls = 0;
    auto missing = ProcessRunner::runAndWait("no-such-program-here", folder.folder(), [&calls] { ++calls; });
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(calls, 0);
    // A working folder that does not exist fails the start instead of running elsewhere.
    EXPECT_FALSE(ProcessRunner::runAndWait("/bin/true", folder.folder() + "nowhere/").ok());
}

TEST(ProcessRunner, AStartedProgramRunsInItsFolderWithoutBeingWaitedFor)
{
    TempFolder folder;
    ASSERT_TRUE(ProcessRunner::start("sh -c \"pwd > where.txt\"", folder.folder()).ok());
    // Waiting for the other process to write its line, not timing it: the file
    // appears (empty) before the line is in it.
    auto where = kv::base::readFile(folder.folder() + "where.txt");
    for (int i = 0; i < 3000 && !(where.ok() && where->ends_with("\n")); ++i) {
        ::usleep(10000);
        where = kv::base::readFile(folder.folder() + "where.txt");
    }
    ASSERT_TRUE(where.ok());
    EXPECT_EQ(*where, folder.path() + "\n");
    EXPECT_FALSE(ProcessRunner::start("no-such-program-here", folder.folder()).ok());
}

TEST(ProcessRunner, VolumeSerialNumbersAreStablePerFolder)
{
    auto a = ProcessRunner::volumeSerialNumber("/tmp");
    auto b = ProcessRunner::volumeSerialNumber("/tmp/");
    ASSERT_TRUE(a.ok());
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(*a, *b);
    EXPECT_FALSE(ProcessRunner::volumeSerialNumber("/no/such/folder/at/all").ok());
}
