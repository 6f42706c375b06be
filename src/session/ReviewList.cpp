#include "session/ReviewList.h"

#include "base/Vb.h"

#include <cmath>

namespace kv::session {

std::string selectionText(const data::AnswerState& state, bool typedAnswerQuestion)
{
    std::string letters;
    for (int i = 0; i < 8; ++i)
        if (state.choiceSelected[i])
            letters += std::string(1, static_cast<char>('A' + i)) + " ";
    if (!letters.empty())
        return "Selected: " + letters;
    std::string typed = base::trimSpaces(state.typedAnswer);
    if (!typed.empty() || (typedAnswerQuestion && state.submitCount > 0))
        return "Answer: " + typed;
    return "Selected: N/A";
}

std::vector<ReviewLine> buildReviewList(const std::vector<data::AnswerState>& states,
                                        const std::vector<bool>& typedAnswer, bool all)
{
    std::vector<ReviewLine> lines;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (!all && !states[i].marked)
            continue;
        int n = static_cast<int>(i) + 1;
        bool typed = i < typedAnswer.size() && typedAnswer[i];
        lines.push_back({ n, "Question " + std::to_string(n), selectionText(states[i], typed) });
    }
    return lines;
}

std::optional<int> questionOfLabel(const std::string& label)
{
    double value = base::valueOf(base::mid(label, 10));
    if (value < 1 || value != std::floor(value))
        return std::nullopt;
    return static_cast<int>(value);
}

bool anyMarked(const std::vector<data::AnswerState>& states, int upTo)
{
    for (int i = 0; i < upTo && i < static_cast<int>(states.size()); ++i)
        if (states[i].marked)
            return true;
    return false;
}

}
