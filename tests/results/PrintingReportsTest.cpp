#include "PrintingTestPages.h"

#include "results/PrintingReports.h"

#include <gtest/gtest.h>

#include <algorithm>

using kv::data::AnswerResult;
using kv::data::AnswerState;
using kv::results::CategoryScore;
using kv::results::PrintingReports;
using kv::results::ReportQuestion;
using kv::results::ScoreSheet;
using kv::results::StudyReport;
using printing_test::Pages;
using printing_test::Placed;
using printing_test::Rule;

namespace {

ScoreSheet sampleSheet()
{
    ScoreSheet sheet;
    sheet.testName = "Algebra";
    sheet.studentName = "Jane";
    sheet.verdict = "PASS";
    sheet.score = 850.6f;
    sheet.passingScore = "700";
    sheet.scoreBarWidth = 3825;
    sheet.passingBarWidth = 3150;
    sheet.date = "12-24-2026";
    sheet.elapsedTime = "00:12:34";
    sheet.categories = { CategoryScore { "Algebra", 3, 4, 250.9 }, CategoryScore { "Geometry", 0, 1, 0 } };
    return sheet;
}

// All texts run together: a wrapped line keeps its space, so sentences read back whole.
// With `separator` "|" between the items the line ends show.
std::string joined(const std::vector<Placed>& texts, const std::string& separator = "|")
{
    std::string out;
    for (const Placed& p : texts)
        out += p.text + separator;
    return out;
}

std::vector<kv::ui::Rect> boxes(const Pages& pages)
{
    std::vector<kv::ui::Rect> out;
    for (const kv::ui::DisplayItem& item : pages.document().pages.at(0).items()) {
        if (item.kind == kv::ui::DisplayItem::Kind::Rect) {
            EXPECT_EQ(item.lineWidth, 5);
            out.push_back(item.rect);
        }
    }
    return out;
}

}

TEST(PrintScoreSheet, OnePageOfScoresBoxesAndCategories)
{
    Pages pages;
    PrintingReports::printScoreSheet(pages.printing, sampleSheet());
    EXPECT_TRUE(pages.printing.EndPrintJob().ok());

    const std::vector<Placed> expected = {
        { 1, 400, 500, "Algebra", true },
        // A TAB goes on to the next stop of every 720 twips from the margin.
        { 1, 400, 1316, "Test Results :  Jane" },
        { 1, 400 + 2160 + 9 * 720, 1316, "PASS" },
        { 1, 500, 1921, "Your Score :  " },
        { 1, 500 + 1440, 1921, "850" },
        { 1, 500, 2549, "Passing Score :  " },
        { 1, 500 + 2160, 2549, "700" },
        { 1, 400, 3052, "Date :  12-24-2026          Elapsed Time :  00:12:34" },
        { 1, 400, 3772, "Scoring by Objective / Question Category:", true },
        { 1, 400, 4012, "Algebra :  3 of 4 correct (250 points)" },
        { 1, 400, 4252, "Geometry :  0 of 1 correct (0 points)" },
    };
    EXPECT_EQ(pages.texts(), expected);
    EXPECT_EQ(pages.document().pages.size(), 1u);
    EXPECT_EQ(boxes(pages), (std::vector<kv::ui::Rect> { { 400, 1796, 11040, 500 }, { 400, 2424, 11040, 500 } }));

    const auto lines = pages.lines();
    EXPECT_EQ(lines.front(), (Rule { 1, 400, 884, 11440, 884, 15 }));
    EXPECT_EQ(lines.back(), (Rule { 1, 400, 4012, 6120, 4012, 1 }));
}

TEST(PrintScoreSheet, BarsFillTheirShareOfTheHatchedArea)
{
    // The bar area runs from the page's middle (6120) to 1200 twips from its
    // right edge (11040): 4920 twips for the window's 4500.
    struct Case {
        int barWidth;
        int filledTo;   // right end of the solid lines; 0: none
    };
    const Case cases[] = { { 3825, 6120 + 4182 }, { 2250, 6120 + 2460 }, { 0, 0 }, { 9000, 11040 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.barWidth);
        Pages pages;
        ScoreSheet sheet = sampleSheet();
        sheet.scoreBarWidth = c.barWidth;
        PrintingReports::printScoreSheet(pages.printing, sheet);
        EXPECT_TRUE(pages.printing.EndPrintJob().ok());
        int solid = 0;
        int hatched = 0;
        for (const Rule& line : pages.lines()) {
            if (line.y1 < 1796 + 100 || line.y1 > 1796 + 400)
                continue;  // not the score box
            EXPECT_EQ(line.x1, 6120);
            EXPECT_EQ(line.y1, line.y2);
            EXPECT_EQ(line.width, 1);
            if (c.filledTo != 0 && line.x2 == c.filledTo)
                ++solid;
            if (line.x2 == 11040 && (line.y1 - 1896) % 16 == 0)
                ++hatched;
        }
        const int expectedSolid = c.filledTo == 0 ? 0 : 301;  // a line every twip from y + 100 to y + 400
        EXPECT_EQ(solid, c.filledTo == 11040 ? expectedSolid + 19 : expectedSolid);
        EXPECT_EQ(hatched, c.filledTo == 11040 ? 19 * 2 : 19);  // every 16 twips from y + 100
    }
}

