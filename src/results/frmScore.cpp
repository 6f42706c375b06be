#include "results/frmScore.h"

#include "base/Clock.h"
#include "base/Vb.h"
#include "data/QuestionRecord.h"
#include "data/Scrambler.h"
#include "data/TestFolder.h"
#include "dialogs/WindowFrame.h"
#include "dialogs/MessageDialogs.h"
#include "results/Printing.h"
#include "results/PrintingReports.h"
#include "results/ScoreFigures.h"
#include "ui/Desktop.h"
#include "ui/StandardFonts.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace kv::results {

namespace {

using ui::fonts::tahoma;

constexpr ui::Color kScoreBarStart = ui::Color::rgb(255, 0, 0);
constexpr ui::Color kScoreBarPass = ui::Color::rgb(0, 200, 0);
constexpr ui::Color kPassingBar = ui::Color::rgb(0, 0, 192);
constexpr ui::Color kBarBackground = ui::Color::rgb(224, 224, 224);
constexpr int kBarLeft = 2850;
constexpr int kPictureTop = 450;
constexpr int kPanelMargin = 45;
constexpr int kHeadingGap = 15;  // between the summary heading and the summary box  // the highlight panel shows this much round the summary box
constexpr const char* kGenerating = "Generating Summary Report ...\r\n";

// Today as month-day-year with dashes ("12-24-2026").
std::string dateText(const base::Clock* clock)
{
    base::Clock system;
    base::LocalTime now = (clock ? *clock : system).now();
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.month, now.day, now.year);
    return text;
}

bool allCorrect(std::span<const data::AnswerState> answers)
{
    return !answers.empty() && std::all_of(answers.begin(), answers.end(), [](const data::AnswerState& answer) {
        return answer.result == data::AnswerResult::Correct;
    });
}

}

