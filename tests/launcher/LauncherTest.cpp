#include "PackageFixture.h"
#include "TempFolder.h"

#include "data/ScriptFile.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/frmBrowser.h"
#include "launcher/Launcher.h"
#include "ui/CommandLine.h"
#include "ui/Desktop.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace kv;
using namespace kv::launcher;
using F = kv::data::HeaderField;

namespace {

// A launcher on a package of two tests, started under headless with
// programs recorded instead of run. Dialogs are answered by `user`.
struct Package {
    TempFolder temp;
    PackageFixture package { temp.folder() };
    ui::headless::HeadlessBackend backend;
    ui::Desktop desktop { backend };
    base::Random random;
    base::Clock clock;
    std::unique_ptr<Launcher> launcher;
    std::vector<std::string> dialogs;  // "title: text" of each dialog shown
    std::string answer { "NO" };
    std::function<void()> onDialog;  // runs as each dialog shows, before it is answered

    explicit Package(std::vector<std::string> names = { "Networks", "", "Storage" })
    {
        package.writeConfig("(c) Example Press", "Practice Pack");
        package.writeTestList(names);
        package.writeTestFolder(1, { "Networks", "All about networks.", { "Cables", "Routing", "Cables", "Routing " } });
        package.writeTestFolder(2, { "Storage", "Disks.", { "Disks" } });
        backend.headlessPlatform().setRecordOnly(true);
        backend.setWaitHandler([this] {
            ui::Form* top = desktop.topModal();
            ASSERT_NE(top, nullptr);
            if (auto* browser = dynamic_cast<dialogs::frmBrowser*>(top)) {
                dialogs.push_back("browser " + browser->lblTitle.caption() + ": " + browser->WebBrowser1.documentHtml());
                browser->cmdClose.userClick();
                return;
            }
            auto* dialog = dynamic_cast<dialogs::DialogWindow*>(top);
            ASSERT_NE(dialog, nullptr) << top->internalName();
            dialogs.push_back(dialog->title() + ": " + dialog->lblMessage.text());
            if (onDialog)
                onDialog();
            ui::Control* button = top->find(top->scriptName() == "prompt" ? (answer == "YES" ? "cmdYes" : "cmdNo") : "cmdOK");
            ASSERT_NE(button, nullptr);
            button->userClick();
        });
        launcher = std::make_unique<Launcher>(desktop, random, clock, temp.folder(), "  ", ProgramLocator("k7pl"));
        launcher->start();
    }

    frm2& window() { return launcher->window(); }
    const std::vector<std::string>& started() { return backend.headlessPlatform().startedPrograms(); }
    std::string play() const { return temp.folder() + "play/"; }
    data::TestHeader header(const std::string& folder)
    {
        data::TestHeader h;
        EXPECT_TRUE(h.setBytes(base::readFileRange(folder + "test.dat", 0, data::TestHeader::kSize).value()).ok());
        return h;
    }
};

}

TEST(Launcher, StartsWithTheCatalogueAndNothingSelected)
{
    Package p;
    EXPECT_EQ(p.launcher->packageId(), "k7pl");
    EXPECT_EQ(p.window().caption(), "Practice Pack");
    EXPECT_EQ(p.window().lblTitle.caption(), "Practice Pack");
    EXPECT_EQ(p.window().lblCopyRight.caption(), "(c) Example Press");
    EXPECT_EQ(p.window().lblAboutNotice.caption(), "(c) Example Press");
    EXPECT_EQ(p.window().lstTestList.items(), (std::vector<std::string> { "Networks", "Storage" }));
    EXPECT_EQ(p.launcher->selectedIndex(), kNoSelection);

    // The second entry of the list is the second folder, not the third record.
    ASSERT_TRUE(p.window().lstTestList.userSelect(1).ok());
    EXPECT_EQ(p.launcher->currentTestFolder(), p.temp.folder() + "2/");
    EXPECT_EQ(p.window().lblSummary.caption(), "Disks.");

    ASSERT_TRUE(p.window().lstTestList.userSelect(0).ok());
    EXPECT_EQ(p.window().lblSelectedTest.caption(), "Networks");
    EXPECT_EQ(p.window().lblSummary.caption(), "All about networks.");
    EXPECT_EQ(p.window().lstCategoriesToUse.items(), (std::vector<std::string> { "Cables", "Routing" }));
    EXPECT_TRUE(p.window().cmdFocus.hasFocus());
}

