#pragma once

// The printed pages of the client, composed from the printer's operations:
// the one-page score sheet and the study-aid report of the score report
// window, and the current question of the main window. The Print* functions
// are what the buttons do: test for a printer (or say "No Printer Found."
// titled "Printer Error" and stop), print, end the print job and say that
// the printout was sent (or, when it was not, that it could not be).

#include "data/AnswerState.h"
#include "results/Printing.h"
#include "results/ScoreSummary.h"

#include <functional>
#include <span>
#include <string_view>
#include <string>
#include <vector>

namespace kv::base {
class Clock;
}

namespace kv::results {

// What the score sheet shows, as the score report window shows it.
struct ScoreSheet {
    std::string testName;
    std::string studentName;
    std::string verdict;        // "PASS" or "FAIL", as the window shows it
    float score { 0 };          // the reported score (its whole part is printed)
    std::string passingScore;   // the header's text
    int scoreBarWidth { 0 };    // the window's bars in twips, of the full bar's 4500
    int passingBarWidth { 0 };
    std::string date;           // month-day-year with dashes
    std::string elapsedTime;    // "00:00:00"
    std::vector<CategoryScore> categories;  // the window's category list (empty with a custom report)
};

// What the study-aid report lists.
struct StudyReport {
    std::string customText;                   // the script's report text; not empty: printed instead of the list
    std::span<const ReportQuestion> questions;  // in file order; texts resolved for the questions listed
    std::span<data::AnswerState> answers;     // by question; a typed answer never given becomes "[No Answer Given]"
};

class PrintingReports {
public:
    // A message for the student: text and title.
    using Notify = std::function<void(const std::string& message, const std::string& title)>;

    static constexpr const char* kNoPrinter = "No Printer Found.";
    static constexpr const char* kPrinterError = "Printer Error";
    static constexpr const char* kPrintSuccessful = "Print Successful";
    static constexpr const char* kScoreSent = "Your score results have been successfully sent to the default printer.";
    static constexpr const char* kReportSent =
        "Your study aid report has been successfully sent to the default printer.";
    static constexpr const char* kQuestionPrinted = "Question Printed";
    static constexpr const char* kQuestionSent = "This question was successfully sent to the printer.";
    static constexpr const char* kUnableToPrint = "Unable to locate or communicate with printer.";

    // The score report window's "Print &Score".
    static void PrintScore(Printing& printing, const ScoreSheet& sheet, const Notify& notify);
    // The score report window's "Print &Full Report".
    static void PrintFullReport(Printing& printing, const StudyReport& report, const Notify& notify);
    // The main window's "Print" (after the script's "onprintquestion" handler
    // left the default printout on): the page header with the test name, then
    // the question.
    static void PrintCurrentQuestion(Printing& printing, const ReportQuestion& question, int number,
                                     const Notify& notify);

    // The script's "print" and "command.printfile": the text (read and
    // expanded by the caller) in Arial 12 with margins of 400 twips from the
    // top of the page, then the end of the job; no message when it was sent.
    static void PrintScriptText(Printing& printing, std::string_view text, const Notify& notify);

    // "Unable to locate or communicate with printer." and, after an empty
    // line, why the job failed (the failure's message), when it says.
    static std::string unableToPrint(const base::Status& ended);

    // The pages alone, without the printer test, the end of the job or a message.
    static void printScoreSheet(Printing& printing, const ScoreSheet& sheet);
    static void printStudyReport(Printing& printing, const StudyReport& report);

    // One boxed score line of a score sheet at the current height: a box of
    // pen width 5 from `boxLeft` to 800 twips from the page's right edge, 500
    // high; `text` inside it in Tahoma 10 between the text margins, 125 below
    // its top; and a bar from the middle of the page to 1200 twips from its
    // right edge, `share` (0 to 1) of it filled solid and all of it hatched
    // every 16 twips. The score report's and the flashcard grade's sheets use it.
    static void printScoreBox(Printing& printing, const std::string& text, int boxLeft, int textLeft, int textRight,
                              double share);

    // The answer lines under a printed question: "You chose : " and the
    // letters or the quoted typed answer, then the correct choices.
    static std::string answerLines(const ReportQuestion& question, data::AnswerState* answer);

    // Today as the score report writes it: month-day-year with dashes.
    static std::string dateText(const base::Clock* clock);

private:
    // Ends the job and says it was sent, or that it could not be (not when the student cancelled it).
    static void reportSent(Printing& printing, const char* sent, const char* title, const Notify& notify);
};

}
