#include "PrintingTestPages.h"

#include "base/Clock.h"
#include "base/Random.h"
#include "data/QuestionRecord.h"
#include "data/Scrambler.h"

#include <gtest/gtest.h>

#include <algorithm>

using kv::results::Printing;
using kv::results::ReportQuestion;
using printing_test::Pages;
using printing_test::Placed;
using printing_test::Rule;

namespace {

ReportQuestion sampleQuestion()
{
    ReportQuestion q;
    q.questionText = "What is 2+2?";
    q.choices[0] = "3";
    q.choices[1] = "4";
    q.choices[2] = "5";
    q.choiceCorrect[1] = true;
    q.explanation = "Because.";
    q.category = "Arithmetic";
    q.weight = "1";
    return q;
}

// The default printout of sampleQuestion() as number 7 from the top of a page.
const std::vector<Placed> kSampleBlock = {
    { 1, 1000, 500, " " },
    { 1, 400, 740, "7) What is 2+2?" },
    { 1, 1000, 980, " " },
    { 1, 1000, 1220, "(A) 3" },
    { 1, 1000, 1460, "(B) 4", true },
    { 1, 1000, 1700, "(C) 5" },
    { 1, 1000, 1940, " " },
    { 1, 400, 2180, "Explanation :", true },
    { 1, 400, 2420, "Because." },
    { 1, 400, 2876, "Category :", true },
    { 1, 400, 3116, "Arithmetic" },
};
constexpr int kSampleHeight = 3356;  // measured from y 0: the first line starts at the top margin

}

TEST(PrintTextBlock, PlacesWrapsAndBreaksLines)
{
    // Arial 10 (the default): 100 twips a character, 240 a line. A right
    // margin of 10240 leaves room for 10 characters after the left margin 1000.
    struct Case {
        const char* name;
        std::string text;
        int left, right, top;
        std::vector<Placed> printed;
        int endY;
    };
    const std::vector<Case> cases = {
        { "top of the page starts at the top margin", "Hello", 0, 0, 0, { { 1, 1000, 500, "Hello" } }, 740 },
        { "a top above the margin is moved down to it", "Hi", 0, 0, 300, { { 1, 1000, 500, "Hi" } }, 740 },
        { "an explicit top", "Hi", 400, 400, 2000, { { 1, 400, 2000, "Hi" } }, 2240 },
        { "wraps at the last space that fits, keeping it", "aaa bbb ccc dd", 1000, 10240, 0,
          { { 1, 1000, 500, "aaa bbb " }, { 1, 1000, 740, "ccc dd" } }, 980 },
        { "a word wider than the room is broken where the room ends", "abcdefghijklmnop", 1000, 10240, 0,
          { { 1, 1000, 500, "abcdefghij" }, { 1, 1000, 740, "klmnop" } }, 980 },
        { "line ends start lines at the margin, none after the last", "one\r\ntwo", 0, 0, 0,
          { { 1, 1000, 500, "one" }, { 1, 1000, 740, "two" } }, 740 },
        { "a text ending in a line end ends its line once", "one\r\n", 0, 0, 0, { { 1, 1000, 500, "one" } }, 740 },
        { "an empty text is an empty line", "", 0, 0, 0, {}, 740 },
        { "lines past the page bottom go to a new page", "a\r\nb\r\nc", 0, 0, 15400,
          { { 1, 1000, 15400, "a" }, { 2, 1000, 500, "b" }, { 2, 1000, 740, "c" } }, 740 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pages pages;
        pages.printing.PrintTextBlock(c.text, c.left, c.right, "", 0, false, c.top);
        const int endY = pages.printing.printer()->currentY();
        EXPECT_TRUE(pages.printing.EndPrintJob().ok());
        EXPECT_EQ(pages.texts(), c.printed);
        EXPECT_EQ(endY, c.endY);
        EXPECT_TRUE(pages.document().ended);
    }
}

TEST(PrintTextBlock, UsesTheFontAskedFor)
{
    Pages pages;
    pages.printing.PrintTextBlock("Title", 400, 400, "Tahoma", 16, true, 400);
    pages.printing.PrintTextBlock("next");
    EXPECT_TRUE(pages.printing.EndPrintJob().ok());
    const auto& items = pages.document().pages.at(0).items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].font.name, "Tahoma");
    EXPECT_EQ(items[0].font.size, 16);
    EXPECT_TRUE(items[0].font.bold);
    EXPECT_EQ(items[1].font.name, "Arial");
    EXPECT_EQ(items[1].font.size, 10);
    EXPECT_FALSE(items[1].font.bold);
    EXPECT_EQ(items[1].rect.top, 500 + 384);  // one Tahoma 16 line below
}

