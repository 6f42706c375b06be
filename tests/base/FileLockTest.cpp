#include "base/File.h"
#include "base/FileLock.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

using namespace kv::base;
using Outcome = FileLock::Outcome;

// The lock guards the file the name holds: a file replaced by a rename or
// deleted under the lock leaves the old lock guarding nothing, and the
// name's new file is locked afresh.
TEST(FileLock, TheLockIsOnTheFileTheNameHoldsNow)
{
    TempFolder dir;
    const std::string path = dir.folder() + "history.htm";
    FileLock first;
    ASSERT_EQ(first.acquire(path), Outcome::Held);
    EXPECT_TRUE(fileExists(path));
    FileLock second;
    EXPECT_EQ(second.acquire(path), Outcome::Busy);
    EXPECT_EQ(second.acquire(path, std::chrono::milliseconds(0)), Outcome::Busy);
    EXPECT_FALSE(second.held());

    ASSERT_TRUE(writeFileAtomic(path, "replaced").ok());
    EXPECT_EQ(second.acquire(path), Outcome::Held);
    FileLock third;
    EXPECT_EQ(third.acquire(path), Outcome::Busy);

    ASSERT_TRUE(removeFile(path).ok());
    EXPECT_EQ(third.acquire(path), Outcome::Held);
    EXPECT_TRUE(fileExists(path));

    third.release();
    EXPECT_EQ(second.acquire(path, std::chrono::milliseconds(0)), Outcome::Held);
    EXPECT_EQ(FileLock().acquire(dir.folder() + "missing/lock"), Outcome::Unavailable);
}
