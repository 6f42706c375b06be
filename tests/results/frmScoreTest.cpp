#include "TempFolder.h"

#include "base/Clock.h"
#include "base/Random.h"
#include "data/QuestionFile.h"
#include "data/QuestionRecord.h"
#include "data/Scrambler.h"
#include "data/TestFolder.h"
#include "results/ScoreReport.h"
#include "results/frmScore.h"
#include "ui/Desktop.h"
#include "ui/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kv;
using kv::data::QuestionField;
using kv::results::frmScore;

namespace {

struct Hooks : dialogs::DialogHooks {
    std::vector<std::string> calls;
    void applyInterfaceProperties(ui::Form& form, std::initializer_list<std::string_view> keys) override
    {
        calls.push_back("properties " + form.scriptName() + " " + std::string(*keys.begin()));
    }
    bool runWindowHandler(ui::Form&, std::string_view scriptName, dialogs::WindowHandler which) override
    {
        const char* names[] = { "load", "resize", "eventtimer" };
        calls.push_back(std::string(names[static_cast<int>(which)]) + " " + std::string(scriptName));
        return false;
    }
};

// A test folder whose working file holds three choice questions in two
// categories, the third unscored; and the session that answered them.
struct Report {
    TempFolder temp;
    base::Random random;
    base::Clock clock;
    data::Scrambler scrambler { random, clock };
    data::TestFolder folder { temp.folder(), scrambler };
    ui::headless::HeadlessBackend backend;
    ui::Desktop desktop { backend };
    dialogs::DialogSettings settings;
    Hooks hooks;
    std::vector<data::AnswerState> answers;
    std::string student;
    results::ScoreReportContext context;
    std::function<void(frmScore&)> user;
    int waits { 0 };

    Report()
    {
        random.setFixedSeed(5);
        clock.setManual({ 2026, 3, 4, 10, 20, 30 });
        settings.hooks = &hooks;
        data::QuestionFile file = folder.workingFile();
        const char* categories[] = { "Safety", "Tools", "Safety" };
        const char* weights[] = { "5", "5", "0" };
        for (int n = 1; n <= 3; ++n) {
            data::QuestionRecord q;
            EXPECT_TRUE(q.setText(QuestionField::QuestionType, "1", scrambler).ok());
            EXPECT_TRUE(q.setText(QuestionField::Weight, weights[n - 1], scrambler).ok());
            EXPECT_TRUE(q.setText(QuestionField::Category, categories[n - 1], scrambler).ok());
            EXPECT_TRUE(q.setText(QuestionField::ChoiceCorrect, "1", scrambler, 1).ok());
            EXPECT_TRUE(q.setText(QuestionField::Choices, "Yes", scrambler, 1).ok());
            EXPECT_TRUE(q.setText(QuestionField::Choices, "No", scrambler, 2).ok());
            EXPECT_TRUE(q.setText(QuestionField::QuestionText, "Question " + std::to_string(n) + "?", scrambler).ok());
            EXPECT_TRUE(file.write(n, q).ok());
        }
        answers.resize(3);
        answers[0].result = data::AnswerResult::Correct;
        answers[0].pointValue = 50;
        answers[0].choiceSelected[0] = true;
        answers[1].pointValue = 50;
        answers[1].choiceSelected[1] = true;
        answers[2].choiceSelected[1] = true;

        context.testName = "Workshop Safety";
        context.passingScore = "70";
        context.totalPoints = "100";
        context.sessionScore = 50;
        context.answers = answers;
        context.studentName = &student;
        context.elapsedTime = "00:12:34";
        context.folder = &folder;
        context.scrambler = &scrambler;
        context.clock = &clock;
        backend.setWaitHandler([this] {
            ++waits;
            auto* window = dynamic_cast<frmScore*>(desktop.topModal());
            ASSERT_NE(window, nullptr);
            user(*window);
        });
    }
};

}

