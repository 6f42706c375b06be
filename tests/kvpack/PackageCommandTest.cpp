#include "base/FileLock.h"
#include "pack/PackageCommand.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

#include "PackTestEnv.h"

using namespace kv::pack;
namespace fs = std::filesystem;

namespace {

constexpr const char* kTestSource = "header:\n  test_name: Capitals\n  description: Cities of Europe.\n"
                                    "questions:\n  - text: Capital of France?\n    type: typed\n    answer: Paris\n";

struct PackageRun {
    PackTestEnv env;
    TempFolder temp;
    fs::path src { fs::path(temp.path()) / "src" };
    std::ostringstream out;
    std::ostringstream err;

    PackageRun()
    {
        writeText(src / "capitals.yaml", kTestSource);
        writeText(src / "tests/second.yaml", "header:\n  test_name: Second\nquestions:\n  - text: Q?\n"
                                             "    choices: [{text: a, correct: true}, b]\n");
        writeText(src / "logo.jpg", "JPEG");
        writeText(src / "learn.ico", "ICO1");
        writeText(src / "cert.ico", "ICO2");
        writeText(src / "start.wav", "RIFF");
        writeText(src / "window.txt", "' the exit link\nfrm2.lblLink1.Visible True\nfrm2.lblLink1.Caption Caf\xC3\xA9\n");
    }
    int run(const std::string& catalogue, const fs::path& target)
    {
        writeText(src / "catalogue.yaml", catalogue);
        return PackageCommand::run({ (src / "catalogue.yaml").string(), target.string() }, env.scrambler, env.clock,
                                   out, err);
    }
};

}

TEST(PackageCommand, WritesTheFilesTheLauncherReads)
{
    PackageRun r;
    fs::path pkg = fs::path(r.temp.path()) / "pkg";
    ASSERT_EQ(r.run("package:\n  id: science\n  title: Science Practice\n  notice: (c) 2026 Example School\n"
                    "branding:\n  logo: logo.jpg\n  icons: [learn.ico, cert.ico]\n  properties: window.txt\n"
                    "sounds: [start.wav]\n"
                    "tests:\n  - capitals.yaml\n  - source: tests/second.yaml\n    name: The second test\n",
                    pkg),
              0)
        << r.err.str();
    std::string config = readText(pkg / "lpcfg.dat");
    ASSERT_EQ(config.size(), 230u);
    EXPECT_EQ(config.substr(0, 24), "(c) 2026 Example School ");
    EXPECT_EQ(config.substr(140, 17), "Science Practice ");
    std::string list = readText(pkg / "xlptest.dat");
    ASSERT_EQ(list.size(), 2 * 650u);
    EXPECT_EQ(list.substr(100, 9), "Capitals ");        // the test's own name
    EXPECT_EQ(list.substr(650 + 100, 16), "The second test ");
    EXPECT_TRUE(fs::exists(pkg / "lptest.dat"));
    EXPECT_TRUE(fs::exists(pkg / "1" / "Test.dat"));
    EXPECT_TRUE(fs::exists(pkg / "2" / "kvqd.dat"));
    EXPECT_EQ(readText(pkg / "dep/science_logo.jpg"), "JPEG");
    EXPECT_EQ(readText(pkg / "dep/science_icon1.ico"), "ICO1");
    EXPECT_EQ(readText(pkg / "dep/science_icon2.ico"), "ICO2");
    EXPECT_EQ(readText(pkg / "start.wav"), "RIFF");
    // The property file in Windows-1252 with CR LF line ends.
    EXPECT_EQ(readText(pkg / "dep/science_cfg.txt"),
              "' the exit link\r\nfrm2.lblLink1.Visible True\r\nfrm2.lblLink1.Caption Caf\xE9\r\n");

    // A package is replaced by the next build of it; the score history and
    // the tests' logs stay. A test left out of the catalogue may not take
    // its results with it.
    writeText(pkg / "scorelog.htm", "<html>the history</html>");
    writeText(pkg / "1" / "Student.log", "answers");
    writeText(pkg / "2" / "Ann.log", "Ann's answers");
    ASSERT_EQ(r.run("package:\n  title: Again\ntests:\n  - capitals.yaml\n", pkg), 1);
    EXPECT_NE(r.err.str().find("holds results (Ann.log) and the catalogue has no test 2 now; move them away first"),
              std::string::npos)
        << r.err.str();
    EXPECT_EQ(readText(pkg / "2" / "Ann.log"), "Ann's answers");
    fs::remove(pkg / "2" / "Ann.log");
    r.out.str("");
    ASSERT_EQ(r.run("package:\n  title: Again\ntests:\n  - capitals.yaml\n", pkg), 0) << r.err.str();
    EXPECT_EQ(readText(pkg / "lpcfg.dat").substr(140, 6), "Again ");
    EXPECT_FALSE(fs::exists(pkg / "2"));
    EXPECT_FALSE(fs::exists(pkg / "dep/science_logo.jpg"));
    EXPECT_EQ(readText(pkg / "scorelog.htm"), "<html>the history</html>");
    EXPECT_EQ(readText(pkg / "1" / "Student.log"), "answers");
    EXPECT_NE(r.out.str().find("kept the results of the old package: scorelog.htm 1/Student.log\n"), std::string::npos)
        << r.out.str();
}

