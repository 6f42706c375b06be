// Runs the real k7pl under a drive script on a package with a stand-in
// client beside the launcher binary: the stand-in records how it was started.

#ifdef K7PL_PROGRAM

#include "PackageFixture.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

struct DrivenLauncher {
    TempFolder temp;
    std::string bin { temp.folder() + "bin/" };
    std::string pkg { temp.folder() + "pkg/" };
    PackageFixture package { pkg };

    DrivenLauncher()
    {
        fs::create_directories(bin);
        fs::create_directories(pkg + "dep");
        fs::copy_file(K7PL_PROGRAM, bin + "k7pl");
        // The stand-in client: its arguments and working folder, then a session log of one correct answer worth 100.
        std::string standIn = "#!/bin/sh\n"
                              "printf '%s|' \"$@\" > \"" + pkg + "ran.txt\"\n"
                              "pwd >> \"" + pkg + "ran.txt\"\n"
                              "cp \"" + pkg + "answer.bin\" \"$1/Student.log\"\n";
        EXPECT_TRUE(kv::base::writeFileAtomic(bin + "kvc", standIn).ok());
        fs::permissions(bin + "kvc", fs::perms::owner_all);
        EXPECT_TRUE(kv::base::writeFileAtomic(pkg + "answer.bin",
                                              PackageFixture::answer(kv::data::AnswerResult::Correct, 100).toBytes()).ok());
        package.writeConfig("(c) Example Press", "Practice Pack");
        package.writeTestList({ "Networks", "Storage" });
        package.writeTestFolder(1, { "Networks", "All about networks and the cables between them.", { "Cables", "Routing" } });
        package.writeTestFolder(2, { "Storage", "Disks, tapes and the files on them.", { "Disks" } });
        EXPECT_TRUE(kv::base::writeFileAtomic(pkg + "dep/k7pl_cfg.txt",
                                              "' close link\r\nfrm2.lblLink1.Visible True\r\nfrm2.lblLink1.Caption Exit\r\n"
                                              "frm2.lblLink1.Tag <CLOSE>\r\n").ok());
    }

    // Runs the launcher in `folder` (the package's by default) with its
    // configuration folder inside the temporary folder.
    int run(const std::string& platform, const std::string& drive, int expectedStatus = 0, std::string folder = {})
    {
        if (folder.empty())
            folder = pkg;
        EXPECT_TRUE(kv::base::writeFileAtomic(temp.folder() + "steps.drive", drive).ok());
        std::string command = "cd '" + folder + "' && LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME='"
            + temp.folder() + "config' '" + bin + "k7pl' --platform " + platform + " --drive '" + temp.folder()
            + "steps.drive' > '" + temp.folder() + "out.txt' 2>&1";
        int status = std::system(command.c_str());
        std::string output = kv::base::readFile(temp.folder() + "out.txt").value();
        EXPECT_TRUE(WIFEXITED(status)) << output;
        if (WEXITSTATUS(status) != expectedStatus)
            ADD_FAILURE() << output;
        return WEXITSTATUS(status);
    }
};

}

TEST(K7plDrive, CertificationModeRunsTheClientBesideTheLauncherAndRecordsTheScore)
{
    DrivenLauncher d;
    EXPECT_EQ(d.run("headless",
                    "expect 2\n"
                    "assert 2.Caption == \"Practice Pack\"\n"
                    "click 2.cmdLaunchCertification\n"
                    "expect msgbox\n"
                    "assert msgbox.lblMessage.Text == \"Please select a test.\"\n"
                    "click msgbox.cmdOK\n"
                    "expect 2\n"
                    "select 2.lstTestList \"Storage\"\n"
                    "assert 2.lblSummary.Caption == \"Disks, tapes and the files on them.\"\n"
                    "click 2.cmdLaunchCertification\n"
                    "expect 2\n"
                    "click 2.lblLink1\n"),
              0);
    std::string ran = kv::base::readFile(d.pkg + "ran.txt").value();
    EXPECT_EQ(ran, d.pkg + "2/|" + fs::path(d.pkg + "2").string() + "\n");
    std::string history = kv::base::readFile(d.pkg + "scorelog.htm").value();
    EXPECT_NE(history.find(">Storage</font>"), std::string::npos);
    EXPECT_NE(history.find("<table width=\"100%\""), std::string::npos);
}

