#include "results/ReportQuestions.h"

#include "data/QuestionRecord.h"
#include "data/Scrambler.h"
#include "data/TestFolder.h"

namespace kv::results {

std::vector<ReportedQuestion> ReportQuestions::read(const data::TestFolder& folder, const data::Scrambler& s)
{
    using data::QuestionField;
    std::vector<ReportedQuestion> questions;
    base::Result<int> count = folder.countQuestions();
    if (!count)
        return questions;
    questions.reserve(static_cast<std::size_t>(*count));
    for (int n = 1; n <= *count; ++n) {
        base::Result<data::QuestionRecord> read = folder.readQuestion(n);
        const data::QuestionRecord record = read ? *read : data::QuestionRecord();
        ReportedQuestion question;
        question.id = record.text(QuestionField::QuestionId, s);
        question.exhibit = record.text(QuestionField::Exhibit, s);
        ReportQuestion& q = question.facts;
        q.typedAnswer = record.isTypedAnswer(s);
        for (int i = 0; i < kReportChoices; ++i) {
            q.choiceCorrect[i] = record.isChoiceCorrect(i + 1, s);
            q.choices[i] = record.text(QuestionField::Choices, s, i + 1);
        }
        q.weight = record.text(QuestionField::Weight, s);
        q.category = record.text(QuestionField::Category, s);
        q.questionText = folder.resolveText(record.text(QuestionField::QuestionText, s), data::TextKind::QuestionText);
        q.explanation = folder.resolveText(record.text(QuestionField::Explanation, s), data::TextKind::Explanation);
        questions.push_back(std::move(question));
    }
    return questions;
}

}
