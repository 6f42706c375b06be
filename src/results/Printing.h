#pragma once

// The printer of a program: every printed page of the client and of the
// flashcard program is composed from these operations on the default
// printer. The document is started by the first thing printed and sent by
// EndPrintJob. Coordinates are twips on the printer page.
//
// Nothing here reports a fault: a printer that refuses a document or a call
// leaves that piece unprinted and the rest goes on (callers test
// PrinterAvailable first and say "No Printer Found." when it is false).
//
// Where the plain page model would lose output it does not: a text line that
// would run past the bottom of the page starts a new page at the top margin,
// a choice drawn as an equation is followed by a line end, so that the next
// choice does not print over it, and a question too tall for any page starts
// right below a page header that has nothing under it yet instead of leaving
// that header alone on a page.

#include "results/PrintingStyles.h"
#include "results/ScoreSummary.h"
#include "ui/PrintJob.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kv::data {
class QuestionRecord;
class Scrambler;
class TestFolder;
}

namespace kv::ui {
class Platform;
}

namespace kv::results {

class Printing {
public:
    static constexpr int kTopMargin = 500;            // nothing is printed above it
    static constexpr int kQuestionBottomRoom = 1600;  // a question leaves this much of the page free below it
    static constexpr std::string_view kEquationMarker = "\\\\equation:";

    // `testName` goes into the title of the study-aid page header.
    Printing(ui::Platform& platform, std::string testName);
    ~Printing();
    Printing(const Printing&) = delete;
    Printing& operator=(const Printing&) = delete;

    // True when the default printer has a driver name.
    bool PrinterAvailable();

    // The text word-wrapped between the margins, breaking at the last space
    // that fits (the space stays at the end of its line). Zero or empty
    // arguments take the defaults: margins 1000, font "Arial", size 10; a
    // `top` of 0 continues at the current position. A text holding CR LF
    // starts a new line at each and gets no line end after its last
    // character; a text without one is printed and its line ended.
    void PrintTextBlock(std::string_view text, int leftMargin = 0, int rightMargin = 0, std::string_view fontName = {},
                        double fontSize = 0, bool bold = false, int top = 0);
    // Sends the document to the printer; the next print starts a new one.
    // Fails when the printer refused the document (or its start, with the
    // platform's reason and code).
    base::Status EndPrintJob();
    void ResetPrintStyles();
    // The top line (when on) and the title of the study-aid report, then a thick rule.
    void PrintReportHeader();
    // One question: number and text, its lettered choices (the correct ones
    // in bold), the explanation and the category. Starts a new page with the
    // page header first when the question does not fit on this one.
    void PrintQuestion(const ReportQuestion& question, int number);
    // The height the question block takes, measured with the printer's own
    // text widths on an invisible page (equations measured as text).
    int MeasureQuestionHeight(const ReportQuestion& question, int number);

    // A rule across the page at the current height, from `x1` to `x2`, pen `width` pixels.
    void PrintRule(int x1, int x2, int width);

    // The document being printed, started on first use; null when the
    // printer refuses to start one.
    ui::PrintJob* printer();
    int pageWidth();
    int pageHeight();

    PrintingStyles& styles() { return m_styles; }
    const std::string& testName() const { return m_testName; }
    void setTestName(std::string name) { m_testName = std::move(name); }

    // A question record as printed: decoded, its question text and
    // explanation resolved in the test folder (a file reference replaced by
    // the file's text; no folder: the texts as stored).
    static ReportQuestion questionOf(const data::QuestionRecord& record, const data::Scrambler& scrambler,
                                     const data::TestFolder* folder);

private:
    ui::Platform* m_platform;
    std::string m_testName;
    PrintingStyles m_styles;
    std::unique_ptr<ui::PrintJob> m_job;
    // Why the printer refused this document, when it did: print nothing until it ends.
    std::optional<base::Error> m_refusal;
    // Where the last page header ended (page, height): a page holding nothing else yet.
    int m_headerPage { 0 };
    int m_headerEnd { -1 };
};

}