// Tab goes round every button (the summary hands the focus on to the next
// one), Shift+Tab back; a click on the summary leaves the focus on Exit.
TEST(ScoreReport, TabReachesEveryButtonAndTheSummaryHandsTheFocusOn)
{
    Report r;
    r.context.allowPrint = true;
    r.user = [&](frmScore& w) {
        ASSERT_EQ(w.focusedControl(), &w.cmdExit);
        const auto tab = [&](int shift) {
            w.keyDown(ui::keys::Tab, shift);
            return w.focusedControl();
        };
        EXPECT_EQ(tab(0), &w.cmdPrintReport);
        EXPECT_EQ(tab(0), &w.cmdPrintScore);
        EXPECT_EQ(tab(0), &w.cmdExit);
        EXPECT_EQ(tab(0), &w.cmdPrintReport);
        EXPECT_EQ(tab(ui::kShiftMask), &w.cmdExit);
        EXPECT_EQ(tab(ui::kShiftMask), &w.cmdPrintScore);
        EXPECT_EQ(tab(0), &w.cmdExit);
        EXPECT_TRUE(w.txtReport.setFocus().ok());
        w.txtReport.userMouse(ui::MouseAction::Down, {});
        w.txtReport.userMouse(ui::MouseAction::Up, {});
        EXPECT_EQ(w.focusedControl(), &w.cmdExit);
        w.cmdExit.userClick();
    };
    (void)results::ShowScoreReport(r.desktop, r.settings, r.context);
    EXPECT_EQ(r.waits, 1);
}

TEST(ScoreReport, ShowsScoreVerdictAndGeneratedSummary)
{
    Report r;
    ui::Form mainWindow(r.desktop, "frmMain", "test");
    mainWindow.move(100, 100, 9000, 7000);
    std::string summary;
    r.user = [&](frmScore& w) {
        EXPECT_EQ(mainWindow.width(), 0);  // the question window has shrunk away
        EXPECT_EQ(w.lblTitle.caption(), "Workshop Safety");
        EXPECT_EQ(w.lblMyScore.caption(), "Your Score          50");
        EXPECT_EQ(w.lblPassingScore.caption(), "Passing score     70");
        EXPECT_EQ(w.barMyScore.width(), 2250);
        EXPECT_EQ(w.barPassingScore.width(), 3150);
        EXPECT_EQ(w.barMyScore.backColor(), ui::Color::rgb(255, 0, 0));
        EXPECT_EQ(w.lblGrade.caption(), "FAIL");
        EXPECT_EQ(w.lblResults.caption(), "Test Results :  Student");
        EXPECT_EQ(w.lblInfo.caption(), "Date :  03-04-2026            Elapsed Time :  00:12:34");
        EXPECT_FALSE(w.cmdPrintReport.visible());
        EXPECT_FALSE(w.cmdPrintScore.visible());
        summary = w.txtReport.text();
        // Layout: the summary box and the buttons by the table.
        EXPECT_EQ(w.txtReport.width(), w.picResults.width() - 720);
        EXPECT_EQ(w.txtReport.height(), w.picResults.height() - 2970);
        EXPECT_EQ(w.cmdExit.left() + w.cmdExit.width(), w.txtReport.left() + w.txtReport.width());
        EXPECT_EQ(w.cmdExit.top(), w.txtReport.top() + w.txtReport.height() + 120);
        EXPECT_EQ(w.cmdPrintScore.left() + w.cmdPrintScore.width(), w.cmdExit.left() - 90);
        EXPECT_EQ(w.cmdPrintReport.left() + w.cmdPrintReport.width(), w.cmdPrintScore.left() - 90);
        // Holding the mouse on the summary blanks it until released.
        w.txtReport.userMouse(ui::MouseAction::Down, {});
        EXPECT_EQ(w.txtReport.text(), "");
        w.txtReport.userMouse(ui::MouseAction::Up, {});
        EXPECT_EQ(w.txtReport.text(), summary);
        w.cmdExit.userClick();
    };
    std::string shown = results::ShowScoreReport(r.desktop, r.settings, r.context);
    EXPECT_EQ(r.waits, 1);
    EXPECT_EQ(shown, summary);
    EXPECT_EQ(r.student, "Student");  // for the rest of the session too
    EXPECT_NE(shown.find("Safety\t\t1 of 2 correct. (50 points)\r\nTools\t\t0 of 1 correct. (0 points)\r\n"),
              std::string::npos);
    // Question 2 is listed; the unscored question 3 is not.
    EXPECT_NE(shown.find("2) Question 2?\r\n\r\n(A) Yes\r\n(B) No\r\n\r\nYou chose : (B) \tCorrect Choices : (A) \r\n"),
              std::string::npos);
    EXPECT_EQ(shown.find("3) Question 3?"), std::string::npos);
    std::vector<std::string> expected { "load scorereport", "resize scorereport", "properties scorereport scorereport." };
    EXPECT_EQ(r.hooks.calls, expected);
}

