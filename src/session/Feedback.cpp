#include "session/Feedback.h"

#include "data/QuestionRecord.h"

namespace kv::session {

namespace {

constexpr const char* kLineBreak = "\r\n";

}

FeedbackPlan Feedback::plan(data::AnswerResult result, bool marked, const ScoredQuestion& question,
                            const FeedbackSwitches& switches)
{
    FeedbackPlan plan;
    if (marked)
        return plan;
    plan.given = true;
    plan.interfaceSound = true;
    plan.correct = result == data::AnswerResult::Correct;
    if (plan.correct) {
        if (switches.soundCorrect)
            plan.sound = "Correct.wav";
        plan.showMessage = switches.feedbackCorrect;
        plan.handler = "oncorrect";
    } else if (!question.unscored()) {
        if (switches.soundIncorrect)
            plan.sound = "Wrong.wav";
        plan.showMessage = switches.feedbackIncorrect;
        plan.handler = "onincorrect";
    }
    return plan;
}

std::string Feedback::messageText(bool correct, const ScoredQuestion& question, std::string_view explanation)
{
    std::string text = correct ? kCorrectOpening : kIncorrectOpening;
    text += kLineBreak;
    text += kLineBreak;
    text += "The correct answer(s) are:";
    text += kLineBreak;
    text += kLineBreak;
    if (question.typedAnswer) {
        text += '"' + data::visibleAnswerKeyOf(question.answerKey()) + '"' + kLineBreak;
    } else {
        for (int i = 0; i < kChoiceCount; ++i) {
            if (!question.choiceCorrect[i])
                continue;
            text += std::string("(") + static_cast<char>('A' + i) + ") " + question.choices[i] + kLineBreak;
        }
    }
    text += kLineBreak;
    text += explanation;
    return text;
}

}
