#include "base/Cp1252.h"
#include "base/File.h"
#include "base/Path.h"
#include "base/ProgramFiles.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TempFolder.h"

using namespace kv::base;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

}

TEST(ProgramFiles, ConfigFolderFollowsXdgRules)
{
    ScopedEnv home("HOME", "/home/student");
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "/srv/conf");
        EXPECT_EQ(configFolder(), "/srv/conf/kv/");
    }
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(configFolder(), "/home/student/.config/kv/");
    }
    {
        // A relative value is ignored, as the XDG rules say.
        ScopedEnv xdg("XDG_CONFIG_HOME", "relative/conf");
        EXPECT_EQ(configFolder(), "/home/student/.config/kv/");
    }
}

TEST(ProgramFiles, WritableProgramFolderKeepsItsFile)
{
    // The test runs from the build tree, a folder it may write: not installed.
    EXPECT_FALSE(runsInstalled());
    TempFolder program;
    TempFolder config;
    ScopedEnv xdg("XDG_CONFIG_HOME", config.path().c_str());
    EXPECT_EQ(programFilePath(program.folder(), "KVC.DAT"), program.folder() + "KVC.DAT");
    EXPECT_EQ(userFilePath(program.folder(), "KVC.DAT"), program.folder() + "KVC.DAT");
    EXPECT_FALSE(std::filesystem::exists(config.path() + "/kv"));
}

// A program folder that cannot be written to at all (here: one that does not
// exist, which even root cannot write into) sends the file to the
// configuration folder, which is created.
TEST(ProgramFiles, UnwritableProgramFolderUsesTheConfigFolder)
{
    TempFolder config;
    ScopedEnv xdg("XDG_CONFIG_HOME", (config.path() + "/conf").c_str());
    EXPECT_EQ(programFilePath(config.folder() + "no/such/program/", "KVC.DAT"), config.path() + "/conf/kv/KVC.DAT");
    EXPECT_TRUE(std::filesystem::is_directory(config.path() + "/conf/kv"));
}

TEST(ProgramFiles, ReadOnlyProgramFolderUsesTheConfigFolder)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    TempFolder program;
    TempFolder config;
    ScopedEnv xdg("XDG_CONFIG_HOME", config.path().c_str());
    ::chmod(program.path().c_str(), 0555);
    std::string path = programFilePath(program.folder(), "KVC.DAT");
    ::chmod(program.path().c_str(), 0755);
    EXPECT_EQ(path, config.path() + "/kv/KVC.DAT");
    EXPECT_TRUE(std::filesystem::is_directory(config.path() + "/kv"));
}

TEST(FileNames, NamesFromTheDiskKeepTheirBytes)
{
    struct Case {
        const char* onDisk;
        const char* inside;
    } cases[] = {
        { "plain", "plain" },
        { "T\xC3\xA9st \xC3\xA9", "T\xE9st \xE9" },  // UTF-8 "é" is Windows-1252 E9
        { "T\xE9st", "T\xE9st" },                      // a lone E9 is not UTF-8: kept
        { "\xD0\x96", "\xD0\x96" },                    // Cyrillic Zhe has no code: kept
        { "a\xC3", "a\xC3" },                          // a cut sequence at the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileNameToText(c.onDisk), c.inside) << c.onDisk;
}

TEST(FileNames, NonUtf8AndUnicodeFoldersOpen)
{
    TempFolder root;
    for (const char* name : { "T\xC3\xA9st \xC3\xA9", "T\xE9st", "\xD0\x96urnal" }) {
        std::filesystem::create_directory(root.path() + "/" + name);
        ASSERT_TRUE(writeFileAtomic(root.folder() + name + "/test.dat", "header").ok());
        std::string inside = fileNameToText(root.folder() + name + "/test.dat");
        auto bytes = readFile(inside);
        ASSERT_TRUE(bytes.ok()) << name << ": " << bytes.message();
        EXPECT_EQ(*bytes, "header");
        // Listing the folder gives back the name that opens it.
        EXPECT_EQ(localPath(inside).string(), root.path() + "/" + name + "/test.dat");
    }
}