frmScore::frmScore(ui::Desktop& desktop, dialogs::DialogSettings& settings, ScoreReportContext& context)
    : ui::Form(desktop, "frmScore", "scorereport")
    , lblTitleBar(add<ui::Label>("lblTitleBar"))
    , lblTitle(add<ui::Label>("lblTitle"))
    , picResults(add<ui::PictureBox>("picResults"))
    , lblResults(add<ui::Label>("lblResults"))
    , lblGrade(add<ui::Label>("lblGrade"))
    , lblMyScore(add<ui::Label>("lblMyScore"))
    , lblPassingScore(add<ui::Label>("lblPassingScore"))
    , barBackground(add<ui::Label>("barBackground"))
    , barMyScore(add<ui::Label>("barMyScore"))
    , barPassingScore(add<ui::Label>("barPassingScore"))
    , lblInfo(add<ui::Label>("lblInfo"))
    , lblSummary(add<ui::Label>("lblSummary"))
    , Label3(add<ui::Label>("Label3"))
    , txtReport(add<ui::TextBox>("txtReport"))
    , rtfReport(add<ui::TextBox>("rtfReport"))
    , txtBackup(add<ui::TextBox>("txtBackup"))
    , cmdPrintReport(add<ui::CommandButton>("cmdPrintReport"))
    , cmdPrintScore(add<ui::CommandButton>("cmdPrintScore"))
    , cmdExit(add<ui::CommandButton>("cmdExit"))
    , linRight(add<ui::Line>("linRight"))
    , linBottom(add<ui::Line>("linBottom"))
    , EventTimer(add<ui::Timer>("EventTimer"))
    , m_settings(&settings)
    , m_context(&context)
{
    move(0, 0, kWidth, kHeight);
    setBackColor(ui::colors::White);
    setFont(tahoma());

    dialogs::setUpTitleBar(*this, lblTitleBar, { 135, 120, kWidth - 270, 330 }, lblTitle, { 225, 165, kWidth - 450, 240 },
                           false);
    lblTitle.setUseMnemonic(false);

    picResults.move(135, kPictureTop, kWidth - 270, scaleHeight() - kPictureTop - 120);
    picResults.setBorderStyle(0);
    picResults.setBackColor(ui::colors::White);
    for (ui::Control* part : std::initializer_list<ui::Control*> { &lblResults, &lblGrade, &lblMyScore,
                                                                   &lblPassingScore, &barBackground, &barMyScore,
                                                                   &barPassingScore, &lblInfo, &lblSummary,
                                                                   &Label3, &txtReport, &rtfReport, &txtBackup,
                                                                   &cmdPrintReport, &cmdPrintScore, &cmdExit }) {
        part->setContainer(&picResults);
        part->setFont(tahoma());
    }
    for (ui::Label* label : { &lblResults, &lblGrade, &lblMyScore, &lblPassingScore, &lblInfo, &lblSummary }) {
        label->setBackStyle(0);
        label->setUseMnemonic(false);
    }

    lblResults.move(240, 150, 5100, 300);
    lblResults.setFont(tahoma(10, true));
    lblResults.setCaption("Test Results");
    lblGrade.move(5400, 120, 1950, 330);
    lblGrade.setFont(tahoma(12, true));
    lblGrade.setAlignment(1);
    lblGrade.setCaption("PASS");

    lblMyScore.move(240, 660, kBarLeft - 300, 210);
    lblMyScore.setCaption("Your Score");
    lblPassingScore.move(240, 1050, kBarLeft - 300, 210);
    lblPassingScore.setCaption("Passing Score");
    barBackground.move(kBarLeft, 600, ScoreFigures::kFullBar, 720);
    barBackground.setBackColor(kBarBackground);
    barMyScore.move(kBarLeft, 660, 0, 210);
    barMyScore.setBackColor(kScoreBarStart);
    barPassingScore.move(kBarLeft, 1050, 0, 210);
    barPassingScore.setBackColor(kPassingBar);

    lblInfo.move(240, 1470, 7100, 225);
    lblSummary.move(360, 1800, 4500, 225);
    lblSummary.setFont(ui::fonts::tahomaBold());
    lblSummary.setCaption("Test Summary & Study Report");

    for (ui::TextBox* box : { &txtReport, &rtfReport, &txtBackup }) {
        box->move(360, 2040, picResults.width() - 720, picResults.height() - 2970);
        box->setMultiLine(true);
        box->setScrollBars(2);
        box->setLocked(true);
        box->setBackColor(ui::colors::White);
    }
    Label3.setBackColor(ui::colors::White);
    txtReport.setText(kGenerating);
    txtReport.setTabIndex(0);
    rtfReport.setVisible(false);
    txtBackup.setVisible(false);

    cmdPrintReport.setCaption("Print &Full Report");
    cmdPrintScore.setCaption("Print &Score");
    cmdExit.setCaption("E&xit");
    cmdPrintReport.move(0, 0, 1695, 375);
    cmdPrintScore.move(0, 0, 1335, 375);
    cmdExit.move(0, 0, 1095, 375);
    cmdPrintReport.setVisible(false);
    cmdPrintScore.setVisible(false);
    cmdPrintReport.setTabIndex(1);
    cmdPrintScore.setTabIndex(2);
    cmdExit.setTabIndex(3);
    cmdExit.setDefault(true);
    cmdExit.setCancel(true);

    for (ui::Line* line : { &linRight, &linBottom })
        line->setBorderColor(ui::Color::system(ui::SystemColor::ButtonShadow));

    // The summary is for reading: holding the mouse on it blanks it (the text
    // waits in the backup box), and the focus goes on to Exit.
    txtReport.onMouseDown = [this](const ui::MouseEvent&) {
        (void)cmdExit.setFocus();
        txtBackup.setText(txtReport.text());
        txtReport.setText({});
    };
    txtReport.onMouseUp = [this](const ui::MouseEvent&) {
        txtReport.setText(txtBackup.text());
        txtBackup.setText({});
    };
    // Tabbing on from Exit goes round past the summary to the next button (the
    // print buttons when shown); any other way in, Shift+Tab or the mouse, to Exit.
    // So Tab reaches every button and Enter after a click still means Exit.
    txtReport.onGotFocus = [this] {
        const bool fromExit = std::exchange(m_exitJustLeft, false);
        if (fromExit)
            focusNext();
        else
            (void)cmdExit.setFocus();
    };
    cmdExit.onLostFocus = [this] { m_exitJustLeft = true; };
    cmdPrintReport.onGotFocus = [this] { m_exitJustLeft = false; };
    cmdPrintScore.onGotFocus = [this] { m_exitJustLeft = false; };

    cmdPrintScore.onClick = [this] { printScore(); };
    cmdPrintReport.onClick = [this] { printFullReport(); };
    cmdExit.onClick = [this] {
        cmdExit.setEnabled(false);
        setMousePointer(ui::MousePointer::Hourglass);
        unload();
    };
    EventTimer.onTimer = [this] {
        m_settings->scriptHooks().runWindowHandler(*this, scriptName(), dialogs::WindowHandler::EventTimer);
    };
    onQueryUnload = [this](bool& cancel, int unloadMode) { dialogs::closeAsCancel(*this, cancel, unloadMode); };
    onLoad = [this] { loadWindow(); };
    onActivate = [this] { activateWindow(); };
    onResize = [this] { resizeWindow(); };
    layOut();
}

