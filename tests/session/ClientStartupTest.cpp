// The client's command line, the KVC.DAT start-up path and the version box.

#include "TempFolder.h"
#include "base/Clock.h"
#include "base/File.h"
#include "base/Random.h"
#include "data/Scrambler.h"
#include "session/ClientCommandLine.h"
#include "session/ClientStartup.h"
#include "session/StartupPathFile.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace kv;
using session::ClientCommandLine;

TEST(ClientCommandLine, FormsOfTheCommandLine)
{
    struct Case {
        const char* text;
        bool version;
        const char* folder;
        const char* source;
    };
    const Case cases[] = {
        { "/version", true, "", "" },
        { "  /VERSION  ", true, "", "" },
        // Only the whole text is the version request; otherwise it is a folder.
        { "/version extra", false, "/version extra", "" },
        { "", false, "", "" },
        { "C:\\play\\", false, "C:\\play\\", "" },
        { "C:\\play\\  /source C:\\tests\\1\\", false, "C:\\play\\", "C:\\tests\\1\\" },
        { "/tmp/play/ /SOURCE /tmp/orig/ ", false, "/tmp/play/", "/tmp/orig/" },
        // Everything after "/source" and the one character that follows it.
        { "/a/ /source", false, "/a/", "" },
        { "/a/ /sourceX/b/", false, "/a/", "/b/" },
        // Inside a folder name it is part of the name.
        { "/home/u/source/pkg/", false, "/home/u/source/pkg/", "" },
        { "/home/u/Source/play/ /source /home/u/source/pkg/", false, "/home/u/Source/play/", "/home/u/source/pkg/" },
    };
    for (const Case& c : cases) {
        ClientCommandLine line = ClientCommandLine::parse(c.text);
        EXPECT_EQ(line.version, c.version) << c.text;
        EXPECT_EQ(line.testFolder, c.folder) << c.text;
        EXPECT_EQ(line.sourceFolder, c.source) << c.text;
    }
}

TEST(ClientCommandLine, HeaderPaths)
{
    EXPECT_EQ(session::headerPathOfFolder("C:\\play\\"), "C:\\play\\test.dat");
    EXPECT_EQ(session::headerPathOfFolder("/tmp/play"), "/tmp/play/test.dat");
    // How a file manager opens a test folder: the header file itself.
    EXPECT_EQ(session::headerPathOfFolder("/tmp/play/Test.dat"), "/tmp/play/Test.dat");
    EXPECT_EQ(session::headerPathOfFolder("/tmp/contest.dat/"), "/tmp/contest.dat/test.dat");
    // Arguments are UTF-8 like file names; the text inside is Windows-1252.
    EXPECT_EQ(ClientCommandLine::join({ "/tmp/T\xC3\xA9st \xC3\xA9/" }), "/tmp/T\xE9st \xE9/");
    EXPECT_EQ(session::normaliseHeaderPath("C:\\\\kv\\\\t1\\test.dat"), "C:\\kv\\t1\\test.dat");
    EXPECT_EQ(session::testFolderOfHeaderPath("/tmp/play/TEST.DAT"), "/tmp/play/");
    EXPECT_EQ(ClientCommandLine::join({ "/tmp/a/", "/source", "/tmp/b/" }), "/tmp/a/ /source /tmp/b/");
}