TEST(Launcher, ASingleTestIsSelectedAtStart)
{
    Package p({ "Storage" });
    EXPECT_FALSE(p.window().lstTestList.visible());
    EXPECT_EQ(p.window().lblPracticeTests.caption(), "Storage");
    EXPECT_EQ(p.launcher->selectedIndex(), 0);
    EXPECT_EQ(p.window().lstTestList.listIndex(), 0);
}

TEST(Launcher, LaunchingWithoutASelectionAsksForOne)
{
    Package p;
    p.launcher->runCommand("<LAUNCH LEARNING MODE>|<LAUNCH CERTIFICATION MODE>|<LAUNCH FLASHCARD MODE>");
    EXPECT_EQ(p.dialogs, std::vector<std::string>(3, "Alert: Please select a test."));
    EXPECT_TRUE(p.started().empty());
}

TEST(Launcher, LearningModeRunsTheClientOnAPlayCopyWithTheStudentsChoices)
{
    Package p;
    ASSERT_TRUE(p.window().lstTestList.userSelect(0).ok());
    ASSERT_TRUE(base::writeFileAtomic(p.package.folder(1) + "Student.LOG", "x").ok());
    ASSERT_TRUE(base::writeFileAtomic(p.package.folder(1) + "notes.txt", "kept").ok());
    ASSERT_TRUE(base::createFolder(p.play()).ok());
    ASSERT_TRUE(base::writeFileAtomic(p.play() + "stale.txt", "old").ok());

    p.window().lblChooseCategories.userClick();
    ASSERT_TRUE(p.window().lstCategoriesToUse.userSelect(0).ok());
    p.window().cmdMoveOne.userClick();  // "Cables" is not used
    ASSERT_TRUE(p.window().cmbNumOfQuestions.userSelect(2).ok());
    p.window().cmdCategoriesApply.userClick();
    p.window().lblConfigureOptions.userClick();
    p.window().optNeverShowAnswer.userClick();
    p.window().cmdOptionsClose.userClick();
    p.window().cmdLaunchLearning.userClick();

    ASSERT_EQ(p.started().size(), 1u);
    auto words = ui::splitCommandLine(p.started()[0]);
    EXPECT_EQ(words, (std::vector<std::string> { "kvc", p.play() }));
    EXPECT_NE(p.started()[0].find("kvc  "), std::string::npos);  // two spaces, as the client expects
    EXPECT_TRUE(base::fileExists(p.play() + "notes.txt"));
    EXPECT_FALSE(base::fileExists(p.play() + "Student.LOG"));
    EXPECT_FALSE(base::fileExists(p.play() + "stale.txt"));

    data::TestHeader header = p.header(p.play());
    const data::Scrambler& s = p.package.scrambler();
    EXPECT_EQ(header.text(F::UseRules, s), "1");
    EXPECT_EQ(header.text(F::GenerationRules, s), "Rule\r\nMatch Category \"Routing\"\r\nUse 10\r\n\r\n");
    EXPECT_EQ(header.text(F::FeedbackIncorrect, s), "0");
    EXPECT_EQ(p.header(p.package.folder(1)).text(F::UseRules, s), "0");  // the installed test is untouched

    std::string history = base::readFile(p.temp.folder() + "scorelog.htm").value();
    EXPECT_NE(history.find("Details: Used these categories: -Routing <br>Used these settings: -Show Answers On"),
              std::string::npos);
}

TEST(Launcher, APlayFolderThatIsALinkIsReplacedWithoutTouchingWhereItPoints)
{
    Package p;
    TempFolder elsewhere;
    ASSERT_TRUE(base::writeFileAtomic(elsewhere.folder() + "precious.txt", "mine").ok());
    std::filesystem::create_directory_symlink(elsewhere.folder(), p.temp.folder() + "play");
    ASSERT_TRUE(p.window().lstTestList.userSelect(0).ok());
    p.window().cmdLaunchLearning.userClick();
    ASSERT_EQ(p.started().size(), 1u);
    EXPECT_EQ(base::readFile(elsewhere.folder() + "precious.txt").value(), "mine");
    EXPECT_FALSE(base::fileExists(elsewhere.folder() + "test.dat"));
    EXPECT_FALSE(std::filesystem::is_symlink(p.temp.folder() + "play"));
    EXPECT_TRUE(base::fileExists(p.play() + "test.dat"));
}

