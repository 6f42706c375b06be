#pragma once

// The client's side of a network test: the login at start-up, the progress
// report before every move between questions and the record of the result
// at the end, all through the test folder's student file.

#include <string>

namespace kv::session {

class Session;

inline constexpr const char* kSyncTitle = "Database Syncronization Message";
inline constexpr const char* kSyncMessage =
    "Client was unable to synchronize with the Server. Click OK to try again. If this problem persists, "
    "contact your test administrator.";
inline constexpr const char* kTestEndedTitle = "Test Ended";

// Shows the login window; true when the student logged on (the login values
// are in the session), false when the student gave up.
bool logInStudent(Session& session);

// Writes "q-" and the current question into the student's record, retrying
// with the synchronisation message until it succeeds. When the record's
// state is DONE (the administrator ended the test) shows "Test Ended" and
// runs the end routine. True when the move may go on.
bool reportNetworkProgress(Session& session);

// Records "S-" and the session score with the state DONE. A failure to reach
// the student file shows the synchronisation message and tries again; a
// student whose record is gone (removed by the administrator) has nothing to
// record into, and the test ends without it.
void finishNetworkTest(Session& session);

}
