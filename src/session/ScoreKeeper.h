#pragma once

// The running score of a session, derived again from every question's answer
// state after each checked answer, and how the main window shows it.

#include "data/AnswerState.h"

#include <span>
#include <string>
#include <string_view>

namespace kv::session {

class ScoreKeeper {
public:
    static constexpr int kFullBarWidth = 1330;  // twips

    // Share of a question's points earned by a partly correct answer at a
    // partial-credit level: "1" 0.2, "2" 0.33, "3" 0.5, "4" 0.66, "5" 0.75, "6" 1, other 0.
    static float partialCreditShare(std::string_view level);

    explicit ScoreKeeper(std::string_view totalPoints = "100");

    void recompute(std::span<const data::AnswerState> states);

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
    std::string m_totalText;  // TotalPoints as the caption shows it
    int m_scale { 1000 };
    float m_score { 0 };
    int m_correct { 0 };
    int m_displayed { 0 };
};

}
