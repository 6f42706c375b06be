#include "results/ReportBuilders.h"

#include <gtest/gtest.h>

#include <vector>

using kv::data::AnswerResult;
using kv::data::AnswerState;
using kv::results::ReportBuilders;
using kv::results::ReportedQuestion;
using kv::results::ReportInput;

namespace {

// Marks every escaped value, so a test sees which values pass through the escaping.
std::string bracket(std::string_view text) { return "[" + std::string(text) + "]"; }

ReportedQuestion question(const char* id, const char* category, const char* weight, std::vector<const char*> choices,
                          std::vector<int> correct, const char* text, const char* explanation = "",
                          const char* exhibit = "NONE", bool typed = false)
{
    ReportedQuestion q;
    q.id = id;
    q.exhibit = exhibit;
    q.facts.typedAnswer = typed;
    q.facts.category = category;
    q.facts.weight = weight;
    for (std::size_t i = 0; i < choices.size(); ++i)
        q.facts.choices[i] = choices[i];
    for (int c : correct)
        q.facts.choiceCorrect[c - 1] = true;
    q.facts.questionText = text;
    q.facts.explanation = explanation;
    return q;
}

AnswerState answer(AnswerResult result, float points, std::vector<int> chosen, const char* credit = "")
{
    AnswerState a;
    a.result = result;
    a.pointValue = points;
    a.submitCount = 1;
    a.creditLevel = credit;
    for (int c : chosen)
        a.choiceSelected[c - 1] = true;
    return a;
}

// A wrong choice question with an explanation and an exhibit, a typed-answer
// question never answered (its category differs only in spaces), and an
// unscored question answered correctly.
struct Session {
    std::vector<ReportedQuestion> questions {
        question("Q1001", "Math", "1", { "2", "3", "4" }, { 2 }, "1+2=?", "Count.", "pic.gif"),
        question("7", " Math ", "1", { "x<y" }, {}, "Compare\r\nthem", "", "NONE", true),
        question("ABCDEFGH", "Art", "0", { "Red", "Blue" }, { 1 }, "Color?"),
    };
    std::vector<AnswerState> answers { answer(AnswerResult::Wrong, 1, { 1 }), AnswerState {},
                                       answer(AnswerResult::Correct, 1.5f, { 1 }) };
    ReportInput input() { return ReportInput { questions, answers, &bracket }; }
};

const std::string kStudy1 = "1) 1+2=?\r\n\r\n(A) 2\r\n(B) 3\r\n(C) 4\r\n\r\nYou chose : (A) \tCorrect Choices : (B) "
                            "\r\n\r\n\r\nCount.\r\n\r\n";
const std::string kStudy2 = "2) Compare\r\nthem\r\n\r\n\r\nYou chose : \"[No Answer Given]\"\r\n"
                            "Correct Choice : \"x<y\"\r\n\r\n";
const std::string kStudy3 = "3) Color?\r\n\r\n(A) Red\r\n(B) Blue\r\n\r\nYou chose : (A) \tCorrect Choices : (A) \r\n\r\n";

const std::string kXml2 = "<question>\r\n<qnumber>2</qnumber>\r\n<qid>7</qid>\r\n<qcategory>[ Math ]</qcategory>\r\n"
                          "<qweight>1</qweight>\r\n<qpointvalue>0</qpointvalue>\r\n"
                          "<studentresponse>Incorrect</studentresponse>\r\n<qtext>[Compare\r\nthem]</qtext>\r\n"
                          "<choice>\r\n<choice_letter>na</choice_letter><choice_text>na</choice_text>\r\n"
                          "<qnumber>2</qnumber>\r\n</choice>\r\n"
                          "<selected>\r\n<selected_letter>na</selected_letter>\r\n"
                          "<selected_text>na</selected_text><qnumber>2</qnumber>\r\n\r\n</selected>\r\n"
                          "<correctanswer>\r\n<correctanswer_letter>na</correctanswer_letter>\r\n"
                          "<correctanswer_text>[x<y]</correctanswer_text>\r\n<qnumber>2</qnumber>\r\n"
                          "</correctanswer>\r\n</question>\r\n";

std::string xmlItem(const std::string& tag, const std::string& letter, const std::string& text, int n)
{
    return "<" + tag + ">\r\n<" + tag + "_letter>" + letter + "</" + tag + "_letter>\r\n<" + tag + "_text>[" + text
        + "]</" + tag + "_text>\r\n<qnumber>" + std::to_string(n) + "</qnumber>\r\n</" + tag + ">\r\n";
}

}

