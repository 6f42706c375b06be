#include "base/Path.h"

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

#include "TempFolder.h"

using namespace kv::base;
namespace fs = std::filesystem;

namespace {

void touch(const std::string& file) { std::ofstream(file) << "x"; }

// Stamps the folder's modification time `seconds` from now, as if its last
// change had been made then; `wholeSecond` drops the fraction of a second.
void stampFolder(const std::string& folder, long long seconds, bool wholeSecond = false)
{
    timespec times[2] {};
    ::clock_gettime(CLOCK_REALTIME, &times[1]);
    times[1].tv_sec += seconds;
    if (wholeSecond)
        times[1].tv_nsec = 0;
    times[0] = times[1];
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
}

timespec folderTime(const std::string& folder)
{
    struct stat status {};
    ::stat(folder.c_str(), &status);
    return status.st_mtim;
}

void restoreFolderTime(const std::string& folder, const timespec& time)
{
    timespec times[2] { time, time };
    ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
}

}

// Names found without regard to case follow the folder as it changes: each
// step changes the folder after a lookup made while the folder was long at
// rest (so its listing could be kept), then looks again.
TEST(FolderNames, LookupsFollowAddedRemovedAndRenamedFiles)
{
    TempFolder dir;
    const std::string d = dir.path();
    touch(d + "/Test.dat");
    touch(d + "/Other.WAV");
    struct Step {
        const char* change;
        std::function<void()> apply;
        const char* asked;
        const char* found;
    };
    const Step steps[] = {
        { "at rest", [] { }, "other.wav", "Other.WAV" },
        { "missing", [] { }, "nex.wav", "nex.wav" },
        { "added", [&] { touch(d + "/NEX.WAV"); }, "nex.wav", "NEX.WAV" },
        { "renamed", [&] { fs::rename(d + "/NEX.WAV", d + "/Nex.Wav"); }, "NEX.wav", "Nex.Wav" },
        { "removed", [&] { fs::remove(d + "/Nex.Wav"); }, "nex.wav", "nex.wav" },
        { "a subfolder added", [&] { fs::create_directory(d + "/Pics"); }, "pics\\a.gif", "Pics/a.gif" },
        { "the folder part in another case", [] { }, "PICS\\a.gif", "Pics/a.gif" },
    };
    for (const Step& step : steps) {
        stampFolder(d, -3600);
        localPath(d + "/nex.wav");  // a lookup while at rest
        step.apply();
        EXPECT_EQ(localPath(d + "\\" + step.asked).string(), d + "/" + step.found) << step.change;
    }
}

// A change made just after a lookup may carry the very time the folder had
// then (file times move in steps): a folder changed recently, or stamped in
// the future, is listed again on every lookup.
TEST(FolderNames, RecentFolderTimesDoNotHideChanges)
{
    struct Stamp {
        const char* what;
        long long seconds;
        bool wholeSecond;
    };
    const Stamp stamps[] = {
        { "now", 0, false },
        { "in the future", 3600, false },
        { "a whole second ago, as volumes keeping seconds stamp it", -1, true },
    };
    for (const Stamp& stamp : stamps) {
        TempFolder dir;
        const std::string d = dir.path();
        stampFolder(d, stamp.seconds, stamp.wholeSecond);
        const timespec seen = folderTime(d);
        EXPECT_EQ(localPath(d + "/nex.wav").string(), d + "/nex.wav") << stamp.what;
        touch(d + "/NEX.WAV");
        restoreFolderTime(d, seen);  // the change carries the same time
        EXPECT_EQ(localPath(d + "/nex.wav").string(), d + "/NEX.WAV") << stamp.what;
    }
}
