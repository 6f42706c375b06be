#include "TempFolder.h"

#include "base/AbsentFiles.h"
#include "base/File.h"
#include "base/Path.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

using namespace kv::base;
namespace fs = std::filesystem;

namespace {

// Moves the folder's modification time an hour back, as of a folder left
// alone for a while (a folder changed a moment ago is not trusted yet).
void settle(const std::string& folder)
{
    fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

}

TEST(AbsentFiles, RulesOutOnlyWhatIsNotThereWhileTheFolderStaysAsItWas)
{
    TempFolder folder;
    const std::string f = folder.folder();
    ASSERT_TRUE(writeFileAtomic(f + "COR.wav", "RIFF").ok());
    fs::create_symlink(f + "gone.wav", f + "link.wav");
    settle(folder.path());
    AbsentFiles absent;
    struct Case { const char* name; bool ruledOut; };
    const Case cases[] = {
        { "nex.wav", true },    // no entry of any case
        { "cor.wav", false },   // there, under another case
        { "link.wav", false },  // there, a link to nothing: its target may come
    };
    for (const Case& c : cases) {
        const std::string path = f + c.name;
        absent.note(path, localPath(path), std::string("shown ") + c.name);
        EXPECT_EQ(absent.find(path).has_value(), c.ruledOut) << c.name;
    }
    EXPECT_EQ(absent.find(f + "nex.wav"), "shown nex.wav");

    // Adding the file changes the folder: it is looked for again.
    ASSERT_TRUE(writeFileAtomic(f + "nex.wav", "RIFF").ok());
    EXPECT_FALSE(absent.find(f + "nex.wav"));

    // A folder changed a moment ago is not trusted to keep a later change apart.
    fs::remove(f + "nex.wav");
    absent.note(f + "nex.wav", localPath(f + "nex.wav"), "shown");
    EXPECT_FALSE(absent.find(f + "nex.wav"));
}
