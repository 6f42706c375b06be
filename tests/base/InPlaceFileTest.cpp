#include "base/File.h"
#include "base/InPlaceFile.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "TempFolder.h"

using namespace kv::base;

// One file kept open and written over again and again holds exactly the last
// content, whether it grew or shrank, and comes back when it was deleted.
TEST(InPlaceFile, HoldsExactlyTheLastContent)
{
    TempFolder dir;
    const std::string path = dir.path() + "/Slot.jnl";
    InPlaceFile file(path);
    EXPECT_FALSE(fileExists(path)) << "nothing is opened before the first write";
    for (const std::string& content : { std::string("a journal of some length\n"), "longer: " + std::string(9000, 'x'), std::string("short"),
                                       std::string("short"), std::string() }) {
        ASSERT_TRUE(file.overwrite(content).ok());
        EXPECT_EQ(*readFile(path), content);
    }
    ASSERT_TRUE(file.overwrite("before").ok());
    std::filesystem::remove(path);
    ASSERT_TRUE(file.overwrite("after the file was deleted").ok());
    EXPECT_EQ(*readFile(path), "after the file was deleted");
    // Closed and opened again, it still cuts a longer file short.
    file.close();
    ASSERT_TRUE(file.overwrite("x").ok());
    EXPECT_EQ(*readFile(path), "x");
}

// Each write is one step of the fault injection: a stopped write changes nothing.
TEST(InPlaceFile, AStoppedWriteLeavesTheFileAsItWas)
{
    TempFolder dir;
    const std::string path = dir.path() + "/Slot.jnl";
    InPlaceFile file(path);
    ASSERT_TRUE(file.overwrite("old").ok());
    failFileChangesAfter(1);
    EXPECT_TRUE(file.overwrite("one").ok());
    EXPECT_FALSE(file.overwrite("two").ok());
    failFileChangesAfter(-1);
    EXPECT_EQ(*readFile(path), "one");
    InPlaceFile missing(dir.path() + "/no such folder/Slot.jnl");
    EXPECT_FALSE(missing.overwrite("lost").ok());
}
