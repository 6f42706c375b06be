#pragma once

// Taking up an interrupted test: the session journal written after each step
// of the student, the offer at start-up to continue, and the putting back of
// answers, marks, clock and the script's state.
//
// Outside network mode the journal lives in the test folder beside the
// session's working files; in network mode, where the test folder is shared,
// in the client's own folder, naming the student and the test. A test can forbid continuing (its AllowResume
// setting); then no journal is written and none is offered.

#include <string>
#include <string_view>

namespace kv::session {

class Session;

inline constexpr const char* kResumeTitle = "Resume Test";
// The kinds of session a journal holds (its "journal.kind" value).
inline constexpr const char* kTestSession = "test";
inline constexpr const char* kDeckSession = "deck";
inline constexpr const char* kJournalKind = "journal.kind";

class SessionResume {
public:
    // Whether the test allows continuing an interrupted session (default yes).
    static bool allowed(const Session& session);

    // At start-up, once the folder is claimed and before the recovery: when
    // the folder is in session and its journal matches the working file, asks
    // the student. True: continue (session.resumed is set; no recovery, no
    // preparation). False: the recovery runs as usual; a journal that cannot
    // be used has been set aside and the student told why in one sentence.
    // A journal of the other program's kind (session.journalKind) is not continued.
    static bool offer(Session& session);

    // Network mode: whether this client's own folder holds a journal of this
    // test for `studentName` that can be continued; when it does the journal
    // becomes session.resumed (the login then takes the student in again).
    static bool findNetworkSession(Session& session, const std::string& studentName);
    // Network mode: the test ended; the journal in the client's folder goes.
    static void finishNetworkSession(Session& session);

    // The question set is in place (prepared or continued): from now on each
    // step is journalled.
    static void begin(Session& session);

    // Writes the journal for the state as it stands. `currentMarked` is the
    // Mark box of the question on screen, which its answer state takes only
    // at the next move.
    static void save(Session& session, bool currentMarked);
    // One tick of the clock while a question is shown: once the time used is
    // kClockStepSeconds past what the journal holds, a step with the clock
    // alone is added, so a crash costs the student at most that much time
    // and gains nothing.
    static constexpr int kClockStepSeconds = 10;
    static void saveClock(Session& session);
    // The session is ending: no more steps are journalled.
    static void stop(Session& session);

    // Puts the continued session's answers and clock in place (after the
    // main window gave every question its fresh state); gives the question
    // to show.
    static int restoreAnswers(Session& session);
    // Puts the script's state back (after the script's initial values).
    static void restoreScriptState(Session& session);

    // "H:MM:SS".
    static std::string timeText(int seconds);
};

}
