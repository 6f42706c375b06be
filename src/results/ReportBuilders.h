#pragma once

// The result reports a test script places in its texts: the study text and
// XML of the missed or of all questions, the score by category as text, XML
// or an HTML table with percentage bars, and HTML tables of the questions.
// Pure: the questions and the answer states come in as values; the only
// change made is that a typed answer never given becomes "[No Answer Given]"
// in its answer state, as the score report does.

#include "data/AnswerState.h"
#include "results/ScoreSummary.h"

#include <span>
#include <string>
#include <string_view>

namespace kv::results {

// One question of the working question file, decoded, its texts resolved.
struct ReportedQuestion {
    std::string id;       // QuestionId as stored
    std::string exhibit;  // the exhibit file name; ending in "NONE" when there is none
    ReportQuestion facts;
};

// The XML escaping of the script language, passed in by the caller.
using XmlEscape = std::string (*)(std::string_view);

struct ReportInput {
    std::span<const ReportedQuestion> questions;  // in file order; question n at n - 1
    std::span<data::AnswerState> answers;         // by question; a missing one counts as never answered
    XmlEscape escape { nullptr };                 // none: XML values go out as they are
};

class ReportBuilders {
public:
    // "xml": the <question> elements; any other format: the study text.
    // Both list the scored questions not answered correctly.
    static std::string MissedQuestionsReport(const ReportInput& input, std::string_view format);
    // The same forms for every question.
    static std::string AllQuestionsReport(const ReportInput& input, std::string_view format);
    // The <question> element of question n (from 1).
    static std::string QuestionResultXml(const ReportInput& input, int n);
    // "flat", "column" (or "") or "xml"; "N/A" with no question; any other format gives "".
    static std::string CategoryScores(const ReportInput& input, std::string_view format);
    static std::string CategoryScoreTableHtml(const ReportInput& input);
    static std::string CategoryScoreText(const ReportInput& input);
    static std::string CompleteQuestionListHtml(const ReportInput& input);
    static std::string IncorrectQuestionListHtml(const ReportInput& input);

    // A category's percentage correct: 100 c / t + 0.1, halves to even.
    static int categoryPercentage(int correct, int total);
    // A single-precision value in its shortest plain decimal form ("1.5", "2").
    static std::string shortNumber(float value);
};

}