TEST(ScoreReport, PassingAndCustomReports)
{
    struct Case {
        float score;
        bool allCorrect;
        const char* custom;
        const char* verdict;
        ui::Color bar;
        const char* summaryStart;
    };
    const Case cases[] = {
        { 80, false, "", "PASS", ui::Color::rgb(0, 200, 0), "Workshop Safety\r\n" },
        // Every answer right, the float sum just short: the maximum is shown and the test passes.
        { 99.99994f, true, "", "PASS", ui::Color::rgb(0, 200, 0), "Workshop Safety\r\n" },
        // A custom report replaces the summary, keeps the bar red and leaves no categories.
        { 80, false, "Well done, see you next week.", "PASS", ui::Color::rgb(255, 0, 0), "Well done" },
    };
    for (const Case& test : cases) {
        Report r;
        r.context.sessionScore = test.score;
        r.context.allowPrint = true;
        r.student = "Ann Lee";
        if (test.allCorrect) {
            for (auto& a : r.answers)
                a.result = data::AnswerResult::Correct;
        }
        r.context.runShowReport = [&] { return std::string(test.custom); };
        r.user = [&](frmScore& w) {
            EXPECT_EQ(w.lblGrade.caption(), test.verdict);
            EXPECT_EQ(w.barMyScore.backColor(), test.bar);
            EXPECT_EQ(w.txtReport.text().rfind(test.summaryStart, 0), 0u) << w.txtReport.text();
            EXPECT_EQ(w.categories().empty(), std::string(test.custom).size() > 0);
            EXPECT_TRUE(w.cmdPrintReport.visible());
            EXPECT_TRUE(w.cmdPrintScore.visible());
            EXPECT_EQ(w.lblResults.caption(), "Test Results :  Ann Lee");
            if (test.allCorrect) {
                EXPECT_EQ(w.lblMyScore.caption(), "Your Score          100");
                EXPECT_EQ(w.barMyScore.width(), 4500);
                EXPECT_NE(w.summary().find("You answered all questions correctly."), std::string::npos);
            }
            w.userKey(ui::keys::Return, 0, '\r');  // Exit is the default button
        };
        results::ShowScoreReport(r.desktop, r.settings, r.context);
        EXPECT_EQ(r.waits, 1);
    }
}

TEST(ScoreReport, SummaryTooLargeForItsBoxGoesToTheLargerBox)
{
    Report r;
    std::string huge(frmScore::kSummaryBoxLimit + 1, 'x');
    r.context.runShowReport = [&] { return huge; };
    r.settings.positions.set("scorereport", dialogs::WindowPosition { 600, 0, 0, 6000 });
    r.user = [&](frmScore& w) {
        EXPECT_EQ(w.txtReport.text(), frmScore::kTooLarge);
        EXPECT_TRUE(w.rtfReport.visible());
        EXPECT_EQ(w.rtfReport.text(), huge);
        EXPECT_EQ(w.rtfReport.geometry(), w.txtReport.geometry());
        // The stored position: a non-zero left moves the window, a zero width keeps its own.
        EXPECT_EQ(w.left(), 600);
        EXPECT_EQ(w.width(), frmScore::kWidth);
        EXPECT_EQ(w.height(), 6000);
        w.cmdExit.userClick();
    };
    EXPECT_EQ(results::ShowScoreReport(r.desktop, r.settings, r.context), huge);
}
