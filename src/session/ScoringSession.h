#pragma once

// The answers of one session and their score: what Next and Back do to them.
// The main window keeps the controls; this keeps the answer states, the
// point table and the running score, and tells the window what follows.

#include "data/AnswerState.h"
#include "session/AnswerSubmission.h"
#include "session/Feedback.h"
#include "session/PointTable.h"
#include "session/ScoreKeeper.h"
#include "session/ScoredQuestion.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kv::session {

// How the current question is to be answered (from its record and the header).
struct AnswerRules {
    int requiredCount { 0 };  // the required selection count; 0 = any number
    bool allowMarking { true };
    FeedbackSwitches feedback;
};

// A checked answer: its result, the record's AnsweredCorrectly flag (stored
// back in test-preparation mode) and the feedback that follows.
struct CheckedAnswer {
    data::AnswerResult result { data::AnswerResult::Wrong };
    std::string answeredCorrectly;
    FeedbackPlan feedback;
};

class ScoringSession {
public:
    // Sizes the answer states to the session's questions (all fresh) and sets
    // their point values. `weights` holds each question's Weight, in order.
    void start(std::string_view totalPoints, std::span<const std::string> weights);

    int questionCount() const { return static_cast<int>(m_states.size()); }
    // Question `n`, counted from 1.
    data::AnswerState& state(int n) { return m_states.at(n - 1); }
    const data::AnswerState& state(int n) const { return m_states.at(n - 1); }
    const std::vector<data::AnswerState>& states() const { return m_states; }
    std::vector<data::AnswerState>& states() { return m_states; }
    // Puts back the answer states of a session taken up again (one per
    // question, as start() sized them; the point values stay start()'s) and
    // the score they make.
    void restore(std::vector<data::AnswerState> states);
    const PointTable& points() const { return m_points; }
    const ScoreKeeper& score() const { return m_score; }
    // The question whose answer Next or Back recorded last; 0 before any.
    int lastRecorded() const { return m_lastRecorded; }

    // Next on question `n`: either the message that keeps the student on the
    // question (nothing is recorded), or the answer recorded, checked and scored.
    std::variant<Notice, CheckedAnswer> next(int n, const ScoredQuestion& question, const AnswerInput& input,
                                             const AnswerRules& rules, std::string_view timeOfDay);
    // Back from question `n`: the answer is recorded, not checked; the score stays.
    void back(int n, const ScoredQuestion& question, const AnswerInput& input, std::string_view timeOfDay);

private:
    std::vector<data::AnswerState> m_states;
    PointTable m_points;
    ScoreKeeper m_score;
    int m_lastRecorded { 0 };
};

}
