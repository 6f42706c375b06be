#pragma once

// The running score of a session, derived from every question's answer state
// and brought up to date by each checked answer, and how the main window
// shows it.

#include "data/AnswerState.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv::session {

class ScoreKeeper {
public:
    static constexpr int kFullBarWidth = 1330;  // twips

    // Share of a question's points earned by a partly correct answer at a
    // partial-credit level: "1" 0.2, "2" 0.33, "3" 0.5, "4" 0.66, "5" 0.75, "6" 1, other 0.
    static float partialCreditShare(std::string_view level);

    explicit ScoreKeeper(std::string_view totalPoints = "100");

    void recompute(std::span<const data::AnswerState> states);
    // The same after question `n` (from 1) alone changed since the last
    // recompute or update: the questions from n on are summed again, not the
    // ones before it, so answering in order costs the same at any bank size.
    // The sum is the one recompute gives, to the last bit.
    void update(std::span<const data::AnswerState> states, int n);

    // The sum of the points earned so far.
    float sessionScore() const { return m_score; }
    int correctCount() const { return m_correct; }
    // The whole points earned; the full scale once every question is right.
    int displayedScore() const { return m_displayed; }
    // "Score: " displayed "/" TotalPoints.
    std::string caption() const;
    // Width of the score bar's fill in twips, 0 .. kFullBarWidth.
    int barWidth() const;

private:
    static float pointsOf(const data::AnswerState& state);
    // Brings the running sums up to date after the points of question `from` (from 0) changed.
    void sumFrom(std::size_t from);
    void finish(std::span<const data::AnswerState> states);

    std::string m_totalText;  // TotalPoints as the caption shows it
    // The points of each question and the running sums, in question order:
    // sums[i] is the single-precision sum of the points of questions 0..i,
    // added in order as the score always was. Past the last question that
    // earned points the sum no longer changes, so only that far is summed.
    std::vector<float> m_points;
    std::vector<float> m_sums;
    std::vector<bool> m_isCorrect;
    std::size_t m_summedTo { 0 };  // sums are kept for questions below this
    int m_scale { 1000 };
    float m_score { 0 };
    int m_correct { 0 };
    int m_displayed { 0 };
};

}