void frmScore::loadWindow()
{
    ScoreReportContext& context = *m_context;
    if (ui::Form* main = desktop().findForm("test"); main && main != this)
        main->move(main->left(), main->top(), 0, 0);
    // In 3D mode the window takes the shared border colour before its blocks apply.
    dialogs::applyThreeD(*this, *m_settings);

    m_customText = context.runShowReport ? context.runShowReport() : std::string();

    m_score = ScoreFigures::reportedScore(context.sessionScore, allCorrect(context.answers), context.totalPoints);
    lblTitle.setCaption(context.testName);
    lblMyScore.setCaption("Your Score          " + ScoreFigures::wholeText(m_score));
    lblPassingScore.setCaption("Passing score     " + context.passingScore);

    double factor = ScoreFigures::barFactor(context.totalPoints);
    barMyScore.setWidth(ScoreFigures::barWidth(m_score, factor));
    barPassingScore.setWidth(ScoreFigures::barWidth(base::valueOf(context.passingScore), factor));
    lblGrade.setCaption(ScoreFigures::verdict(m_score, context.passingScore));

    m_settings->scriptHooks().runWindowHandler(*this, scriptName(), dialogs::WindowHandler::Load);
}

void frmScore::activateWindow()
{
    ScoreReportContext& context = *m_context;
    cmdPrintReport.setVisible(context.allowPrint);
    cmdPrintScore.setVisible(context.allowPrint);
    m_settings->scriptHooks().applyInterfaceProperties(*this, { "scorereport." });
    // The heading sits just above the summary box, as tall as its text size made it.
    lblSummary.setTop(std::max(0, txtReport.top() - kHeadingGap - lblSummary.height()));
    // Under a coloured title bar the panel carries the summary's own background.
    if (lblTitleBar.backColor() != ui::colors::Black)
        Label3.setBackColor(txtReport.backColor());
    if (m_built)
        return;  // one summary per showing; a window closing over it leaves it where the student put it
    m_built = true;
    dialogs::placeWindow(*this, m_settings->positions, "scorereport", dialogs::StoredPlacement::NonZeroOnly);

    ui::MousePointer pointer = mousePointer();
    setMousePointer(ui::MousePointer::Hourglass);
    std::string fallbackName = "Student";
    std::string& student = context.studentName ? *context.studentName : fallbackName;
    if (student.empty())
        student = "Student";
    lblResults.setCaption("Test Results :  " + student);
    lblInfo.setCaption("Date :  " + dateText(context.clock) + "            Elapsed Time :  " + context.elapsedTime);
    buildSummary();
    setMousePointer(pointer);
}

void frmScore::showProgress(const std::string& text)
{
    txtReport.setText(text);
    rtfReport.setText(text);
}

void frmScore::buildSummary()
{
    ScoreReportContext& context = *m_context;
    if (!m_customText.empty()) {
        m_summary = m_customText;
        m_categories.clear();
    } else {
        std::vector<ReportQuestion> questions = readQuestions();
        SummaryFacts facts { context.testName, context.passingScore, context.totalPoints, m_score };
        m_summary = ScoreSummary::build(facts, questions, context.answers, m_categories,
                                        [this](const std::string& text) { showProgress(text); });
        barMyScore.setBackColor(lblGrade.caption() == "FAIL" ? kScoreBarStart : kScoreBarPass);
    }
    rtfReport.setText(m_summary);
    if (m_summary.size() > kSummaryBoxLimit) {
        txtReport.setText(kTooLarge);
        rtfReport.move(txtReport.left(), txtReport.top(), txtReport.width(), txtReport.height());
        rtfReport.setVisible(true);
        rtfReport.zOrder(0);
    } else {
        txtReport.setText(m_summary);
    }
}

