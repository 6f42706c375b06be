#include "base/File.h"
#include "base/StaleTemporaries.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "TempFolder.h"

using namespace kv::base;
namespace fs = std::filesystem;

// Only the temporaries of the caller's own files that stood unchanged long
// enough go: a fresh one may be another process's write in progress.
TEST(StaleTemporaries, OnlyOldTemporariesOfTheNamedFilesAreRemoved)
{
    TempFolder dir;
    const std::string folder = dir.folder();
    struct Case { const char* name; std::chrono::seconds age; bool removed; };
    const Case cases[] = {
        { "KVC.DAT.tmp-1f2e", std::chrono::hours(2), true },
        { "scorelog.htm.tmp-9a8b7c6d5e4f3a2b", kStaleTemporaryAge + std::chrono::seconds(5), true },
        { "KVC.DAT.tmp-77", std::chrono::seconds(30), false },            // maybe being written now
        { "KVC.DAT.tmp-78", -std::chrono::hours(1), false },              // changed "later" by a clock ahead
        { "kvc.dat.tmp-1f2f", std::chrono::hours(2), false },             // another name
        { "other.txt.tmp-1f30", std::chrono::hours(2), false },
        { "KVC.DAT.tmp-xyz", std::chrono::hours(2), false },              // not the temporary pattern
        { "KVC.DAT", std::chrono::hours(2), false },
    };
    const auto now = fs::file_time_type::clock::now();
    for (const Case& c : cases) {
        ASSERT_TRUE(writeFileAtomic(folder + c.name, "half").ok()) << c.name;
        fs::last_write_time(folder + c.name, now - c.age);
    }
    // A folder and a link of the pattern are not files of ours.
    fs::create_directory(folder + "KVC.DAT.tmp-aa");
    fs::last_write_time(folder + "KVC.DAT.tmp-aa", now - std::chrono::hours(2));
    fs::create_symlink(folder + "KVC.DAT", folder + "KVC.DAT.tmp-bb");

    EXPECT_EQ(removeStaleTemporaries(folder, { "KVC.DAT", "scorelog.htm" }), 2);
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(folder + c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::is_directory(folder + "KVC.DAT.tmp-aa"));
    EXPECT_TRUE(fs::is_symlink(folder + "KVC.DAT.tmp-bb"));
    EXPECT_EQ(removeStaleTemporaries(folder + "missing/", { "KVC.DAT" }), 0);
}
