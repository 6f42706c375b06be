// The client's command line, the KVC.DAT start-up path and the version box.

#include "TempFolder.h"
#include "base/Clock.h"
#include "base/File.h"
#include "base/Random.h"
#include "data/Scrambler.h"
#include "session/ClientCommandLine.h"
#include "session/ClientStartup.h"
#include "session/StartupPathFile.h"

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