TEST(ClientCommandLine, FileAddressesAreTheirLocalPaths)
{
    struct Case {
        const char* argument;
        const char* text;
    };
    const Case cases[] = {
        { "file:///tmp/My%20Tests/Pr%C3%BCfung/test.dat", "/tmp/My Tests/Pr\xFC" "fung/test.dat" },
        { "FILE://localhost/tmp/a%2fb/", "/tmp/a/b/" },
        { "file:///tmp/100%25/", "/tmp/100%/" },
        // Not a path of this machine, or not a whole escape: left as given.
        { "file://server/share/t/", "file://server/share/t/" },
        { "file:///tmp/a%2/", "file:///tmp/a%2/" },
        { "file:///tmp/a%00b/", "file:///tmp/a%00b/" },
        { "/tmp/file:/x/", "/tmp/file:/x/" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClientCommandLine::join({ c.argument }), c.text) << c.argument;
}

TEST(StartupPathFile, StoresAndReadsBackAnExistingHeader)
{
    TempFolder program;
    TempFolder test;
    base::Random random;
    random.seed(7);
    base::Clock clock;
    data::Scrambler scrambler(random, clock);
    session::StartupPathFile file(program.folder(), scrambler);

    // Missing: created empty by the open, no stored path.
    EXPECT_FALSE(file.storedHeaderPath().has_value());
    EXPECT_TRUE(base::fileExists(file.path()));
    EXPECT_EQ(base::fileSize(file.path()).value(), 0u);

    std::string header = test.folder() + "Test.dat";
    ASSERT_TRUE(base::writeFileAtomic(header, "x").ok());
    ASSERT_TRUE(file.store(header).ok());
    EXPECT_EQ(base::fileSize(file.path()).value(), session::kStartupPathRecordLength);
    EXPECT_NE(base::readFile(file.path()).value().find("Test.dat"), 0u);  // stored scrambled
    EXPECT_EQ(file.storedHeaderPath().value_or(""), header);

    // A stored path whose file was deleted leads to the locator.
    ASSERT_TRUE(base::removeFile(header).ok());
    EXPECT_FALSE(file.storedHeaderPath().has_value());
}

namespace {

struct StoredPaths {
    TempFolder program;
    TempFolder test;
    base::Random random;
    base::Clock clock;
    data::Scrambler scrambler { random, clock };
    session::StartupPathFile file { program.folder(), scrambler };

    std::string header(const std::string& name)
    {
        std::string path = test.folder() + name;
        EXPECT_TRUE(base::writeFileAtomic(path, "x").ok());
        return path;
    }
    std::vector<std::string> temporaries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(program.path()))
            if (base::isTemporaryName(entry.path().filename().string()))
                names.push_back(entry.path().string());
        return names;
    }
};

}

// The record is replaced whole: a store that dies before its rename leaves
// the path stored before, and its temporary goes once it is stale.
TEST(StartupPathFile, AStoreCutShortKeepsTheStoredPath)
{
    StoredPaths s;
    const std::string first = s.header("First.dat");
    const std::string second = s.header("Second.dat");
    ASSERT_TRUE(s.file.store(first).ok());

    base::failFileChangesAfter(1);  // the temporary is written, the rename never comes
    EXPECT_FALSE(s.file.store(second).ok());
    base::failFileChangesAfter(-1);
    EXPECT_EQ(s.file.storedHeaderPath().value_or(""), first);
    ASSERT_EQ(s.temporaries().size(), 1u);

    s.file.removeStaleTemporaries();
    EXPECT_EQ(s.temporaries().size(), 1u);  // fresh: maybe another program's store
    std::filesystem::last_write_time(s.temporaries()[0], std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    s.file.removeStaleTemporaries();
    EXPECT_TRUE(s.temporaries().empty());

    ASSERT_TRUE(s.file.store(second).ok());
    EXPECT_EQ(s.file.storedHeaderPath().value_or(""), second);
    EXPECT_TRUE(s.temporaries().empty());
    EXPECT_EQ(base::fileSize(s.file.path()).value(), session::kStartupPathRecordLength);
}

// A KVC.DAT that is a link to a file kept elsewhere stays a link: the record
// is written through it.
TEST(StartupPathFile, ALinkNamedLikeTheFileIsWrittenThrough)
{
    StoredPaths s;
    TempFolder elsewhere;
    const std::string kept = elsewhere.folder() + "shared.dat";
    ASSERT_TRUE(base::writeFileAtomic(kept, "").ok());
    std::filesystem::create_symlink(kept, s.file.path());

    const std::string header = s.header("Test.dat");
    ASSERT_TRUE(s.file.store(header).ok());
    EXPECT_TRUE(std::filesystem::is_symlink(s.file.path()));
    EXPECT_EQ(base::fileSize(kept).value(), session::kStartupPathRecordLength);
    EXPECT_EQ(s.file.storedHeaderPath().value_or(""), header);
}

TEST(ClientStartup, VersionTextCarriesTheBuildsInformation)
{
    std::string text = session::versionText();
    EXPECT_NE(text.find("\r\nVersion "), std::string::npos);
    EXPECT_NE(text.find("\r\n\r\n"), std::string::npos);
    // Major, minor and revision, separated by ".".
    std::size_t at = text.find("Version ") + 8;
    std::string number = text.substr(at, text.find('\r', at) - at);
    EXPECT_EQ(std::count(number.begin(), number.end(), '.'), 2) << number;
}
