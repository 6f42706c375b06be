#pragma once

// What follows a checked answer: sounds, the answer message window, the
// script's "oncorrect"/"onincorrect" handlers, and the message's text.

#include "data/AnswerState.h"
#include "session/ScoredQuestion.h"

#include <string>
#include <string_view>

namespace kv::session {

// The header switches that decide the feedback.
struct FeedbackSwitches {
    bool feedbackCorrect { true };
    bool soundCorrect { false };
    bool feedbackIncorrect { true };
    bool soundIncorrect { false };
};

struct FeedbackPlan {
    bool given { false };         // false when the question is marked: nothing follows at all
    bool correct { false };       // which message and handler
    std::string sound;            // "Correct.wav" or "Wrong.wav" of the test folder, or empty
    bool showMessage { false };   // the answer message window, which runs `handler` itself
    std::string handler;          // "oncorrect" / "onincorrect", raised directly when no message is shown; empty = none
    bool interfaceSound { false };  // the closing "nex.wav"
};

class Feedback {
public:
    static constexpr const char* kCorrectOpening = "You have answered correctly.";
    static constexpr const char* kIncorrectOpening = "You have answered incorrectly.";

    // A wrong or partly correct answer to an unscored question (weight "0")
    // gets no sound, message or handler.
    static FeedbackPlan plan(data::AnswerResult result, bool marked, const ScoredQuestion& question,
                             const FeedbackSwitches& switches);

    // The opening sentence, the correct answers (lettered choices or the
    // visible part of the key, quoted) and the resolved explanation.
    static std::string messageText(bool correct, const ScoredQuestion& question, std::string_view explanation);
};

}