TEST(PackageCommand, RefusalsNameThePlaceAndWriteNothing)
{
    struct Case {
        const char* what;
        std::string catalogue;
        const char* message;
    } cases[] = {
        { "unknown key", "package:\n  title: T\n  colour: red\ntests: [capitals.yaml]\n",
          "catalogue.yaml:3: unknown key \"colour\" under package" },
        { "title too long", "package:\n  title: " + std::string(51, 'x') + "\ntests: [capitals.yaml]\n",
          "catalogue.yaml:2: the title has 51 characters; it holds at most 50" },
        { "outside the folder", "tests: [../capitals.yaml]\n", "may not leave the catalogue's folder" },
        { "missing source", "tests: [nowhere.yaml]\n", "catalogue.yaml:1: the test source \"nowhere.yaml\" is not a file" },
        { "too many icons", "branding:\n  icons: [a, b, c, d, e, f, g, h, i]\ntests: [capitals.yaml]\n",
          "icons lists 9 files; there are 8 places" },
        { "no tests", "package:\n  title: T\n", "the catalogue lists no tests" },
        { "an empty list of tests", "package:\n  title: T\ntests: []\n", "tests lists no test source" },
        { "bad id", "package:\n  id: ../x\ntests: [capitals.yaml]\n", "the package id must be one word" },
        { "broken YAML", "tests: [capitals.yaml\n", "catalogue.yaml:" },
    };
    for (const Case& c : cases) {
        PackageRun r;
        fs::path pkg = fs::path(r.temp.path()) / "pkg";
        EXPECT_EQ(r.run(c.catalogue, pkg), 1) << c.what;
        EXPECT_NE(r.err.str().find(c.message), std::string::npos) << c.what << ": " << r.err.str();
        EXPECT_NE(r.err.str().find("nothing was written"), std::string::npos) << c.what;
        EXPECT_FALSE(fs::exists(pkg)) << c.what;
    }

    // A test source with an error is named with its own line.
    PackageRun r;
    writeText(r.src / "capitals.yaml", "questions:\n  - text: Q\n    weight: twelve\n");
    EXPECT_EQ(r.run("tests: [capitals.yaml]\n", fs::path(r.temp.path()) / "pkg"), 1);
    EXPECT_NE(r.err.str().find("capitals.yaml:3"), std::string::npos) << r.err.str();

    // A folder that is not a package is not replaced.
    fs::path other = fs::path(r.temp.path()) / "documents";
    writeText(other / "letter.txt", "keep me");
    writeText(r.src / "capitals.yaml", kTestSource);
    EXPECT_EQ(r.run("tests: [capitals.yaml]\n", other), 1);
    EXPECT_EQ(readText(other / "letter.txt"), "keep me");
}

// A test the launcher started runs in a numbered folder or in play/: the
// package is not replaced under it, and is once the session has ended.
TEST(PackageCommand, APackageWithARunningSessionIsNotReplaced)
{
    PackageRun r;
    fs::path pkg = fs::path(r.temp.path()) / "pkg";
    const std::string catalogue = "package:\n  title: Science\ntests:\n  - capitals.yaml\n";
    ASSERT_EQ(r.run(catalogue, pkg), 0) << r.err.str();
    for (const char* folder : { "1", "play" }) {
        SCOPED_TRACE(folder);
        fs::create_directories(pkg / folder);
        writeText(pkg / folder / "OrigQ.dat", "the bank of the running session");
        {
            kv::base::FileLock session;
            ASSERT_EQ(session.acquire((pkg / folder / "Session.lck").string()), kv::base::FileLock::Outcome::Held);
            r.err.str("");
            EXPECT_EQ(r.run(catalogue, pkg), 1);
            EXPECT_NE(r.err.str().find("a client is running a session in it"), std::string::npos) << r.err.str();
            EXPECT_EQ(readText(pkg / folder / "OrigQ.dat"), "the bank of the running session");
        }
        EXPECT_EQ(r.run(catalogue, pkg), 0) << r.err.str();
        EXPECT_FALSE(fs::exists(pkg / folder / "OrigQ.dat"));
    }
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(r.temp.path()))
        left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string> { "pkg", "src" })) << "a folder written beside the package was left";
}