TEST(PrintReportHeader, TitleRuleAndOptionalTopLine)
{
    {
        SCOPED_TRACE("title only");
        Pages pages;
        pages.printing.PrintReportHeader();
        EXPECT_TRUE(pages.printing.EndPrintJob().ok());
        // Tahoma 13 bold lines are 312 high; the blank block prints its space on the title's last line.
        const std::vector<Placed> expected = {
            { 1, 400, 500, "Algebra", true },
            { 1, 400, 812, "Study Aid Report", true },
            { 1, 1000, 812, " " },
        };
        EXPECT_EQ(pages.texts(), expected);
        EXPECT_EQ(pages.lines(), (std::vector<Rule> { { 1, 400, 1292, 11440, 1292, 15 } }));
        EXPECT_EQ(pages.document().pages.size(), 1u);
    }
    {
        SCOPED_TRACE("a top line set before survives the reset of the styles");
        Pages pages;
        pages.printing.styles().topLine = { "Unit 3", true, false, "Arial", 12 };
        pages.printing.styles().title.text = "changed";
        pages.printing.PrintReportHeader();
        EXPECT_TRUE(pages.printing.EndPrintJob().ok());
        const std::vector<Placed> expected = {
            { 1, 400, 500, "Unit 3" },
            { 1, 1000, 788, " " },
            { 1, 400, 1028, "Algebra", true },
            { 1, 400, 1340, "Study Aid Report", true },
            { 1, 1000, 1340, " " },
        };
        EXPECT_EQ(pages.texts(), expected);
        EXPECT_EQ(pages.lines().at(0).y1, 1820);
    }
}

TEST(PrintQuestion, DefaultsNumberIndentBoldCorrectExplanationCategory)
{
    Pages pages;
    pages.printing.styles().choices.indent = false;  // reset by the printout
    pages.printing.styles().question.numbering = false;
    const ReportQuestion question = sampleQuestion();
    EXPECT_EQ(pages.printing.MeasureQuestionHeight(question, 7), kSampleHeight);
    EXPECT_EQ(pages.printing.printer()->currentY(), 0) << "measuring moves nothing on the page";
    pages.printing.PrintQuestion(question, 7);
    EXPECT_EQ(pages.printing.printer()->currentY(), kSampleHeight);
    EXPECT_TRUE(pages.printing.EndPrintJob().ok());
    EXPECT_EQ(pages.texts(), kSampleBlock);
}

TEST(PrintQuestion, TypedAnswerListsNoChoicesAndAnEmptyExplanationIsLeftOut)
{
    Pages pages;
    ReportQuestion question = sampleQuestion();
    question.typedAnswer = true;
    question.explanation.clear();
    pages.printing.PrintQuestion(question, 2);
    EXPECT_TRUE(pages.printing.EndPrintJob().ok());
    const std::vector<Placed> expected = {
        { 1, 1000, 500, " " },
        { 1, 400, 740, "2) What is 2+2?" },
        { 1, 1000, 980, " " },
        { 1, 1000, 1220, " " },
        { 1, 400, 1700, "Category :", true },
        { 1, 400, 1940, "Arithmetic" },
    };
    EXPECT_EQ(pages.texts(), expected);
}

TEST(PrintQuestion, StartsANewPageWithTheHeaderWhenTheBlockDoesNotFit)
{
    // The block must end at least 1600 twips above the page bottom (15840).
    struct Case {
        int startY;
        bool newPage;
    };
    const Case cases[] = { { 15840 - 1600 - kSampleHeight, false }, { 15840 - 1600 - kSampleHeight + 1, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startY);
        Pages pages;
        pages.printing.printer()->setCurrentY(c.startY);
        pages.printing.PrintQuestion(sampleQuestion(), 7);
        EXPECT_TRUE(pages.printing.EndPrintJob().ok());
        const auto texts = pages.texts();
        ASSERT_EQ(pages.document().pages.size(), c.newPage ? 2u : 1u);
        if (!c.newPage) {
            EXPECT_EQ(texts.at(1), (Placed { 1, 400, c.startY + 240, "7) What is 2+2?" }));
            continue;
        }
        ASSERT_EQ(texts.size(), 3 + kSampleBlock.size());
        EXPECT_EQ(texts.at(0), (Placed { 2, 400, 500, "Algebra", true }));
        EXPECT_EQ(texts.at(1).text, "Study Aid Report");
        // Below the header's rule at 1292 the block follows as from the top of a page, 792 lower.
        for (std::size_t i = 0; i < kSampleBlock.size(); ++i) {
            Placed moved = kSampleBlock[i];
            moved.page = 2;
            moved.y += 792;
            EXPECT_EQ(texts.at(3 + i), moved);
        }
    }
}

