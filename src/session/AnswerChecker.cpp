#include "session/AnswerChecker.h"

#include "base/Vb.h"
#include "base/WildcardPattern.h"

namespace kv::session {

using data::AnswerResult;

namespace {

bool containsNoCase(std::string_view text, std::string_view part)
{
    return base::findNoCase(text, part) != std::string_view::npos;
}

bool equalsOneAlternative(std::string_view answer, std::string_view list)
{
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find('*', start);
        if (end == std::string_view::npos)
            end = list.size();
        std::string alternative = base::trimSpaces(list.substr(start, end - start));
        if (!alternative.empty() && base::equalsNoCase(answer, alternative))
            return true;
        start = end + 1;
    }
    return false;
}

}

AnswerResult AnswerChecker::checkChoices(const std::array<bool, kChoiceCount>& correct,
                                         const std::array<bool, kChoiceCount>& selected)
{
    int correctCount = 0;
    int rightPicks = 0;
    int wrongPicks = 0;
    for (int i = 0; i < kChoiceCount; ++i) {
        correctCount += correct[i] ? 1 : 0;
        if (selected[i])
            (correct[i] ? rightPicks : wrongPicks) += 1;
    }
    if (rightPicks == correctCount && wrongPicks == 0)
        return AnswerResult::Correct;
    if (wrongPicks > 0 || rightPicks == 0)
        return AnswerResult::Wrong;
    return AnswerResult::Partial;
}

bool AnswerChecker::keyLineMatches(std::string_view answer, std::string_view line)
{
    if (line.empty() || line.starts_with("#HIDDEN"))
        return false;
    std::string_view rest = line.substr(1);
    switch (line.front()) {
    case '!':
        return !rest.empty() && answer == rest;
    case '@':
        return !rest.empty() && containsNoCase(answer, rest);
    case '$':
        return !rest.empty() && base::startsWithNoCase(answer, rest);
    case '&':
        return !rest.empty() && base::endsWithNoCase(answer, rest);
    case '*':
        return equalsOneAlternative(answer, rest);
    case '^':
        return !rest.empty() && base::matchesWildcard(answer, rest);
    default:
        return base::equalsNoCase(answer, line);
    }
}

int AnswerChecker::countMatchingKeyLines(std::string_view answer, std::string_view key)
{
    std::string trimmed = base::trimSpaces(answer);
    int matches = 0;
    std::size_t start = 0;
    while (start <= key.size()) {
        std::size_t end = key.find("\r\n", start);
        if (end == std::string_view::npos)
            end = key.size();
        std::string line = base::trimSpaces(key.substr(start, end - start));
        if (!line.empty() && keyLineMatches(trimmed, line))
            ++matches;
        start = end + 2;
    }
    return matches;
}

AnswerResult AnswerChecker::evaluate(const ScoredQuestion& question, const std::array<bool, kChoiceCount>& selected,
                                     std::string_view typedAnswer)
{
    if (question.typedAnswer)
        return countMatchingKeyLines(typedAnswer, question.answerKey()) >= 1 ? AnswerResult::Correct : AnswerResult::Wrong;
    return checkChoices(question.choiceCorrect, selected);
}

AnswerResult AnswerChecker::check(const ScoredQuestion& question, const std::array<bool, kChoiceCount>& selected,
                                  std::string_view typedAnswer, data::AnswerState& state)
{
    AnswerResult result = evaluate(question, selected, typedAnswer);
    state.result = result;
    if (result == AnswerResult::Partial)
        state.creditLevel = question.partialCredit;
    return result;
}

std::string AnswerChecker::answeredCorrectlyFlag(AnswerResult result)
{
    return result == AnswerResult::Correct ? "1" : "0";
}

}