TEST(ReportBuildersTest, StudyTextsListTheirQuestionsAndMarkTheUnansweredTypedAnswer)
{
    Session s;
    EXPECT_EQ(ReportBuilders::MissedQuestionsReport(s.input(), ""), kStudy1 + kStudy2 + "\r\n");
    EXPECT_EQ(s.answers[1].typedAnswer, "[No Answer Given]");

    Session all;
    EXPECT_EQ(ReportBuilders::AllQuestionsReport(all.input(), "text"), kStudy1 + kStudy2 + kStudy3);
}

TEST(ReportBuildersTest, XmlFormsEscapeTheirTextValues)
{
    Session s;
    const std::string xml1 = "<question>\r\n<qnumber>1</qnumber>\r\n<qid>Q1001</qid>\r\n<qcategory>[Math]</qcategory>\r\n"
                             "<qweight>1</qweight>\r\n<qpointvalue>1</qpointvalue>\r\n"
                             "<studentresponse>Incorrect</studentresponse>\r\n<qtext>[1+2=?]</qtext>\r\n"
        + xmlItem("choice", "A", "2", 1) + xmlItem("choice", "B", "3", 1) + xmlItem("choice", "C", "4", 1)
        + xmlItem("selected", "A", "2", 1) + xmlItem("correctanswer", "B", "3", 1)
        + "<qexplanation>\r\n[Count.]</qexplanation>\r\n</question>\r\n";
    const std::string xml3 = "<question>\r\n<qnumber>3</qnumber>\r\n<qid>CDEFGH</qid>\r\n<qcategory>[Art]</qcategory>\r\n"
                             "<qweight>0</qweight>\r\n<qpointvalue>1.5</qpointvalue>\r\n"
                             "<studentresponse>na</studentresponse>\r\n<qtext>[Color?]</qtext>\r\n"
        + xmlItem("choice", "A", "Red", 3) + xmlItem("choice", "B", "Blue", 3) + xmlItem("selected", "A", "Red", 3)
        + xmlItem("correctanswer", "A", "Red", 3) + "</question>\r\n";

    EXPECT_EQ(ReportBuilders::MissedQuestionsReport(s.input(), "xml"), xml1 + kXml2);
    // The XML does not write the typed answer but keeps the never-given mark.
    EXPECT_EQ(s.answers[1].typedAnswer, "[No Answer Given]");
    EXPECT_EQ(ReportBuilders::AllQuestionsReport(s.input(), "XML"), xml1 + kXml2 + xml3);

    // An unscored typed answer hides its key.
    s.questions[1].facts.weight = "0";
    const std::string hidden = ReportBuilders::QuestionResultXml(s.input(), 2);
    EXPECT_NE(hidden.find("<studentresponse>na</studentresponse>"), std::string::npos);
    EXPECT_NE(hidden.find("<correctanswer_text>na</correctanswer_text>"), std::string::npos);
}

