// The printed pages through the Qt printer into a PDF file (KV_PRINTER=pdf:PATH),
// read back as text with pdftotext.

#include "ui/qt/QtTestSupport.h"
#include "PdfText.h"
#include "TempFolder.h"

#include "results/Printing.h"
#include "results/PrintingReports.h"
#include "ui/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

using kv::data::AnswerState;
using kv::results::CategoryScore;
using kv::results::Printing;
using kv::results::PrintingReports;
using kv::results::ReportQuestion;
using kv::results::ScoreSheet;
using kv::results::StudyReport;

namespace {

std::size_t count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

class PdfReports : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("KV_PRINTER", ("pdf:" + folder.folder() + "out.pdf").c_str(), 1); }
    void TearDown() override { ::unsetenv("KV_PRINTER"); }

    std::string notified;
    PrintingReports::Notify notify = [this](const std::string& message, const std::string&) { notified = message; };
    TempFolder folder;
};

}

TEST_F(PdfReports, ScoreSheetReadsBack)
{
    Printing printing(qtBackend().platform(), "Algebra Final");
    ASSERT_TRUE(printing.PrinterAvailable());
    ScoreSheet sheet;
    sheet.testName = "Algebra Final";
    sheet.studentName = "Jane Doe";
    sheet.verdict = "PASS";
    sheet.score = 850;
    sheet.passingScore = "700";
    sheet.scoreBarWidth = 3825;
    sheet.passingBarWidth = 3150;
    sheet.date = "12-24-2026";
    sheet.elapsedTime = "00:12:34";
    sheet.categories = { CategoryScore { "Fractions", 3, 4, 250 } };
    PrintingReports::PrintScore(printing, sheet, notify);
    EXPECT_EQ(notified, PrintingReports::kScoreSent);

    const std::string text = pdfText(folder.folder() + "out.pdf");
    for (const char* expected : { "Algebra Final", "Test Results :", "Jane Doe", "PASS", "Your Score :", "850",
                                  "Passing Score :", "700", "Elapsed Time : 00:12:34",
                                  "Scoring by Objective / Question Category:",
                                  "Fractions : 3 of 4 correct (250 points)" })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1) << "one page";
}

TEST_F(PdfReports, StudyReportBreaksPagesUnderTheHeader)
{
    std::vector<ReportQuestion> questions(12);
    std::vector<AnswerState> answers(12);
    for (int i = 0; i < 12; ++i) {
        ReportQuestion& q = questions[i];
        q.questionText = "Question number " + std::to_string(i + 1) + " asks something worth a few words of text.";
        q.choices = { "alpha", "beta", "gamma", "delta", "", "", "", "" };
        q.choiceCorrect[2] = true;
        q.explanation = "Gamma is the third letter.";
        q.category = "Letters";
        answers[i].choiceSelected[0] = true;
        answers[i].submitCount = 1;
    }
    Printing printing(qtBackend().platform(), "Greek");
    PrintingReports::PrintFullReport(printing, StudyReport { "", questions, answers }, notify);
    EXPECT_EQ(notified, PrintingReports::kReportSent);

    const std::string text = pdfText(folder.folder() + "out.pdf");
    const auto pages = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\f'));
    EXPECT_GE(pages, 2u) << text;
    EXPECT_EQ(count(text, "Study Aid Report"), pages) << "each page begins with the header\n" << text;
    std::size_t last = 0;
    for (int n = 1; n <= 12; ++n) {
        const std::size_t at = text.find(std::to_string(n) + ") Question number " + std::to_string(n) + " ");
        ASSERT_NE(at, std::string::npos) << n << "\n" << text;
        EXPECT_GT(at, last);
        last = at;
    }
    EXPECT_EQ(count(text, "(C) gamma"), 12u);
    EXPECT_EQ(count(text, "Explanation :"), 12u);
    EXPECT_EQ(count(text, "Category :"), 12u);
    EXPECT_EQ(count(text, "Correct Choices : (C)"), 12u);
}
