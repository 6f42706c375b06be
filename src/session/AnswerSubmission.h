#pragma once

// Leaving a question with Next or Back: whether the selection may be taken,
// and recording what the student gave into the question's answer state.

#include "data/AnswerState.h"
#include "session/ScoredQuestion.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kv::session {

// What the main window holds for the current question when it is left.
struct AnswerInput {
    bool marked { false };                        // the Mark Question box
    std::array<bool, kChoiceCount> checked {};    // the choice boxes, choice 1 at index 0
    std::string typedAnswer;                      // the typed-answer box
};

// A message the student must see before the question may be left.
struct Notice {
    std::string title;
    std::string text;
};

class AnswerSubmission {
public:
    static constexpr int kTypedAnswerFigure = 110;
    static constexpr int kMarkedFigure = 100;

    // 110 for a typed answer, 100 when the question is marked, else the number of checked boxes.
    static int selectionFigure(const AnswerInput& input, bool typedAnswer);

    // Next's check of the selection against the required count (0 = any
    // number): the message to show, or nothing when the answer may be taken.
    static std::optional<Notice> selectionNotice(const AnswerInput& input, bool typedAnswer, int requiredCount,
                                                 bool allowMarking);

    // Records the answer for Next and Back: one more submission, the mark, the
    // time of day, the selection and, for a typed answer, the text (cut to 90).
    static void record(const AnswerInput& input, bool typedAnswer, std::string_view timeOfDay, data::AnswerState& state);

    // What the main window shows again when it returns to a question (the typed answer trimmed).
    static AnswerInput restore(const data::AnswerState& state);
};

}