TEST(PrintStudyReport, ListsTheScoredQuestionsNotAnsweredCorrectly)
{
    std::vector<ReportQuestion> questions(4);
    questions[0].questionText = "One?";
    questions[0].choices[0] = "yes";
    questions[1].questionText = "Unscored?";
    questions[1].weight = "0";
    questions[1].choices[0] = "x";
    questions[2].typedAnswer = true;
    questions[2].questionText = "Capital of France?";
    questions[2].choices[0] = "Paris\r\n#HIDDEN\r\nparis";
    questions[2].category = "Geo";
    questions[3].questionText = "Pick B";
    questions[3].choices[0] = "first";
    questions[3].choices[1] = "second";
    questions[3].choiceCorrect[1] = true;
    std::vector<AnswerState> answers(4);
    answers[0].result = AnswerResult::Correct;
    answers[3].choiceSelected[0] = true;
    answers[3].submitCount = 1;

    Pages pages;
    PrintingReports::printStudyReport(pages.printing, StudyReport { "", questions, answers });
    EXPECT_TRUE(pages.printing.EndPrintJob().ok());
    const std::string text = joined(pages.texts());

    EXPECT_EQ(pages.texts().at(0), (Placed { 1, 400, 500, "Algebra", true }));
    EXPECT_NE(joined(pages.texts(), "").find("The following questions were answered incorrectly. "
                        "The correct choices for each question are in bold."),
              std::string::npos)
        << text;
    const std::size_t third = text.find("3) Capital of France?");
    const std::size_t fourth = text.find("4) Pick B");
    ASSERT_NE(third, std::string::npos) << text;
    ASSERT_NE(fourth, std::string::npos) << text;
    EXPECT_LT(third, fourth);
    EXPECT_EQ(text.find("One?"), std::string::npos);
    EXPECT_EQ(text.find("Unscored?"), std::string::npos);
    EXPECT_NE(text.find("|You chose : \"[No Answer Given]\"|Correct Choice : \"Paris\"|"), third);
    EXPECT_EQ(text.find("HIDDEN"), std::string::npos) << "the hidden spellings are never shown";
    EXPECT_NE(text.find("|You chose : (A) |Correct Choices : (B) |"), std::string::npos) << text;
    EXPECT_EQ(answers[2].typedAnswer, "[No Answer Given]");

    const auto lines = pages.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const Rule& r) { return r.width == 2; }), 2);
}

TEST(PrintStudyReport, ACustomReportTextIsPrintedInsteadAndRunsOnToFurtherPages)
{
    std::string custom = "\r\n";
    for (int i = 1; i <= 80; ++i)
        custom += "Line " + std::to_string(i) + "\r\n";
    std::vector<ReportQuestion> questions(1);
    questions[0].questionText = "Wrong one";
    std::vector<AnswerState> answers(1);

    Pages pages;
    PrintingReports::printStudyReport(pages.printing, StudyReport { custom, questions, answers });
    EXPECT_TRUE(pages.printing.EndPrintJob().ok());
    const auto texts = pages.texts();
    const std::string text = joined(texts);
    EXPECT_EQ(text.find("Wrong one"), std::string::npos);
    EXPECT_EQ(text.find("The following"), std::string::npos);
    ASSERT_GE(pages.document().pages.size(), 2u);
    int next = 1;
    for (const Placed& p : texts) {
        EXPECT_LE(p.y + 240, 15840) << p;
        if (p.text.rfind("Line ", 0) == 0) {
            EXPECT_EQ(p.text, "Line " + std::to_string(next++));
        }
    }
    EXPECT_EQ(next, 81) << "every line printed, in order";
}

