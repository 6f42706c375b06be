#pragma once

// The lines of the review window: every marked question (every question in
// the script's "full" review mode), as "Question n" and what was answered.

#include "data/AnswerState.h"

#include <optional>
#include <string>
#include <vector>

namespace kv::session {

struct ReviewLine {
    int question { 0 };
    std::string label;      // "Question n"
    std::string selection;  // "Selected: A C ", "Answer: text", "Selected: N/A"
};

// `typedAnswer[i]` tells whether question i + 1 is a typed-answer question;
// a submitted typed answer shows "Answer: " and the trimmed text, even when empty.
std::vector<ReviewLine> buildReviewList(const std::vector<data::AnswerState>& states,
                                        const std::vector<bool>& typedAnswer, bool all);

// The second column for one answer state.
std::string selectionText(const data::AnswerState& state, bool typedAnswerQuestion);

// The number of a list line's first column: its text without "Question ".
std::optional<int> questionOfLabel(const std::string& label);

// Whether any of questions 1 .. `upTo` is marked.
bool anyMarked(const std::vector<data::AnswerState>& states, int upTo);

}
