#include "PackageFixture.h"
#include "TempFolder.h"

#include "launcher/LauncherCatalogue.h"
#include "launcher/LinkCommand.h"
#include "launcher/PropertyFile.h"
#include "launcher/frm2.h"
#include "ui/Desktop.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::launcher;

TEST(LauncherCatalogue, ListsNonEmptyNamesAndCreatesMissingFiles)
{
    TempFolder temp;
    PackageFixture package(temp.folder());
    package.writeConfig("(c) Example Press", "Practice Pack");
    package.writeTestList({ "  First Test  ", "", "Third Test" });

    LauncherCatalogue catalogue = LauncherCatalogue::read(temp.folder());
    EXPECT_EQ(catalogue.noticeLine, "(c) Example Press");
    EXPECT_EQ(catalogue.packageTitle, "Practice Pack");
    EXPECT_EQ(catalogue.testNames, (std::vector<std::string> { "First Test", "Third Test" }));
    EXPECT_TRUE(base::fileExists(temp.folder() + "lptest.dat"));

    TempFolder empty;
    LauncherCatalogue none = LauncherCatalogue::read(empty.folder());
    EXPECT_TRUE(none.testNames.empty());
    EXPECT_EQ(none.packageTitle, "");
    for (const char* name : { "lpcfg.dat", "xlptest.dat", "lptest.dat" })
        EXPECT_TRUE(base::fileExists(empty.folder() + name)) << name;
}

TEST(LinkCommand, SplitsPiecesAndRecognisesCommandsInAnyCase)
{
    struct Case {
        const char* command;
        std::vector<LinkPiece> pieces;
    };
    const Case cases[] = {
        { "<close>", { { LinkAction::Close, "<close>" } } },
        { "<LAUNCH LEARNING MODE>|<VIEW SCORE>",
          { { LinkAction::LaunchLearningMode, "<LAUNCH LEARNING MODE>" }, { LinkAction::ViewScore, "<VIEW SCORE>" } } },
        { " %DEPFOLDER%\\guide.pdf | <About> ",
          { { LinkAction::Open, "/pkg/dep/guide.pdf" }, { LinkAction::About, "<About>" } } },
        { "http://example.com/help", { { LinkAction::Open, "http://example.com/help" } } },
        { "<SOMETHING ELSE>||", { { LinkAction::Nothing, "<SOMETHING ELSE>" } } },
        { "<launch certification mode>|<Launch Flashcard Mode>|<delete score>|<options>|<categories>",
          { { LinkAction::LaunchCertificationMode, "<launch certification mode>" },
            { LinkAction::LaunchFlashcardMode, "<Launch Flashcard Mode>" },
            { LinkAction::DeleteScore, "<delete score>" },
            { LinkAction::Options, "<options>" },
            { LinkAction::Categories, "<categories>" } } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinkCommand::parse(c.command, "/pkg/dep/"), c.pieces) << c.command;
}

TEST(PropertyFile, CutsLinesAtTheFirstTwoDots)
{
    struct Case {
        const char* line;
        bool setting;
        const char* control;
        const char* property;
        const char* value;
    };
    const Case cases[] = {
        { "frm2.Caption My Package", true, "", "Caption", "My Package" },
        { "frm2.lblLink1.Visible True\r", true, "lblLink1", "Visible", "True" },
        { "x.lblLink2.Tag http://example.com/a.html", true, "lblLink2", "Tag", "http://example.com/a.html" },
        { "frm2.Caption Version 1.5", true, "Caption Version 1", "5", "" },
        { "' frm2.Caption commented out", false, "", "", "" },
        { "no dot on this line", false, "", "", "" },
        { "", false, "", "", "" },
    };
    for (const Case& c : cases) {
        auto setting = PropertyFile::parseLine(c.line);
        ASSERT_EQ(setting.has_value(), c.setting) << c.line;
        if (!setting)
            continue;
        EXPECT_EQ(setting->control, c.control) << c.line;
        EXPECT_EQ(setting->property, c.property) << c.line;
        EXPECT_EQ(setting->value, c.value) << c.line;
    }
}

TEST(PropertyFile, AppliesToTheWindowAndSkipsBadLines)
{
    ui::headless::HeadlessBackend backend;
    ui::Desktop desktop(backend);
    frm2 window(desktop);
    const char* file =
        "' the package's settings\r\n"
        "frm2.Caption Retitled\r\n"
        "frm2.lblLink1.Visible True\r\n"
        "frm2.lblLink1.Caption Study guide\r\n"
        "frm2.lblLink1.Tag %DEPFOLDER%\\guide.pdf\r\n"
        "frm2.cmdLink2.Caption Web site\r\n"
        "frm2.lblLink3.Visible maybe\r\n"
        "frm2.lblNoSuchControl.Visible True\r\n"
        "frm2.lblCopyRight.NoSuchProperty 1\r\n"
        "frm2.Caption Version 1.5\r\n"
        "frm2.lblLink3.Left 600";
    EXPECT_EQ(PropertyFile::apply(window, file), 6);
    EXPECT_EQ(window.caption(), "Retitled");
    EXPECT_TRUE(window.lblLink[0]->visible());
    EXPECT_EQ(window.lblLink[0]->caption(), "Study guide");
    EXPECT_EQ(window.lblLink[0]->tag(), "%DEPFOLDER%\\guide.pdf");
    EXPECT_EQ(window.cmdLink[1]->caption(), "Web site");
    EXPECT_FALSE(window.lblLink[2]->visible());
    EXPECT_EQ(window.lblLink[2]->left(), 600);
}

// On a screen smaller than the window (640 x 400 pixels for the windows) the
// window is cut down to it, but lays itself out whole: its bottom strip lies
// below the lowest launch button, as on a large screen, for the window to
// scroll to.
TEST(LauncherWindow, LaysItselfOutWholeOnASmallScreen)
{
    const ui::Size screens[] = { { 1280 * ui::kTwipsPerPixel, 1024 * ui::kTwipsPerPixel },
                                 { 640 * ui::kTwipsPerPixel, 400 * ui::kTwipsPerPixel } };
    int stripTop = 0;
    for (const ui::Size& screen : screens) {
        ui::headless::HeadlessBackend backend;
        backend.headlessPlatform().setScreenSize(screen);
        ui::Desktop desktop(backend);
        frm2 window(desktop);
        SCOPED_TRACE("screen " + std::to_string(screen.width) + " x " + std::to_string(screen.height));
        EXPECT_LE(window.height(), screen.height);
        EXPECT_EQ(window.designSize().height, frm2::kHeight);
        const int lowest = window.cmdLaunchCertification.top() + window.cmdLaunchCertification.height();
        EXPECT_GE(window.lblBottomStrip.top(), lowest);
        if (stripTop == 0)
            stripTop = window.lblBottomStrip.top();
        EXPECT_EQ(window.lblBottomStrip.top(), stripTop);
    }
}