TEST(Launcher, MissedOnlyNamesTheInstalledTestAsSource)
{
    Package p;
    ASSERT_TRUE(p.window().lstTestList.userSelect(0).ok());
    (void)p.window().chkMissedOnly.setValue(1);
    p.window().cmdLaunchLearning.userClick();
    ASSERT_EQ(p.started().size(), 1u);
    EXPECT_EQ(ui::splitCommandLine(p.started()[0]),
              (std::vector<std::string> { "kvc", p.play(), "/source", p.package.folder(1) }));
    EXPECT_EQ(p.header(p.play()).text(F::GenerationRules, p.package.scrambler()),
              "Rule\r\nMatch ScriptTag \"<MISSED ONLY>\"\r\nUse ALL\r\n\r\n");
}

TEST(Launcher, CertificationModeClearsTheSessionFilesAndRunsTheInstalledTest)
{
    Package p;
    ASSERT_TRUE(p.window().lstTestList.userSelect(1).ok());
    for (const char* name : { "Student.log", ".log", "session_score.htm" })
        ASSERT_TRUE(base::writeFileAtomic(p.package.folder(2) + name, "old").ok());
    p.window().cmdLaunchCertification.userClick();
    ASSERT_EQ(p.started().size(), 1u);
    EXPECT_EQ(ui::splitCommandLine(p.started()[0]), (std::vector<std::string> { "kvc", p.package.folder(2) }));
    for (const char* name : { "Student.log", ".log", "session_score.htm" })
        EXPECT_FALSE(base::fileExists(p.package.folder(2) + name)) << name;
    EXPECT_TRUE(p.dialogs.empty());
    std::string history = base::readFile(p.temp.folder() + "scorelog.htm").value();
    EXPECT_NE(history.find(">Storage</font>"), std::string::npos);
    EXPECT_NE(history.find("Details: Standard Test (Default Authored Features)"), std::string::npos);
}

TEST(Launcher, ATestFolderGoneFromThePackageIsNamedWhenLaunched)
{
    Package p;
    std::filesystem::remove_all(p.package.folder(2));
    ASSERT_TRUE(p.window().lstTestList.userSelect(1).ok());
    for (ui::Control* launch : std::initializer_list<ui::Control*> { &p.window().cmdLaunchCertification,
                                                                     &p.window().cmdLaunchFlashcards }) {
        p.dialogs.clear();
        launch->userClick();
        EXPECT_TRUE(p.started().empty());
        ASSERT_EQ(p.dialogs.size(), 1u) << launch->displayName();
        EXPECT_EQ(p.dialogs[0], "Practice Pack: Error starting program \r\nThe test folder " + p.package.folder(2)
                                    + " does not exist.");
    }
}

// An entry that cannot be added is told; the user may try again, and the
// entry goes in once the history can be written.
TEST(Launcher, AScoreHistoryThatCannotBeWrittenIsToldAndTriedAgain)
{
    for (const char* answer : { "NO", "YES" }) {
        Package p;
        const std::string history = p.temp.folder() + "scorelog.htm";
        std::filesystem::create_directory(history);
        p.answer = answer;
        p.onDialog = [&] { std::filesystem::remove(history); };
        ASSERT_TRUE(p.window().lstTestList.userSelect(1).ok());
        p.window().cmdLaunchCertification.userClick();
        ASSERT_EQ(p.dialogs.size(), 1u) << answer;
        EXPECT_EQ(p.dialogs[0].rfind("Score History Not Updated: ", 0), 0u) << p.dialogs[0];
        EXPECT_NE(p.dialogs[0].find(history), std::string::npos) << p.dialogs[0];
        EXPECT_NE(p.dialogs[0].find("Try again?"), std::string::npos) << p.dialogs[0];
        base::Result<std::string> text = base::readFile(history);
        EXPECT_EQ(text.ok() && text->find(">Storage</font>") != std::string::npos, answer == std::string("YES")) << answer;
    }
}

