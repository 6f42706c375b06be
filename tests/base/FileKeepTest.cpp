#include "base/File.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TempFolder.h"

using namespace kv::base;

namespace {

int entriesIn(const std::string& folder)
{
    int count = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

}

// The bank kept under a second name stays as it was when the first name is
// replaced; moving one name over the other leaves one file; an interrupted
// keep changes nothing.
TEST(File, KeptFileOutlivesTheReplacementOfItsFirstName)
{
    TempFolder dir;
    std::string working = dir.path() + "/kvqd.dat";
    std::string kept = dir.path() + "/OrigQ.dat";
    ASSERT_TRUE(writeFileAtomic(working, "bank").ok());
    ASSERT_TRUE(writeFileAtomic(kept, "").ok());

    for (int step = 0; step < 2; ++step) {
        failFileChangesAfter(step);
        EXPECT_FALSE(keepFileAs(working, kept).ok());
        failFileChangesAfter(-1);
        EXPECT_EQ(*readFile(kept), "");
        EXPECT_EQ(entriesIn(dir.path()), 2);
    }
    ASSERT_TRUE(keepFileAs(working, kept).ok());
    EXPECT_EQ(*readFile(kept), "bank");
    ASSERT_TRUE(writeFileAtomic(working, "set").ok());
    EXPECT_EQ(*readFile(kept), "bank");
    EXPECT_EQ(*readFile(working), "set");

    // Both names of one file: the move leaves the target alone.
    ASSERT_TRUE(keepFileAs(kept, working).ok());
    ASSERT_TRUE(renameFile(kept, working).ok());
    EXPECT_FALSE(std::filesystem::exists(kept));
    EXPECT_EQ(*readFile(working), "bank");
    EXPECT_EQ(entriesIn(dir.path()), 1);
}

TEST(File, PiecesAreWrittenInOrderAsOneFile)
{
    TempFolder dir;
    std::string file = dir.path() + "/set.dat";
    // Small pieces gathered, a large one written on its own, in order.
    std::string large(3 << 20, 'L');
    std::vector<std::string> parts { "a", "bc", large, "", "d" };
    std::vector<std::string_view> pieces(parts.begin(), parts.end());
    ASSERT_TRUE(writeFileAtomic(file, pieces).ok());
    EXPECT_EQ(*readFile(file), "abc" + large + "d");

    std::string seen;
    ASSERT_TRUE(readFilePieces(file, 1, 2 + large.size(), 1 << 20, [&](std::string_view piece) {
        EXPECT_LE(piece.size(), std::size_t(1) << 20);
        seen += piece;
        return Status {};
    }).ok());
    EXPECT_EQ(seen, "bc" + large);
    EXPECT_FALSE(readFilePieces(file, 0, large.size() + 10, 4096, [](std::string_view) { return Status {}; }).ok());
}
