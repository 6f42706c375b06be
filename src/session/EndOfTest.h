#pragma once

// The end phase of a session as the main window reaches it: the Review
// button, the End button, the end routine with its review loop, and the
// clock tick with the time limit.
//
// The review and the end routine give back the question the student chose
// to review; the main window then reads and shows it (Mark box cleared on
// screen, Next captioned "Submit", "onview" raised; for the end review Back
// hidden as well). When the end routine ends the test it closes the program
// (session.ending() becomes true) and gives 0.

#include <functional>
#include <string>

namespace kv::session {

class Session;

enum class EndReason {
    Finished,     // Next on the last question, or Submit on the end review's choice
    EndButton,    // the End button, after its confirmation
    TimeExpired,  // the time limit ran out: no review
    Script,       // the script's end statement
    Administrator,  // network mode: the administrator ended the test (no review)
    QuestionsLost,  // the working question file is gone: the answers given so far are ended (no review)
};

// Which form the review window takes.
enum class ReviewKind {
    DuringTest,  // from the Review button: Cancel and the second instruction text
    EndOfTest,   // from the end routine: End Test and the first instruction text
};

// Shows frmMarkedQuestions modally; gives the chosen question, 0 for none.
int showReview(Session& session, ReviewKind kind);

// The Review button. Gives the chosen question (0: none; the message
// "You have not marked any questions for review." when nothing was marked).
// On a choice, the current question has become the review target.
int reviewDuringTest(Session& session);

// The End button confirms itself (yes/no "Are you sure you want to end
// now?" titled "End", skipped when gConfirmExit is set), then calls endTest.
inline constexpr const char* kEndTitle = "End";
inline constexpr const char* kEndQuestion = "Are you sure you want to end now?";

// The end routine. Gives the question chosen in the end review (it is the
// review return point now) or 0 when the test was ended.
int endTest(Session& session, EndReason reason);

// What one tick of the main window's clock leaves for the clock label.
struct ClockTick {
    std::string text;        // for lblElapsedData
    bool timeExpired { false };  // the tooltip of lblElapsed is now "TEST OVER"
};

// The main window's Timer1 (every 1000 ms): advances the clock; when the
// limit is reached shows "Time Expired" and runs the end routine without the
// review (the program then ends).
// `display` shows the tick on the clock label before any expiry message.
ClockTick tickClock(Session& session, const std::function<void(const ClockTick&)>& display = {});

}