std::vector<ReportQuestion> frmScore::readQuestions() const
{
    ScoreReportContext& context = *m_context;
    std::vector<ReportQuestion> questions;
    if (!context.folder || !context.scrambler)
        return questions;
    const data::TestFolder& folder = *context.folder;
    const data::Scrambler& s = *context.scrambler;
    base::Result<int> count = folder.countQuestions();
    if (!count)
        return questions;
    questions.reserve(static_cast<std::size_t>(*count));
    for (int n = 1; n <= *count; ++n) {
        base::Result<data::QuestionRecord> read = folder.readQuestion(n);
        data::QuestionRecord record = read ? *read : data::QuestionRecord();
        ReportQuestion question;
        question.typedAnswer = record.isTypedAnswer(s);
        for (int i = 0; i < kReportChoices; ++i) {
            question.choiceCorrect[i] = record.isChoiceCorrect(i + 1, s);
            question.choices[i] = record.text(data::QuestionField::Choices, s, i + 1);
        }
        question.weight = record.text(data::QuestionField::Weight, s);
        question.category = record.text(data::QuestionField::Category, s);
        // Only the questions of the study section show their texts.
        static const data::AnswerState never;
        const data::AnswerState& answer =
            static_cast<std::size_t>(n - 1) < context.answers.size() ? context.answers[n - 1] : never;
        if (ScoreSummary::isStudied(question, answer)) {
            question.questionText = folder.resolveText(record.text(data::QuestionField::QuestionText, s),
                                                       data::TextKind::QuestionText);
            question.explanation = folder.resolveText(record.text(data::QuestionField::Explanation, s),
                                                      data::TextKind::Explanation);
        }
        questions.push_back(std::move(question));
    }
    return questions;
}

void frmScore::resizeWindow()
{
    if (m_settings->scriptHooks().runWindowHandler(*this, scriptName(), dialogs::WindowHandler::Resize))
        return;  // "defaultresponse off": the script placed the parts itself
    layOut();
}

void frmScore::layOut()
{
    int sw = scaleWidth();
    int sh = scaleHeight();
    linRight.setEnds(sw - 30, 0, sw - 30, sh);
    linBottom.setEnds(0, sh - 30, sw, sh - 30);
    lblTitleBar.setWidth(std::max(0, width() - 270));
    picResults.move(picResults.left(), picResults.top(), lblTitleBar.width(), std::max(0, sh - picResults.top() - 120));
    txtReport.move(txtReport.left(), txtReport.top(), std::max(0, picResults.width() - 720),
                   std::max(0, picResults.height() - 2970));
    int buttonTop = txtReport.top() + txtReport.height() + 120;
    cmdExit.move(txtReport.left() + txtReport.width() - cmdExit.width(), buttonTop);
    cmdPrintScore.move(cmdExit.left() - 90 - cmdPrintScore.width(), buttonTop);
    cmdPrintReport.move(cmdPrintScore.left() - 90 - cmdPrintReport.width(), buttonTop);
    rtfReport.move(txtReport.left(), txtReport.top(), txtReport.width(), txtReport.height());
    Label3.move(txtReport.left() - kPanelMargin, txtReport.top() - kPanelMargin, txtReport.width() + 2 * kPanelMargin,
                txtReport.height() + 2 * kPanelMargin);
}

void frmScore::printScore()
{
    ScoreReportContext& context = *m_context;
    const ui::MousePointer pointer = mousePointer();
    setMousePointer(ui::MousePointer::Hourglass);
    Printing printing(desktop().platform(), context.testName);
    ScoreSheet sheet { context.testName,
                       context.studentName && !context.studentName->empty() ? *context.studentName : std::string("Student"),
                       lblGrade.caption(),
                       m_score,
                       context.passingScore,
                       barMyScore.width(),
                       barPassingScore.width(),
                       PrintingReports::dateText(context.clock),
                       context.elapsedTime,
                       m_categories };
    PrintingReports::PrintScore(printing, sheet, [&](const std::string& message, const std::string& title) {
        setMousePointer(pointer);
        showMessage(message, title);
    });
    setMousePointer(pointer);
}

void frmScore::printFullReport()
{
    ScoreReportContext& context = *m_context;
    const std::vector<ReportQuestion> questions = readQuestions();
    Printing printing(desktop().platform(), context.testName);
    PrintingReports::PrintFullReport(printing, StudyReport { m_customText, questions, context.answers },
                                     [this](const std::string& message, const std::string& title) { showMessage(message, title); });
}

void frmScore::showMessage(const std::string& message, const std::string& title)
{
    if (m_context->showMessage) {
        m_context->showMessage(message, title);
        return;
    }
    dialogs::MessageDialogs messages(desktop(), *m_settings);
    messages.ShowMessageBox(message, 0, title);
}

}
