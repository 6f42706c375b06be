#include "results/ScoreSummary.h"

#include "base/Vb.h"
#include "data/QuestionRecord.h"
#include "results/ScoreFigures.h"

namespace kv::results {

namespace {

constexpr const char* kBreak = "\r\n";

// Share of a question's points a partly correct answer earns, by credit level.
constexpr float kCreditShares[] = { 0.2f, 0.33f, 0.5f, 0.66f, 0.75f, 1.0f };

double earnedPoints(const data::AnswerState& answer)
{
    switch (answer.result) {
    case data::AnswerResult::Correct:
        return answer.pointValue;
    case data::AnswerResult::Partial: {
        std::string level = base::trimSpaces(answer.creditLevel);
        if (level.size() == 1 && level[0] >= '1' && level[0] <= '6')
            return static_cast<double>(answer.pointValue) * kCreditShares[level[0] - '1'];
        return 0;
    }
    case data::AnswerResult::Wrong:
        break;
    }
    return 0;
}

// The answer state of question i (from 0); a question the session holds no
// state for counts as never answered.
const data::AnswerState& answerOf(std::span<const data::AnswerState> answers, std::size_t i)
{
    static const data::AnswerState none;
    return i < answers.size() ? answers[i] : none;
}

void appendStudyItem(std::string& out, int n, const ReportQuestion& question, data::AnswerState* answer)
{
    out += std::to_string(n) + ") " + question.questionText + kBreak + kBreak;
    if (!question.typedAnswer) {
        for (int i = 0; i < kReportChoices; ++i) {
            if (!base::trimSpaces(question.choices[i]).empty())
                out += std::string("(") + static_cast<char>('A' + i) + ") " + question.choices[i] + kBreak;
        }
    }
    out += std::string(kBreak) + "You chose : ";
    if (question.typedAnswer) {
        out += "\"" + ScoreSummary::typedAnswerText(answer) + "\"";
        out += std::string(kBreak) + "Correct Choice : \"" + data::visibleAnswerKeyOf(question.choices[0]) + "\"";
    } else {
        std::array<bool, kReportChoices> chosen {};
        if (answer)
            chosen = answer->choiceSelected;
        out += ScoreSummary::letters(chosen);
        out += "\tCorrect Choices : " + ScoreSummary::letters(question.choiceCorrect);
    }
    out += kBreak;
    if (!question.explanation.empty())
        out += std::string(kBreak) + question.explanation + kBreak;
    out += kBreak;
}

}

bool ScoreSummary::isStudied(const ReportQuestion& question, const data::AnswerState& answer)
{
    return answer.result != data::AnswerResult::Correct && !question.unscored();
}

std::string ScoreSummary::typedAnswerText(data::AnswerState* answer)
{
    if (!answer)
        return kNoAnswer;
    const bool neverGiven = (answer->typedAnswer.empty() && answer->submitCount == 0)
        || (!answer->typedAnswer.empty() && answer->typedAnswer[0] == '\0');
    if (neverGiven)
        answer->typedAnswer = kNoAnswer;
    return base::trimSpaces(answer->typedAnswer);
}

std::string ScoreSummary::letters(std::span<const bool> flags)
{
    std::string out;
    for (std::size_t i = 0; i < flags.size() && i < kReportChoices; ++i) {
        if (flags[i])
            out += std::string("(") + static_cast<char>('A' + i) + ") ";
    }
    return out;
}

std::vector<CategoryScore> ScoreSummary::categoryScores(std::span<const ReportQuestion> questions,
                                                        std::span<const data::AnswerState> answers,
                                                        const Progress& progress)
{
    std::vector<CategoryScore> categories;
    if (questions.empty())
        return categories;
    if (progress)
        progress(kGathering);
    std::vector<std::string> names;
    names.reserve(questions.size());
    for (const ReportQuestion& question : questions) {
        std::string name = base::trimSpaces(question.category);
        bool known = false;
        for (const CategoryScore& category : categories)
            known = known || category.name == name;
        if (!known)
            categories.push_back(CategoryScore { name });
        names.push_back(std::move(name));
    }
    for (CategoryScore& category : categories) {
        for (std::size_t i = 0; i < questions.size(); ++i) {
            if (progress)
                progress(kCalculating);
            if (names[i] != category.name)
                continue;
            const data::AnswerState& answer = answerOf(answers, i);
            ++category.total;
            if (answer.result == data::AnswerResult::Correct)
                ++category.correct;
            category.points += earnedPoints(answer);
        }
    }
    return categories;
}

std::string ScoreSummary::build(const SummaryFacts& facts, std::span<const ReportQuestion> questions,
                                std::span<data::AnswerState> answers, std::vector<CategoryScore>& categories,
                                const Progress& progress)
{
    std::string out = facts.testName + kBreak + kBreak;
    out += "Questions: \t" + std::to_string(questions.size()) + kBreak;
    out += "Passing Score: \t" + facts.passingScore + kBreak;
    out += "Your Score: \t" + ScoreFigures::wholeText(facts.score) + kBreak;
    out += "Grade: \t\t" + ScoreFigures::verdict(facts.score, facts.passingScore) + kBreak + kBreak;
    out += std::string("Score Results by Category:") + kBreak;

    categories = categoryScores(questions, answers, progress);
    for (const CategoryScore& category : categories) {
        out += category.name + "\t\t" + std::to_string(category.correct) + " of " + std::to_string(category.total)
            + " correct. (" + ScoreFigures::wholeText(category.points) + " points)" + kBreak;
    }
    out += kBreak;
    if (ScoreFigures::maximumScore(facts.totalPoints) == facts.score)
        out += "You answered all questions correctly.";
    else
        out += "Here are the questions you answered incorrectly.";
    out += std::string(kBreak) + kBreak;

    int count = static_cast<int>(questions.size());
    for (int n = 1; n <= count; ++n) {
        const ReportQuestion& question = questions[n - 1];
        data::AnswerState* answer = static_cast<std::size_t>(n - 1) < answers.size() ? &answers[n - 1] : nullptr;
        if (isStudied(question, answer ? *answer : answerOf({}, 0)))
            appendStudyItem(out, n, question, answer);
        if (progress)
            progress("Generating Report: " + std::to_string(n) + " of " + std::to_string(count));
    }
    return out;
}

}