TEST(Launcher, FlashCardModeFollowsTheScriptMarkers)
{
    struct Case {
        const char* what;
        std::string script;
        std::string dialog;
        std::string folder;  // "" none started; else the folder flash ran on
    };
    std::string tagged = data::ScriptFile::encode("sub x\r\n") + "\r\n"
        + data::ScriptFile::encode(std::string("rem ") + kFlashcardsRestrictedMarker);
    const Case cases[] = {
        { "no script", "", "", "test" },
        { "unavailable", data::ScriptFile::encode(std::string("'") + kFlashcardsUnavailableMarker), "Flash Cards Unavailable: Flash Cards are unavailable for the selected test.", "" },
        { "restricted, split over lines", tagged, "", "play" },
    };
    for (const Case& c : cases) {
        Package p;
        ASSERT_TRUE(p.window().lstTestList.userSelect(0).ok());
        if (!c.script.empty()) {
            ASSERT_TRUE(base::writeFileAtomic(p.package.folder(1) + "SCR_", c.script).ok());
        }
        p.window().cmdLaunchFlashcards.userClick();
        EXPECT_EQ(p.dialogs, c.dialog.empty() ? std::vector<std::string> {} : std::vector<std::string> { c.dialog }) << c.what;
        if (c.folder.empty()) {
            EXPECT_TRUE(p.started().empty()) << c.what;
            continue;
        }
        ASSERT_EQ(p.started().size(), 1u) << c.what;
        std::string folder = c.folder == "play" ? p.play() : p.package.folder(1);
        EXPECT_EQ(ui::splitCommandLine(p.started()[0]), (std::vector<std::string> { "flash", folder })) << c.what;
        if (c.folder == "play") {
            EXPECT_EQ(p.header(p.play()).text(F::GenerationRules, p.package.scrambler()),
                      "Rule\r\nMatch ScriptTag \"<FLASHCARD COMPATIBLE>\"\r\nuse all\r\n");
        }
        EXPECT_FALSE(base::fileExists(p.temp.folder() + "scorelog.htm")) << c.what;
    }
}

TEST(Launcher, ScoreHistoryIsViewedAndDeletedOnConfirmation)
{
    Package p;
    p.launcher->runCommand("<VIEW SCORE>");
    ASSERT_EQ(p.dialogs.size(), 1u);
    EXPECT_EQ(p.dialogs[0].rfind("No Score History Available: The Score History was not found.", 0), 0u);

    ASSERT_TRUE(base::writeFileAtomic(p.temp.folder() + "scorelog.htm", "<html>").ok());
    p.launcher->runCommand("<view score>");
    ASSERT_EQ(p.backend.headlessPlatform().shellOpened().size(), 1u);
    EXPECT_EQ(p.backend.headlessPlatform().shellOpened()[0], p.temp.folder() + "scorelog.htm");

    // A desktop with no program for HTML: the history shows in the launcher's
    // own browser window, and the "not found" message stays for a missing file.
    p.backend.headlessPlatform().setShellOpens(false);
    ASSERT_TRUE(base::writeFileAtomic(p.temp.folder() + "scorelog.htm",
                                      "<html><head><title>Score Record</title></head>\r\n\r\n<b>Networks</b> 75")
                    .ok());
    p.launcher->runCommand("<VIEW SCORE>");
    ASSERT_EQ(p.dialogs.size(), 2u);
    EXPECT_EQ(p.dialogs[1].rfind("browser Score Record: ", 0), 0u) << p.dialogs[1];
    EXPECT_NE(p.dialogs[1].find("Networks"), std::string::npos) << p.dialogs[1];

    p.answer = "NO";
    p.launcher->runCommand("<DELETE SCORE>");
    EXPECT_TRUE(base::fileExists(p.temp.folder() + "scorelog.htm"));
    p.answer = "YES";
    p.launcher->runCommand("<DELETE SCORE>");
    EXPECT_FALSE(base::fileExists(p.temp.folder() + "scorelog.htm"));
    EXPECT_EQ(p.dialogs.back(), "Delete Score History?: Are you sure you want to delete your score history?");
}

TEST(Launcher, CommandsOpenPanelsDocumentsAndClose)
{
    Package p;
    p.window().lblConfigureOptions.userClick();
    EXPECT_TRUE(p.window().fraOptions.visible());
    p.window().imgCategories.userClick();
    EXPECT_TRUE(p.window().fraCategories.visible());
    EXPECT_FALSE(p.window().fraOptions.visible());
    p.window().cmdCategoriesX.userClick();
    EXPECT_FALSE(p.window().fraCategories.visible());

    p.window().lblLink[0]->setTag("%DEPFOLDER%\\guide.pdf|<ABOUT>|<close>|<OPTIONS>");
    p.window().lblLink[0]->setVisible(true);
    p.window().lblLink[0]->userClick();
    EXPECT_EQ(p.backend.headlessPlatform().shellOpened(), (std::vector<std::string> { p.temp.folder() + "dep/guide.pdf" }));
    EXPECT_TRUE(p.window().fraAbout.visible());
    EXPECT_TRUE(p.launcher->closed());
    EXPECT_FALSE(p.window().fraOptions.visible());  // nothing after <CLOSE> runs
}

