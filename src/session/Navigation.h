#pragma once

// Where Next and Back lead, with the two question numbers the review of
// marked questions leaves for them (0 = none).

#include <optional>
#include <string>

namespace kv::session {

struct NavigationStep {
    bool endOfTest { false };   // run the end of the test instead of showing a question
    int question { 0 };         // the question to make current (for the end of the test: the current one)
    std::string nextCaption;    // "Next >" or "Finish"
    bool backEnabled { false }; // Back's enabled state (when it is visible)
    std::string displaySource;  // "cmdNext" / "cmdBack", for "onview"
};

class Navigation {
public:
    static constexpr const char* kNextCaption = "Next >";
    static constexpr const char* kFinishCaption = "Finish";

    // The question chosen in the end-of-test review: Next on it ends the test again.
    int reviewReturnPoint() const { return m_reviewReturnPoint; }
    void setReviewReturnPoint(int question) { m_reviewReturnPoint = question; }
    // The question to come back to after a review from the Review button.
    int reviewTarget() const { return m_reviewTarget; }
    void setReviewTarget(int question) { m_reviewTarget = question; }

    // After question `current` of `count` was checked. Clears the review target it uses.
    NavigationStep next(int current, int count);
    // Back from `current`; nothing on question 1. Clears the review target either way.
    std::optional<NavigationStep> back(int current);

private:
    int m_reviewReturnPoint { 0 };
    int m_reviewTarget { 0 };
};

}
