#include "session/AnswerSubmission.h"

#include "base/Vb.h"

namespace kv::session {

int AnswerSubmission::selectionFigure(const AnswerInput& input, bool typedAnswer)
{
    if (typedAnswer)
        return kTypedAnswerFigure;
    if (input.marked)
        return kMarkedFigure;
    int count = 0;
    for (bool checked : input.checked)
        count += checked ? 1 : 0;
    return count;
}

std::optional<Notice> AnswerSubmission::selectionNotice(const AnswerInput& input, bool typedAnswer, int requiredCount,
                                                        bool allowMarking)
{
    int figure = selectionFigure(input, typedAnswer);
    if (figure == 0) {
        std::string text = "Please select a choice";
        if (allowMarking)
            text += ", or check the Mark Question box, which will allow you to review this question later.";
        return Notice { "No Choice Selected", text };
    }
    if (requiredCount != 0 && figure < kMarkedFigure && figure != requiredCount)
        return Notice { "Alert", "Please select " + std::to_string(requiredCount) + " choices." };
    return std::nullopt;
}

void AnswerSubmission::record(const AnswerInput& input, bool typedAnswer, std::string_view timeOfDay,
                              data::AnswerState& state)
{
    state.submitCount += 1;
    state.marked = input.marked;
    state.answerTime = std::string(timeOfDay.substr(0, data::AnswerState::kAnswerTimeWidth));
    state.choiceSelected = input.checked;
    if (typedAnswer)
        state.typedAnswer = input.typedAnswer.substr(0, data::AnswerState::kTypedAnswerWidth);
}

AnswerInput AnswerSubmission::restore(const data::AnswerState& state)
{
    return AnswerInput { state.marked, state.choiceSelected, base::trimSpaces(state.typedAnswer) };
}

}
