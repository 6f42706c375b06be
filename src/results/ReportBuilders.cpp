#include "results/ReportBuilders.h"

#include "base/HtmlEscape.h"
#include "base/Vb.h"
#include "data/QuestionRecord.h"
#include "results/ScoreFigures.h"

#include <charconv>
#include <vector>

namespace kv::results {

namespace {

constexpr const char* kBreak = "\r\n";

char letterOf(int index) { return static_cast<char>('A' + index); }

// The answer state of question n (from 1); a question the session holds no
// state for is read as never answered and keeps no change.
data::AnswerState& answerOf(const ReportInput& input, int n, data::AnswerState& spare)
{
    const auto i = static_cast<std::size_t>(n - 1);
    if (i < input.answers.size())
        return input.answers[i];
    spare = data::AnswerState {};
    return spare;
}

std::string escaped(const ReportInput& input, std::string_view text)
{
    return input.escape ? input.escape(text) : std::string(text);
}

std::string withHtmlBreaks(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "<br>";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool hasChoice(const ReportQuestion& q, int i) { return !base::trimSpaces(q.choices[i]).empty(); }

bool isMissed(const ReportInput& input, int n)
{
    const auto i = static_cast<std::size_t>(n - 1);
    const bool correct = i < input.answers.size() && input.answers[i].result == data::AnswerResult::Correct;
    return !correct && !input.questions[i].facts.unscored();
}

void appendStudyItem(std::string& out, const ReportInput& input, int n, bool missedForm)
{
    const ReportQuestion& q = input.questions[n - 1].facts;
    data::AnswerState spare;
    data::AnswerState& answer = answerOf(input, n, spare);
    out += std::to_string(n) + ") " + q.questionText + kBreak + kBreak;
    if (!q.typedAnswer) {
        for (int i = 0; i < kReportChoices; ++i)
            if (hasChoice(q, i))
                out += std::string("(") + letterOf(i) + ") " + q.choices[i] + kBreak;
    }
    out += std::string(kBreak) + "You chose : ";
    if (q.typedAnswer) {
        out += "\"" + ScoreSummary::typedAnswerText(&answer) + "\"";
        out += std::string(kBreak) + "Correct Choice : \"" + q.choices[0] + "\"";
    } else {
        out += ScoreSummary::letters(answer.choiceSelected);
        out += "\tCorrect Choices : " + ScoreSummary::letters(q.choiceCorrect);
    }
    out += std::string(kBreak) + kBreak;
    if (!q.explanation.empty())
        out += std::string(kBreak) + q.explanation + kBreak;
    if (missedForm || !q.explanation.empty())
        out += kBreak;
}

std::string questionsReport(const ReportInput& input, std::string_view format, bool missedOnly)
{
    const bool xml = base::equalsNoCase(format, "xml");
    std::string out;
    const int count = static_cast<int>(input.questions.size());
    for (int n = 1; n <= count; ++n) {
        if (missedOnly && !isMissed(input, n))
            continue;
        if (xml)
            out += ReportBuilders::QuestionResultXml(input, n);
        else
            appendStudyItem(out, input, n, missedOnly);
    }
    return out;
}

std::string element(std::string_view tag, std::string_view value)
{
    return "<" + std::string(tag) + ">" + std::string(value) + "</" + std::string(tag) + ">";
}

std::vector<CategoryScore> categoriesOf(const ReportInput& input)
{
    std::vector<ReportQuestion> facts;
    facts.reserve(input.questions.size());
    for (const ReportedQuestion& q : input.questions)
        facts.push_back(q.facts);
    return ScoreSummary::categoryScores(facts, input.answers);
}

std::string questionListHtml(const ReportInput& input, bool incorrectOnly)
{
    std::string out = "<table border=0 cellpadding=5 cellspacing=0 width=100%>";
    const auto row = [&out](const std::string& content) { out += "<tr><td width='100%'>" + content + "</td></tr>"; };
    const int count = static_cast<int>(input.questions.size());
    for (int n = 1; n <= count; ++n) {
        const ReportedQuestion& question = input.questions[n - 1];
        const ReportQuestion& q = question.facts;
        data::AnswerState spare;
        data::AnswerState& answer = answerOf(input, n, spare);
        if (incorrectOnly && answer.result == data::AnswerResult::Correct)
            continue;
        const char* how = answer.result == data::AnswerResult::Correct ? "Correctly"
            : answer.result == data::AnswerResult::Partial             ? "Partially Correctly"
                                                                        : "Incorrectly";
        row(std::string("<p class='qHeaderStyle1'>You answered the following question ") + how + "</p>");
        row("<p class=qHeaderStyle2>Question " + std::to_string(n) + ": &nbsp; ID# "
            + data::questionNumberOf(question.id) + " &nbsp; Category: " + q.category + "</p>");
        row("<p class=qTextStyle>" + (incorrectOnly ? withHtmlBreaks(q.questionText) : q.questionText) + "</p>");
        if (base::right(question.exhibit, 4) != "NONE")
            row("<img class=qExhibitStyle src=" + question.exhibit + ">");
        if (!q.typedAnswer) {
            std::string choices;
            for (int i = 0; i < kReportChoices; ++i)
                if (hasChoice(q, i))
                    choices += std::string(1, letterOf(i)) + ". " + q.choices[i] + "<br>";
            row("<p class=qAnswerStyle>" + choices + "</p>");
        }
        std::string chose;
        std::string correct;
        if (q.typedAnswer) {
            chose = base::htmlEscape(ScoreSummary::typedAnswerText(&answer));
            correct = "\"" + q.choices[0] + "\"";
        } else {
            for (int i = 0; i < kReportChoices; ++i) {
                if (answer.choiceSelected[i])
                    chose += std::string("&nbsp; [") + letterOf(i) + "] ";
                if (q.choiceCorrect[i])
                    correct += std::string("&nbsp; [") + letterOf(i) + "] ";
            }
        }
        row("<p class=qResultStyle>You Chose: " + chose + "</p>");
        row("<p class=qCorrectStyle>Correct Answer(s): " + correct + "</p>");
        if (!q.explanation.empty())
            row("<p class=qExplanationStyle>" + (incorrectOnly ? withHtmlBreaks(q.explanation) : q.explanation)
                + "</p>");
    }
    return out + "</table>";
}

}

std::string ReportBuilders::MissedQuestionsReport(const ReportInput& input, std::string_view format)
{
    return questionsReport(input, format, true);
}

std::string ReportBuilders::AllQuestionsReport(const ReportInput& input, std::string_view format)
{
    return questionsReport(input, format, false);
}

std::string ReportBuilders::QuestionResultXml(const ReportInput& input, int n)
{
    if (n < 1 || n > static_cast<int>(input.questions.size()))
        return {};
    const ReportedQuestion& question = input.questions[n - 1];
    const ReportQuestion& q = question.facts;
    data::AnswerState spare;
    data::AnswerState& answer = answerOf(input, n, spare);
    if (q.typedAnswer)
        (void)ScoreSummary::typedAnswerText(&answer);  // the never-given mark is kept, though not written here
    const std::string number = element("qnumber", std::to_string(n));
    const auto line = [](const std::string& text) { return text + kBreak; };

    std::string out = line("<question>");
    out += line(number);
    out += line(element("qid", base::right(base::trimSpaces(question.id), 6)));
    out += line(element("qcategory", escaped(input, q.category)));
    out += line(element("qweight", q.weight));
    out += line(element("qpointvalue", shortNumber(answer.pointValue)));
    const char* response = q.unscored() ? "na" : answer.result == data::AnswerResult::Correct ? "Correct" : "Incorrect";
    out += line(element("studentresponse", response));
    out += line(element("qtext", escaped(input, q.questionText)));

    // One element per listed position: "<tag>", the letter, the text, the number.
    const auto item = [&](std::string_view tag, int i) {
        const std::string t(tag);
        return line("<" + t + ">") + line(element(t + "_letter", std::string(1, letterOf(i))))
            + line(element(t + "_text", escaped(input, q.choices[i]))) + line(number) + line("</" + t + ">");
    };
    if (q.typedAnswer) {
        out += line("<choice>") + element("choice_letter", "na") + line(element("choice_text", "na")) + line(number)
            + line("</choice>");
        out += line("<selected>") + line(element("selected_letter", "na")) + element("selected_text", "na")
            + line(number) + kBreak + line("</selected>");
        out += line("<correctanswer>") + line(element("correctanswer_letter", "na"))
            + line(element("correctanswer_text", q.unscored() ? std::string("na") : escaped(input, q.choices[0])))
            + line(number) + line("</correctanswer>");
    } else {
        for (int i = 0; i < kReportChoices; ++i)
            if (hasChoice(q, i))
                out += item("choice", i);
        for (int i = 0; i < kReportChoices; ++i)
            if (answer.choiceSelected[i])
                out += item("selected", i);
        for (int i = 0; i < kReportChoices; ++i)
            if (q.choiceCorrect[i])
                out += item("correctanswer", i);
    }
    if (!q.explanation.empty())
        out += line("<qexplanation>" + std::string(kBreak) + escaped(input, q.explanation) + "</qexplanation>");
    out += line("</question>");
    return out;
}

std::string ReportBuilders::CategoryScores(const ReportInput& input, std::string_view format)
{
    if (input.questions.empty())
        return "N/A";
    const bool column = format.empty() || base::equalsNoCase(format, "column");
    const bool flat = base::equalsNoCase(format, "flat");
    const bool xml = base::equalsNoCase(format, "xml");
    if (!column && !flat && !xml)
        return {};
    std::string out = xml ? std::string("<categoryscores>") + kBreak : std::string();
    for (const CategoryScore& c : categoriesOf(input)) {
        const std::string correct = std::to_string(c.correct);
        const std::string total = std::to_string(c.total);
        const std::string points = ScoreFigures::wholeText(c.points);
        if (xml) {
            out += std::string("<category>") + kBreak;
            out += element("category_name", escaped(input, c.name)) + kBreak;
            out += element("category_correct", correct) + kBreak;
            out += element("category_questions", total) + kBreak;
            out += element("category_points", points) + kBreak;
            out += std::string("</category>") + kBreak;
        } else {
            out += " " + c.name + (flat ? " :  " : "\t\t") + correct + " of " + total + " correct. (" + points
                + " points)" + kBreak;
        }
    }
    if (xml)
        out += std::string("</categoryscores>") + kBreak;
    return out;
}

int ReportBuilders::categoryPercentage(int correct, int total)
{
    const double share = correct == 0 || total == 0 ? 0.0 : 100.0 * correct / total;
    return static_cast<int>(base::roundHalfEven(share + 0.1));
}

std::string ReportBuilders::CategoryScoreText(const ReportInput& input)
{
    std::string out;
    for (const CategoryScore& c : categoriesOf(input))
        out += c.name + " (" + std::to_string(c.correct) + " out of " + std::to_string(c.total) + " correct - "
            + std::to_string(categoryPercentage(c.correct, c.total)) + "%) " + kBreak;
    return base::trimSpaces(out);
}

std::string ReportBuilders::CategoryScoreTableHtml(const ReportInput& input)
{
    std::string out = "<table border='0' cellpadding='6' cellspacing='0' "
                      "style='border-collapse: collapse' bordercolor='#111111' width='100%'>";
    for (const CategoryScore& c : categoriesOf(input)) {
        const std::string percentage = std::to_string(categoryPercentage(c.correct, c.total));
        out += "<tr><td width='50%' style='border-left: 2px solid #C0C0C0; border-top: 2px solid #C0C0C0; ";
        out += " border-bottom: 2px solid #C0C0C0;'>";
        out += "<b><font face='Verdana' size='2'>";
        out += c.name + " (" + std::to_string(c.correct) + " out of " + std::to_string(c.total) + " correct) ";
        out += "</font></b></td><td width='50%' style='border-right: ";
        out += "2px solid #C0C0C0; border-top: 2px solid #C0C0C0; border-bottom: 2px solid #C0C0C0; '>";
        out += "<table border='2' cellpadding='0' cellspacing='0' style='border-collapse: collapse' "
               "bordercolor='#111111'";
        out += " width=" + percentage + "% ";
        out += "bgcolor='#0000FF'><tr><td width='100%' bgcolor='#0000FF' align=right><font face='verdana' size=2";
        out += " color=white><b>" + percentage + "%";
        out += "</b></font></td></tr></table></td></tr>";
    }
    out += "</table>";
    return base::trimSpaces(out);
}

std::string ReportBuilders::CompleteQuestionListHtml(const ReportInput& input)
{
    return questionListHtml(input, false);
}

std::string ReportBuilders::IncorrectQuestionListHtml(const ReportInput& input)
{
    return questionListHtml(input, true);
}

std::string ReportBuilders::shortNumber(float value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

}