TEST(ReportBuildersTest, CategoryScoresInEachFormat)
{
    Session s;
    struct Case {
        const char* format;
        std::string expected;
    };
    const Case cases[] = {
        { "column", " Math\t\t0 of 2 correct. (0 points)\r\n Art\t\t1 of 1 correct. (1 points)\r\n" },
        { "", " Math\t\t0 of 2 correct. (0 points)\r\n Art\t\t1 of 1 correct. (1 points)\r\n" },
        { "flat", " Math :  0 of 2 correct. (0 points)\r\n Art :  1 of 1 correct. (1 points)\r\n" },
        { "xml", "<categoryscores>\r\n"
                 "<category>\r\n<category_name>[Math]</category_name>\r\n<category_correct>0</category_correct>\r\n"
                 "<category_questions>2</category_questions>\r\n<category_points>0</category_points>\r\n</category>\r\n"
                 "<category>\r\n<category_name>[Art]</category_name>\r\n<category_correct>1</category_correct>\r\n"
                 "<category_questions>1</category_questions>\r\n<category_points>1</category_points>\r\n</category>\r\n"
                 "</categoryscores>\r\n" },
        { "table", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportBuilders::CategoryScores(s.input(), c.format), c.expected) << c.format;
    EXPECT_EQ(ReportBuilders::CategoryScoreText(s.input()),
              "Math (0 out of 2 correct - 0%) \r\nArt (1 out of 1 correct - 100%) \r\n");
}

TEST(ReportBuildersTest, PartlyCorrectQuestionsEarnTheirShareButCountAsNotCorrect)
{
    std::vector<ReportedQuestion> questions(3, question("1", "Essays", "5", { "a", "b" }, { 1 }, "Q"));
    std::vector<AnswerState> answers { answer(AnswerResult::Partial, 10, {}, "3"),
                                       answer(AnswerResult::Partial, 10, {}, "1"),
                                       answer(AnswerResult::Partial, 10, {}, "9") };
    const ReportInput input { questions, answers, &bracket };
    EXPECT_EQ(ReportBuilders::CategoryScores(input, "flat"), " Essays :  0 of 3 correct. (7 points)\r\n");
    EXPECT_EQ(ReportBuilders::CategoryScoreText(input), "Essays (0 out of 3 correct - 0%) \r\n");
}

TEST(ReportBuildersTest, PercentagesAddATenthAndRoundHalvesToEven)
{
    struct Case {
        int correct, total, percentage;
    };
    const Case cases[] = { { 5, 8, 63 }, { 1, 3, 33 }, { 2, 3, 67 }, { 1, 2, 50 },
                           { 1, 8, 13 }, { 4, 4, 100 }, { 0, 4, 0 }, { 0, 0, 0 } };
    for (const Case& c : cases)
        EXPECT_EQ(ReportBuilders::categoryPercentage(c.correct, c.total), c.percentage) << c.correct << "/" << c.total;
}

TEST(ReportBuildersTest, CategoryTableDrawsABarPerCategory)
{
    std::vector<ReportedQuestion> questions(8, question("1", "Verbs", "1", { "a" }, { 1 }, "Q"));
    std::vector<AnswerState> answers(8, answer(AnswerResult::Correct, 1, { 1 }));
    for (int i = 5; i < 8; ++i)
        answers[i].result = AnswerResult::Wrong;
    const ReportInput input { questions, answers, &bracket };
    EXPECT_EQ(ReportBuilders::CategoryScoreTableHtml(input),
              "<table border='0' cellpadding='6' cellspacing='0' style='border-collapse: collapse' "
              "bordercolor='#111111' width='100%'>"
              "<tr><td width='50%' style='border-left: 2px solid #C0C0C0; border-top: 2px solid #C0C0C0;  "
              "border-bottom: 2px solid #C0C0C0;'><b><font face='Verdana' size='2'>Verbs (5 out of 8 correct) "
              "</font></b></td><td width='50%' style='border-right: 2px solid #C0C0C0; border-top: 2px solid "
              "#C0C0C0; border-bottom: 2px solid #C0C0C0; '><table border='2' cellpadding='0' cellspacing='0' "
              "style='border-collapse: collapse' bordercolor='#111111' width=63% bgcolor='#0000FF'><tr><td "
              "width='100%' bgcolor='#0000FF' align=right><font face='verdana' size=2 color=white><b>63%</b>"
              "</font></td></tr></table></td></tr></table>");
}

TEST(ReportBuildersTest, QuestionListsInHtml)
{
    Session s;
    const auto row = [](const std::string& content) { return "<tr><td width='100%'>" + content + "</td></tr>"; };
    const std::string start = "<table border=0 cellpadding=5 cellspacing=0 width=100%>";
    const std::string rows1 = row("<p class='qHeaderStyle1'>You answered the following question Incorrectly</p>")
        + row("<p class=qHeaderStyle2>Question 1: &nbsp; ID# 0Q1001 &nbsp; Category: Math</p>")
        + row("<p class=qTextStyle>1+2=?</p>") + row("<img class=qExhibitStyle src=pic.gif>")
        + row("<p class=qAnswerStyle>A. 2<br>B. 3<br>C. 4<br></p>")
        + row("<p class=qResultStyle>You Chose: &nbsp; [A] </p>")
        + row("<p class=qCorrectStyle>Correct Answer(s): &nbsp; [B] </p>")
        + row("<p class=qExplanationStyle>Count.</p>");
    const auto rows2 = [&](const std::string& text) {
        return row("<p class='qHeaderStyle1'>You answered the following question Incorrectly</p>")
            + row("<p class=qHeaderStyle2>Question 2: &nbsp; ID# 000007 &nbsp; Category:  Math </p>")
            + row("<p class=qTextStyle>" + text + "</p>")
            + row("<p class=qResultStyle>You Chose: [No Answer Given]</p>")
            + row("<p class=qCorrectStyle>Correct Answer(s): \"x<y\"</p>");
    };
    const std::string rows3 = row("<p class='qHeaderStyle1'>You answered the following question Correctly</p>")
        + row("<p class=qHeaderStyle2>Question 3: &nbsp; ID# CDEFGH &nbsp; Category: Art</p>")
        + row("<p class=qTextStyle>Color?</p>") + row("<p class=qAnswerStyle>A. Red<br>B. Blue<br></p>")
        + row("<p class=qResultStyle>You Chose: &nbsp; [A] </p>")
        + row("<p class=qCorrectStyle>Correct Answer(s): &nbsp; [A] </p>");

    EXPECT_EQ(ReportBuilders::IncorrectQuestionListHtml(s.input()),
              start + rows1 + rows2("Compare<br>them") + "</table>");
    EXPECT_EQ(ReportBuilders::CompleteQuestionListHtml(s.input()),
              start + rows1 + rows2("Compare\r\nthem") + rows3 + "</table>");
}

TEST(ReportBuildersTest, HtmlListsShowATypedAnswerAsTextAndAnEmptyExhibitAsAnImage)
{
    std::vector<ReportedQuestion> questions { question("1", "C", "1", { "4" }, {}, "2+2", "", "", true) };
    std::vector<AnswerState> answers { answer(AnswerResult::Wrong, 0, {}) };
    answers[0].typedAnswer = "  a<b & c>d ";
    const ReportInput input { questions, answers, &bracket };
    const std::string html = ReportBuilders::CompleteQuestionListHtml(input);
    EXPECT_NE(html.find("<img class=qExhibitStyle src=>"), std::string::npos);
    EXPECT_NE(html.find("You Chose: a&lt;b &amp; c&gt;d</p>"), std::string::npos);
    EXPECT_EQ(answers[0].typedAnswer, "  a<b & c>d ");
}

TEST(ReportBuildersTest, AnEmptySessionGivesEachBuildersEmptyForm)
{
    const ReportInput input { {}, {}, &bracket };
    EXPECT_EQ(ReportBuilders::MissedQuestionsReport(input, ""), "");
    EXPECT_EQ(ReportBuilders::MissedQuestionsReport(input, "xml"), "");
    EXPECT_EQ(ReportBuilders::AllQuestionsReport(input, ""), "");
    EXPECT_EQ(ReportBuilders::AllQuestionsReport(input, "xml"), "");
    for (const char* format : { "", "flat", "column", "xml" })
        EXPECT_EQ(ReportBuilders::CategoryScores(input, format), "N/A") << format;
    EXPECT_EQ(ReportBuilders::CategoryScoreText(input), "");
    EXPECT_EQ(ReportBuilders::CategoryScoreTableHtml(input),
              "<table border='0' cellpadding='6' cellspacing='0' style='border-collapse: collapse' "
              "bordercolor='#111111' width='100%'></table>");
    const std::string bare = "<table border=0 cellpadding=5 cellspacing=0 width=100%></table>";
    EXPECT_EQ(ReportBuilders::CompleteQuestionListHtml(input), bare);
    EXPECT_EQ(ReportBuilders::IncorrectQuestionListHtml(input), bare);
}

TEST(ReportBuildersTest, PointValuesInShortestForm)
{
    EXPECT_EQ(ReportBuilders::shortNumber(1.5f), "1.5");
    EXPECT_EQ(ReportBuilders::shortNumber(2.0f), "2");
    EXPECT_EQ(ReportBuilders::shortNumber(0.1f), "0.1");
    EXPECT_EQ(ReportBuilders::shortNumber(0.0f), "0");
}