// Started where no package is (a folder without catalogue files, or with only
// the empty ones an earlier start left there), the launcher says how to build
// a package and ends with status 1, creating no files.
TEST(K7plDrive, WithoutAPackageItSaysHowToBuildOne)
{
    struct Case {
        const char* name;
        bool emptyCatalogue;
    };
    for (const Case& c : { Case { "no catalogue files", false }, Case { "empty catalogue files", true } }) {
        SCOPED_TRACE(c.name);
        DrivenLauncher d;
        std::string home = d.temp.folder() + "home/";
        fs::create_directories(home);
        if (c.emptyCatalogue) {
            for (const char* name : { "lpcfg.dat", "xlptest.dat", "lptest.dat" })
                EXPECT_TRUE(kv::base::writeFileAtomic(home + name, "").ok());
        }
        EXPECT_EQ(d.run("headless",
                        "expect msgbox\n"
                        "assert msgbox.lblTitle.Caption == \"No Test Package\"\n"
                        "assert msgbox.lblMessage.Text ~= \"No test package is installed\"\n"
                        "assert msgbox.lblMessage.Text ~= \"kvpack package catalogue.yaml FOLDER\"\n"
                        "assert msgbox.lblMessage.Text ~= \"cd FOLDER && k7pl\"\n"
                        "click msgbox.cmdOK\n",
                        1, home),
                  1);
        std::size_t files = 0;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home))
            files += entry.is_regular_file() ? 1 : 0;
        EXPECT_EQ(files, c.emptyCatalogue ? 3u : 0u);
        EXPECT_FALSE(fs::exists(d.temp.folder() + "config/kv/lpcfg.dat"));
    }
}

// The temporaries an append of the score history left when its launcher
// died go at the next start, once they are stale; a fresh one may be another
// launcher's append on the same folder, and other names are not its own.
TEST(K7plDrive, StaleTemporariesOfTheScoreHistoryGoAtStart)
{
    DrivenLauncher d;
    const auto now = fs::file_time_type::clock::now();
    struct Case { const char* name; std::chrono::minutes age; bool kept; };
    const Case cases[] = {
        { "scorelog.htm.tmp-1a2b", std::chrono::minutes(90), false },
        { "scorelog.htm.tmp-3c4d", std::chrono::minutes(0), true },
        { "lptest.dat.tmp-5e6f", std::chrono::minutes(90), true },
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(kv::base::writeFileAtomic(d.pkg + c.name, "<html>half").ok());
        fs::last_write_time(d.pkg + c.name, now - c.age);
    }
    EXPECT_EQ(d.run("headless", "expect 2\nclick 2.lblLink1\n"), 0);
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(d.pkg + c.name), c.kept) << c.name;
}

// A package with a title but no tests yet is still a package: its window opens.
TEST(K7plDrive, APackageWithoutTestsOpensItsWindow)
{
    DrivenLauncher d;
    d.package.writeTestList({});
    EXPECT_EQ(d.run("headless",
                    "expect 2\n"
                    "assert 2.Caption == \"Practice Pack\"\n"
                    "click 2.lblLink1\n"),
              0);
}

#ifdef K7PL_HAS_QT
TEST(K7plDrive, SnapshotsUnderQt)
{
    DrivenLauncher d;
    std::string out = std::string(KV_BINARY_DIR) + "/tests/launcher/";
    EXPECT_EQ(d.run("qt",
                    "expect 2\n"
                    "select 2.lstTestList \"Networks\"\n"
                    "snapshot 2 " + out + "k7pl-main.png\n"
                    "click 2.lblConfigureOptions\n"
                    "snapshot 2 " + out + "k7pl-options.png\n"
                    "click 2.lblChooseCategories\n"
                    "snapshot 2 " + out + "k7pl-categories.png\n"
                    "click 2.imgAbout\n"
                    "snapshot 2 " + out + "k7pl-about.png\n"
                    "click 2.lblLink1\n"),
              0);
    EXPECT_TRUE(fs::exists(out + "k7pl-main.png"));
}
#endif

#endif
