#include "base/File.h"
#include "base/FileReader.h"
#include "base/Path.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "TempFolder.h"

using namespace kv::base;

TEST(Path, AbsoluteAndJoin)
{
    EXPECT_TRUE(isAbsolutePath("c:\\tests\\a"));
    EXPECT_TRUE(isAbsolutePath("/tmp/a"));
    EXPECT_FALSE(isAbsolutePath("tests\\a"));
    EXPECT_EQ(joinPath("c:\\t\\", "x.gif"), "c:\\t\\x.gif");
    EXPECT_EQ(joinPath("/t", "x.gif"), "/t/x.gif");
    EXPECT_EQ(joinPath("/t/", "/abs/x.gif"), "/abs/x.gif");
    EXPECT_EQ(folderOf("a\\b\\test.dat"), "a\\b\\");
    EXPECT_EQ(fileNameOf("a/b\\test.dat"), "test.dat");
    EXPECT_EQ(localPath("c:\\tmp\\x").string(), "/tmp/x");
}

TEST(Path, NamesMatchWithoutRegardToCase)
{
    TempFolder dir;
    ASSERT_TRUE(writeFileAtomic(dir.path() + "/Sub/Test.dat", "x").ok() == false);  // no folder yet
    ASSERT_TRUE(createFolder(dir.path() + "/Sub").ok());
    ASSERT_TRUE(writeFileAtomic(dir.path() + "/Sub/Test.dat", "abc").ok());
    Result<std::string> read = readFile(dir.path() + "\\SUB\\TEST.DAT");
    ASSERT_TRUE(read.ok()) << read.message();
    EXPECT_EQ(*read, "abc");
    // A new file keeps the name as written.
    ASSERT_TRUE(writeFileAtomic(dir.path() + "/sub/New.TXT", "n").ok());
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/Sub/New.TXT"));
}

TEST(File, AtomicReplaceLeavesOldOrNew)
{
    TempFolder dir;
    std::string file = dir.path() + "/bank.dat";
    ASSERT_TRUE(writeFileAtomic(file, "old").ok());
    for (int step = 0; step < 2; ++step) {
        failFileChangesAfter(step);
        EXPECT_FALSE(writeFileAtomic(file, "new").ok());
        failFileChangesAfter(-1);
        EXPECT_EQ(*readFile(file), "old");
    }
    // The stop before the rename left its temporary file, as a process that
    // died there would; recovery knows it by its name.
    std::vector<std::string> others;
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().filename() != "bank.dat")
            others.push_back(e.path().filename().string());
    ASSERT_EQ(others.size(), 1u);
    EXPECT_TRUE(isTemporaryName(others[0])) << others[0];
    std::filesystem::remove(dir.path() + "/" + others[0]);

    ASSERT_TRUE(writeFileAtomic(file, "new").ok());
    EXPECT_EQ(*readFile(file), "new");
    // A write that completes leaves no temporary file behind.
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(File, FolderCreationIsAStep)
{
    TempFolder dir;
    failFileChangesAfter(0);
    EXPECT_FALSE(createFolder(dir.path() + "/new/deeper").ok());
    EXPECT_TRUE(createFolder(dir.path()).ok());  // a folder already there changes nothing
    EXPECT_FALSE(beginFileChange(dir.path() + "/x").ok());
    failFileChangesAfter(-1);
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/new"));
    EXPECT_TRUE(createFolder(dir.path() + "/new/deeper").ok());
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "/new/deeper"));
    EXPECT_TRUE(beginFileChange(dir.path() + "/x").ok());
}

TEST(File, RangesAndErrors)
{
    TempFolder dir;
    std::string file = dir.path() + "/r.dat";
    ASSERT_TRUE(writeFileRange(file, 4, "XY").ok());
    EXPECT_EQ(*readFile(file), std::string("\0\0\0\0XY", 6));
    EXPECT_EQ(*readFileRange(file, 4, 2), "XY");
    EXPECT_FALSE(readFileRange(file, 5, 2).ok());
    Result<std::string> missing = readFile(dir.path() + "/none.dat");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.message().find("none.dat"), std::string::npos);
    EXPECT_FALSE(removeFile(dir.path() + "/none.dat").ok());
    ASSERT_TRUE(createIfMissing(dir.path() + "/empty.txt").ok());
    EXPECT_EQ(*fileSize(dir.path() + "/empty.txt"), 0u);
}

// Reads spread over several buffers (empty ones among them) and batches of
// pieces written at once give the bytes in order; reading past the end fails.
TEST(File, PiecesReadAndWrittenInOneGo)
{
    TempFolder dir;
    const std::string path = dir.path() + "/p.dat";
    AtomicFileWriter out(path);
    ASSERT_TRUE(out.begin().ok());
    ASSERT_TRUE(out.append("ab").ok());
    const std::string_view batch[] = { "cde", "", "fghij" };
    ASSERT_TRUE(out.appendBatch(batch).ok());
    ASSERT_TRUE(out.append("k").ok());
    ASSERT_TRUE(out.commit().ok());
    EXPECT_EQ(*readFile(path), "abcdefghijk");

    FileReader reader;
    ASSERT_TRUE(reader.open(path).ok());
    std::string a(2, '.'), b, c(5, '.');
    const std::span<char> pieces[] = { a, b, c };
    ASSERT_TRUE(reader.read(3, pieces).ok());
    EXPECT_EQ(a + b + c, "defghij");
    EXPECT_FALSE(reader.read(7, pieces).ok());
}
