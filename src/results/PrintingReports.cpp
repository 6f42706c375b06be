#include "results/PrintingReports.h"

#include "base/Clock.h"
#include "base/Vb.h"
#include "data/QuestionRecord.h"
#include "results/ScoreFigures.h"
#include "ui/Platform.h"

#include <algorithm>
#include <cstdio>

namespace kv::results {

namespace {

constexpr const char* kBreak = "\r\n";

}

void PrintingReports::printScoreBox(Printing& printing, const std::string& text, int boxLeft, int textLeft,
                                    int textRight, double share)
{
    ui::PrintJob* job = printing.printer();
    if (!job)
        return;
    const int width = job->pageWidth();
    const int y = job->currentY();
    job->setDrawWidth(5);
    job->box({ boxLeft, y, width - 800 - boxLeft, 500 }, ui::colors::Black, false);
    printing.PrintTextBlock(text, textLeft, textRight, "Tahoma", 10, false, y + 125);

    job->setDrawWidth(1);
    const int barLeft = width / 2;
    const int barRight = width - 1200;
    share = std::clamp(share, 0.0, 1.0);
    const int filled = static_cast<int>(base::roundHalfEven(share * (barRight - barLeft)));
    if (filled > 0) {
        for (int line = y + 100; line <= y + 400; ++line)
            job->line(barLeft, line, barLeft + filled, line, ui::colors::Black);
    }
    for (int line = y + 100; line <= y + 400; line += 16)
        job->line(barLeft, line, barRight, line, ui::colors::Black);
}

std::string PrintingReports::dateText(const base::Clock* clock)
{
    base::Clock system;
    const base::LocalTime now = (clock ? *clock : system).now();
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.month, now.day, now.year);
    return text;
}

std::string PrintingReports::answerLines(const ReportQuestion& question, data::AnswerState* answer)
{
    std::string out = std::string(kBreak) + "You chose : ";
    if (question.typedAnswer) {
        out += "\"" + ScoreSummary::typedAnswerText(answer) + "\"";
        // The key without its hidden part: the accepted spellings after
        // "#HIDDEN" are never shown to the student, on paper neither.
        out += std::string(kBreak) + "Correct Choice : \"" + data::visibleAnswerKeyOf(question.choices[0]) + "\"";
    } else {
        std::array<bool, kReportChoices> chosen {};
        if (answer)
            chosen = answer->choiceSelected;
        out += ScoreSummary::letters(chosen);
        out += "\tCorrect Choices : " + ScoreSummary::letters(question.choiceCorrect);
    }
    return out + kBreak;
}

void PrintingReports::printScoreSheet(Printing& printing, const ScoreSheet& sheet)
{
    ui::PrintJob* job = printing.printer();
    if (!job)
        return;
    const int width = job->pageWidth();

    printing.PrintTextBlock(sheet.testName + kBreak, 400, 400, "Tahoma", 16, true, 400);
    printing.PrintRule(400, width - 800, 15);
    printing.PrintTextBlock(kBreak, 400, 400, "Times New Roman", 8, false);

    printing.PrintTextBlock(std::string(kBreak) + "Test Results :  " + sheet.studentName + std::string(10, '\t')
                                + sheet.verdict + kBreak + kBreak,
                            400, 400, "Tahoma", 10, false);

    const double fullBar = ScoreFigures::kFullBar;
    printScoreBox(printing, "Your Score :  \t" + ScoreFigures::wholeText(sheet.score), 400, 500, 500, sheet.scoreBarWidth / fullBar);
    printing.PrintTextBlock(kBreak, 400, 400, "Tahoma", 10, false);
    printScoreBox(printing, "Passing Score :  \t" + sheet.passingScore, 400, 500, 500,
                  sheet.passingBarWidth / fullBar);

    printing.PrintTextBlock(std::string(kBreak) + "Date :  " + sheet.date + "          Elapsed Time :  "
                                + sheet.elapsedTime + kBreak + kBreak + kBreak,
                            400, 400, "Tahoma", 10, false);

    printing.PrintTextBlock(std::string("Scoring by Objective / Question Category:") + kBreak, 400, 400, "Tahoma", 10,
                            true);
    printing.PrintRule(400, width / 2, 1);
    for (const CategoryScore& category : sheet.categories) {
        printing.PrintTextBlock(category.name + " :  " + std::to_string(category.correct) + " of "
                                    + std::to_string(category.total) + " correct (" + ScoreFigures::wholeText(category.points)
                                    + " points)" + kBreak,
                                400, 400, "Tahoma", 10, false);
    }
}