TEST(PrintQuestion, EquationChoicesAreDrawnAndTheNextChoiceGoesBelowThem)
{
    Pages pages;
    ReportQuestion question = sampleQuestion();
    question.questionText = "\\\\equation:x super 2";
    question.choices[0] = "\\\\Equation:1 over 2";
    question.choices[1] = "plain";
    question.choices[2].clear();
    const int measured = pages.printing.MeasureQuestionHeight(question, 1);
    pages.printing.PrintQuestion(question, 1);
    EXPECT_TRUE(pages.printing.EndPrintJob().ok());

    const auto texts = pages.texts();
    for (const Placed& p : texts)
        EXPECT_EQ(p.text.find("equation"), std::string::npos) << p;
    const auto items = pages.document().pages.at(0).items();
    int bottomOfA = 0;
    int plainTop = -1;
    bool afterLabelA = false;
    for (const kv::ui::DisplayItem& item : items) {
        if (item.kind == kv::ui::DisplayItem::Kind::Text && item.text == "(B) plain") {
            plainTop = item.rect.top;
            EXPECT_TRUE(item.font.bold);
            break;
        }
        if (item.kind == kv::ui::DisplayItem::Kind::Text && item.text.find("(A)") != std::string::npos)
            afterLabelA = true;
        if (afterLabelA)
            bottomOfA = std::max(bottomOfA, item.rect.bottom());
    }
    ASSERT_TRUE(afterLabelA);
    ASSERT_GE(plainTop, 0);
    EXPECT_GE(plainTop, bottomOfA) << "the plain choice is printed over the fraction";
    EXPECT_GT(measured, 0);
}

TEST(Printing, NothingIsStartedUntilSomethingIsPrintedAndEachEndSendsOneDocument)
{
    Pages pages;
    EXPECT_TRUE(pages.printing.PrinterAvailable());
    EXPECT_TRUE(pages.printing.EndPrintJob().ok());
    EXPECT_TRUE(pages.platform.printedDocuments().empty());
    pages.printing.PrintTextBlock("first");
    EXPECT_TRUE(pages.printing.EndPrintJob().ok());
    pages.printing.PrintTextBlock("second");
    EXPECT_TRUE(pages.printing.EndPrintJob().ok());
    ASSERT_EQ(pages.platform.printedDocuments().size(), 2u);
    EXPECT_EQ(pages.texts(1), (std::vector<Placed> { { 1, 1000, 500, "second" } }));
    EXPECT_TRUE(pages.document(1).ended);
}

TEST(Printing, WithoutAPrinterEveryCallIsIgnored)
{
    Pages pages;
    pages.platform.setPrinterName("");
    EXPECT_FALSE(pages.printing.PrinterAvailable());
    pages.printing.PrintReportHeader();
    pages.printing.PrintTextBlock("lost");
    pages.printing.PrintQuestion(ReportQuestion {}, 1);
    EXPECT_EQ(pages.printing.MeasureQuestionHeight(ReportQuestion {}, 1), 0);
    EXPECT_FALSE(pages.printing.EndPrintJob().ok()) << "a refused document is not reported sent";
    EXPECT_TRUE(pages.printing.EndPrintJob().ok()) << "nothing printed since";
    EXPECT_TRUE(pages.platform.printedDocuments().empty());
}

TEST(Printing, AQuestionRecordIsPrintedFromItsDecodedFields)
{
    kv::base::Random random;
    kv::base::Clock clock;
    random.setFixedSeed(3);
    clock.setManual({ 2026, 5, 6, 7, 8, 9 });
    kv::data::Scrambler scrambler { random, clock };
    using kv::data::QuestionField;
    kv::data::QuestionRecord record;
    ASSERT_TRUE(record.setText(QuestionField::QuestionType, "1", scrambler).ok());
    ASSERT_TRUE(record.setText(QuestionField::QuestionText, "What is 2+2?", scrambler).ok());
    ASSERT_TRUE(record.setText(QuestionField::Choices, "3", scrambler, 1).ok());
    ASSERT_TRUE(record.setText(QuestionField::Choices, "4", scrambler, 2).ok());
    ASSERT_TRUE(record.setText(QuestionField::Choices, "5", scrambler, 3).ok());
    ASSERT_TRUE(record.setText(QuestionField::ChoiceCorrect, "1", scrambler, 2).ok());
    ASSERT_TRUE(record.setText(QuestionField::Explanation, "Because.", scrambler).ok());
    ASSERT_TRUE(record.setText(QuestionField::Category, "Arithmetic", scrambler).ok());

    Pages pages;
    pages.printing.PrintQuestion(Printing::questionOf(record, scrambler, nullptr), 7);
    EXPECT_TRUE(pages.printing.EndPrintJob().ok());
    EXPECT_EQ(pages.texts(), kSampleBlock);
}

TEST(PrintQuestion, AQuestionTallerThanAPageRunsOnBelowTheHeaderAcrossPages)
{
    ReportQuestion question = sampleQuestion();
    question.explanation.clear();
    for (int i = 1; i <= 70; ++i)
        question.explanation += "Step " + std::to_string(i) + "\r\n";
    Pages pages;
    pages.printing.PrintReportHeader();
    pages.printing.PrintQuestion(question, 1);
    EXPECT_TRUE(pages.printing.EndPrintJob().ok());
    const auto texts = pages.texts();
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[3], (Placed { 1, 1000, 1292, " " })) << "the question starts under the first header";
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const Placed& p) { return p.text == "Study Aid Report"; }),
              1);
    int steps = 0;
    for (const Placed& p : texts) {
        EXPECT_LE(p.y + 216, 15840) << p;
        steps += p.text.rfind("Step ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(steps, 70);
    EXPECT_EQ(texts.back(), (Placed { 2, 400, texts.back().y, "Arithmetic" }));
}