TEST(PrintButtons, ReportTheMissingPrinterOrTheSentPrintout)
{
    std::vector<ReportQuestion> questions(1);
    questions[0].questionText = "What?";
    questions[0].category = "General";
    std::vector<AnswerState> answers(1);

    struct Case {
        const char* name;
        std::function<void(kv::results::Printing&, const PrintingReports::Notify&)> press;
        std::string sent;
        std::string sentTitle;
        std::string firstLine;
    };
    const std::vector<Case> cases = {
        { "Print Score",
          [&](auto& printing, auto& notify) { PrintingReports::PrintScore(printing, sampleSheet(), notify); },
          "Your score results have been successfully sent to the default printer.", "Print Successful", "Algebra" },
        { "Print Full Report",
          [&](auto& printing, auto& notify) {
              PrintingReports::PrintFullReport(printing, StudyReport { "", questions, answers }, notify);
          },
          "Your study aid report has been successfully sent to the default printer.", "Print Successful", "Algebra" },
        { "Print question",
          [&](auto& printing, auto& notify) {
              PrintingReports::PrintCurrentQuestion(printing, questions[0], 5, notify);
          },
          "This question was successfully sent to the printer.", "Question Printed", "Algebra" },
    };
    const std::string noPrinter = "No Printer Found.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool printer : { false, true }) {
            Pages pages;
            if (!printer)
                pages.platform.setPrinterName("");
            std::vector<std::pair<std::string, std::string>> messages;
            c.press(pages.printing, [&](const std::string& m, const std::string& t) { messages.emplace_back(m, t); });
            if (!printer) {
                EXPECT_TRUE(pages.platform.printedDocuments().empty());
                EXPECT_EQ(messages, (std::vector<std::pair<std::string, std::string>> { { noPrinter, "Printer Error" } }));
                continue;
            }
            ASSERT_EQ(pages.platform.printedDocuments().size(), 1u);
            EXPECT_TRUE(pages.document().ended);
            EXPECT_EQ(pages.texts().at(0).text, c.firstLine);
            EXPECT_EQ(messages, (std::vector<std::pair<std::string, std::string>> { { c.sent, c.sentTitle } }));
        }
        // A document the printer refused is not reported sent (the message
        // says why); one the student turned down (the save offer cancelled)
        // needs no message at all.
        struct Refusal {
            int code;
            std::vector<std::pair<std::string, std::string>> messages;
        };
        const Refusal refusals[] = {
            { 0, { { "Unable to locate or communicate with printer.\r\n\r\nThe printout was not saved.", "Printer Error" } } },
            { kv::ui::Platform::kPrintCancelled, {} },
        };
        for (const Refusal& r : refusals) {
            Pages pages;
            pages.platform.setPrintRefusal(kv::base::Error { "The printout was not saved.", r.code });
            std::vector<std::pair<std::string, std::string>> messages;
            c.press(pages.printing, [&](const std::string& m, const std::string& t) { messages.emplace_back(m, t); });
            EXPECT_TRUE(pages.platform.printedDocuments().empty());
            EXPECT_EQ(messages, r.messages) << r.code;
        }
    }
}

TEST(PrintButtons, TheQuestionPrintoutIsTheHeaderThenTheQuestion)
{
    ReportQuestion question;
    question.questionText = "Name a prime";
    question.choices[0] = "4";
    question.choices[1] = "7";
    question.choiceCorrect[1] = true;
    question.category = "Numbers";
    Pages pages;
    PrintingReports::PrintCurrentQuestion(pages.printing, question, 12, [](const std::string&, const std::string&) { });
    const auto texts = pages.texts();
    ASSERT_GE(texts.size(), 6u);
    EXPECT_EQ(texts[0], (Placed { 1, 400, 500, "Algebra", true }));
    EXPECT_EQ(texts[1], (Placed { 1, 400, 812, "Study Aid Report", true }));
    EXPECT_EQ(texts[4], (Placed { 1, 400, 1532, "12) Name a prime" }));
    EXPECT_EQ(texts[7], (Placed { 1, 1000, 2252, "(B) 7", true }));
}

TEST(PrintButtons, TheScriptsPrintCommandPrintsTheTextOrSaysItCannot)
{
    {
        SCOPED_TRACE("printed: Arial 12 from the top margin, no message");
        Pages pages;
        std::vector<std::string> messages;
        PrintingReports::PrintScriptText(pages.printing, "Hello\r\nWorld",
                                         [&](const std::string& m, const std::string&) { messages.push_back(m); });
        EXPECT_TRUE(messages.empty());
        ASSERT_EQ(pages.platform.printedDocuments().size(), 1u);
        EXPECT_TRUE(pages.document().ended);
        EXPECT_EQ(pages.texts(), (std::vector<Placed> { { 1, 400, 500, "Hello" }, { 1, 400, 788, "World" } }));
        EXPECT_EQ(pages.document().pages.at(0).items().at(0).font.size, 12);
    }
    {
        // Refused: the message says why; turned down by the student: no message.
        SCOPED_TRACE("refused or cancelled");
        const std::pair<int, std::vector<std::string>> refusals[] = {
            { 0, { "Unable to locate or communicate with printer.\r\n\r\nThe printout was not saved." } },
            { kv::ui::Platform::kPrintCancelled, {} },
        };
        for (const auto& [code, expected] : refusals) {
            Pages pages;
            pages.platform.setPrintRefusal(kv::base::Error { "The printout was not saved.", code });
            std::vector<std::string> messages;
            PrintingReports::PrintScriptText(pages.printing, "Hello",
                                             [&](const std::string& m, const std::string&) { messages.push_back(m); });
            EXPECT_EQ(messages, expected) << code;
            EXPECT_TRUE(pages.platform.printedDocuments().empty());
        }
    }
    {
        SCOPED_TRACE("no printer");
        Pages pages;
        pages.platform.setPrinterName("");
        std::vector<std::pair<std::string, std::string>> messages;
        PrintingReports::PrintScriptText(pages.printing, "Hello",
                                         [&](const std::string& m, const std::string& t) { messages.emplace_back(m, t); });
        EXPECT_EQ(messages, (std::vector<std::pair<std::string, std::string>> {
                                { "Unable to locate or communicate with printer.", "Printer Error" } }));
        EXPECT_TRUE(pages.platform.printedDocuments().empty());
    }
}