void PrintingReports::printStudyReport(Printing& printing, const StudyReport& report)
{
    printing.PrintReportHeader();
    if (!report.customText.empty()) {
        printing.PrintTextBlock(kBreak + report.customText, 400, 400, "Tahoma", 10, false);
        return;
    }
    printing.PrintTextBlock(std::string(kBreak) + "The following questions were answered incorrectly. "
                                + "The correct choices for each question are in bold." + kBreak + kBreak,
                            400, 2000, "Tahoma", 10, true);
    static const data::AnswerState never;
    for (std::size_t i = 0; i < report.questions.size(); ++i) {
        const ReportQuestion& question = report.questions[i];
        data::AnswerState* answer = i < report.answers.size() ? &report.answers[i] : nullptr;
        if (!ScoreSummary::isStudied(question, answer ? *answer : never))
            continue;
        printing.PrintQuestion(question, static_cast<int>(i) + 1);
        printing.PrintTextBlock(answerLines(question, answer), 400, 400, "Tahoma", 10, false);
        printing.PrintRule(400, printing.pageWidth() - 800, 2);
        printing.PrintTextBlock(kBreak, 400, 400, "Tahoma", 8, false);
    }
}

void PrintingReports::reportSent(Printing& printing, const char* sent, const char* title, const Notify& notify)
{
    // Faults while drawing are ignored call by call; a document that was not
    // sent at all is not reported sent, and a printout the student turned
    // down needs no message.
    const base::Status ended = printing.EndPrintJob();
    if (ended.ok())
        notify(sent, title);
    else if (ended.error().code != ui::Platform::kPrintCancelled)
        notify(unableToPrint(ended), kPrinterError);
}

std::string PrintingReports::unableToPrint(const base::Status& ended)
{
    // The reason (a PDF file on a full disk, a printer that refused the
    // document) follows the message, so the student knows what to change.
    std::string message = kUnableToPrint;
    if (!ended.ok() && !ended.error().message.empty())
        message += std::string(kBreak) + kBreak + ended.error().message;
    return message;
}

void PrintingReports::PrintScore(Printing& printing, const ScoreSheet& sheet, const Notify& notify)
{
    if (!printing.PrinterAvailable()) {
        notify(kNoPrinter, kPrinterError);
        return;
    }
    printScoreSheet(printing, sheet);
    reportSent(printing, kScoreSent, kPrintSuccessful, notify);
}

void PrintingReports::PrintFullReport(Printing& printing, const StudyReport& report, const Notify& notify)
{
    if (!printing.PrinterAvailable()) {
        notify(kNoPrinter, kPrinterError);
        return;
    }
    printStudyReport(printing, report);
    reportSent(printing, kReportSent, kPrintSuccessful, notify);
}

void PrintingReports::PrintCurrentQuestion(Printing& printing, const ReportQuestion& question, int number,
                                           const Notify& notify)
{
    if (!printing.PrinterAvailable()) {
        notify(kNoPrinter, kPrinterError);
        return;
    }
    printing.PrintReportHeader();
    printing.PrintQuestion(question, number);
    reportSent(printing, kQuestionSent, kQuestionPrinted, notify);
}

void PrintingReports::PrintScriptText(Printing& printing, std::string_view text, const Notify& notify)
{
    if (!printing.PrinterAvailable()) {
        notify(kUnableToPrint, kPrinterError);
        return;
    }
    // A printout the student turned down (the save offer cancelled) prints
    // nothing and needs no message, as with the print buttons.
    if (printing.printer())
        printing.PrintTextBlock(text, 400, 400, "Arial", 12, false, 400);
    if (const base::Status ended = printing.EndPrintJob(); !ended.ok() && ended.error().code != ui::Platform::kPrintCancelled)
        notify(unableToPrint(ended), kPrinterError);
}

}