TEST(Launcher, TheKeyboardAloneReachesTheCommandsAndKeepsToAnOpenPanel)
{
    Package p;
    frm2& w = p.window();
    w.show();
    auto key = [&](int code, int shift = 0, char character = 0) { w.userKey(code, shift, character); };
    auto focused = [&] { return w.focusedControl() ? w.focusedControl()->displayName() : std::string("none"); };
    ASSERT_EQ(w.focusedControl(), &w.lstTestList);

    // Typing does not choose a test, and Tab leaves the list.
    w.userType("S");
    EXPECT_EQ(w.lstTestList.listIndex(), -1);
    key(ui::keys::Tab);
    EXPECT_EQ(focused(), "cmdLaunchLearning");

    // Alt+O opens the options on their first choice; Tab then Space changes the next one.
    key('O', ui::kAltMask);
    ASSERT_TRUE(w.fraOptions.visible());
    EXPECT_EQ(focused(), "chkShuffle");
    key(ui::keys::Tab);
    key(ui::keys::Space, 0, ' ');
    EXPECT_TRUE(w.fraOptions.visible());
    EXPECT_EQ(focused(), "chkEnableBack");
    EXPECT_EQ(w.chkEnableBack.value(), 0);

    // Tab keeps to the panel and the test list above it: never the close
    // glyph, nor the buttons the panel covers.
    std::vector<std::string> round;
    for (int i = 0; i < 12 && (round.empty() || round.back() != "chkEnableBack"); ++i) {
        key(ui::keys::Tab);
        round.push_back(focused());
    }
    EXPECT_EQ(round, (std::vector<std::string> { "chkCheat", "chkShowScore", "optAlwaysShowAnswer",
                                                 "optSometimesShowAnswer", "optNeverShowAnswer", "chkMissedOnly",
                                                 "cmdOptionsApply", "cmdOptionsClose", "lstTestList", "chkShuffle",
                                                 "chkEnableBack" }));

    // Escape closes the panel and gives the focus back; the buttons are reached again.
    key(ui::keys::Escape);
    EXPECT_FALSE(w.fraOptions.visible());
    EXPECT_EQ(focused(), "cmdLaunchLearning");
    key(ui::keys::Tab);
    EXPECT_EQ(focused(), "cmdLaunchCertification");

    // Alt+C and Alt+A open the other panels; the About panel's Close, pressed with Space, closes it.
    key('C', ui::kAltMask);
    ASSERT_TRUE(w.fraCategories.visible());
    EXPECT_EQ(focused(), "lstCategoriesToUse");
    round.clear();
    for (int i = 0; i < 10; ++i) {
        key(ui::keys::Tab);
        round.push_back(focused());
    }
    EXPECT_EQ(round, (std::vector<std::string> { "cmdMoveOne", "cmdMoveAll", "cmdBackOne", "cmdBackAll",
                                                 "lstCategoriesNotToUse", "cmbNumOfQuestions", "cmdCategoriesApply",
                                                 "cmdCategoriesClose", "lstTestList", "lstCategoriesToUse" }));
    key('A', ui::kAltMask);
    ASSERT_TRUE(w.fraAbout.visible());
    EXPECT_FALSE(w.fraCategories.visible());
    EXPECT_EQ(focused(), "cmdAboutClose");
    key(ui::keys::Space, 0, ' ');
    EXPECT_FALSE(w.fraAbout.visible());
    EXPECT_EQ(focused(), "cmdLaunchCertification");

    // A test chosen: the focus leaves the list for the hidden button, and Tab goes on from the list.
    ASSERT_TRUE(w.lstTestList.userSelect(1).ok());
    EXPECT_EQ(w.lblSelectedTest.caption(), "Storage");
    EXPECT_EQ(focused(), "cmdFocus");
    key(ui::keys::Tab);
    EXPECT_EQ(focused(), "cmdLaunchLearning");
    w.hide();
}
