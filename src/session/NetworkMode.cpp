#include "session/NetworkMode.h"

#include "data/StudentFile.h"
#include "session/EndOfTest.h"
#include "session/Session.h"
#include "session/frmLogin.h"

namespace kv::session {

namespace {

data::StudentLogin loginOf(const Session& session)
{
    return { session.studentName, session.studentPassword };
}

}

bool logInStudent(Session& session)
{
    frmLogin window(session);
    return window.logIn();
}

bool reportNetworkProgress(Session& session)
{
    data::StudentFile students(session.folder().folder(), session.scrambler());
    for (;;) {
        if (session.ending())
            return false;
        const std::string progress = "q-" + std::to_string(session.questionNumber);
        auto state = students.reportProgress(loginOf(session), progress, session.studentRecord);
        if (!state) {
            session.ShowMessageBox(kSyncMessage, kSyncTitle);
            continue;
        }
        if (state.value() != data::kStateDone)
            return true;
        session.ShowMessageBox(std::string("Your test administrator has ended this test.") + "\r\n\r\n"
                                   + "Your score will now be calculated and submitted.",
                               kTestEndedTitle);
        if (session.ending())
            return false;
        endTest(session, EndReason::Administrator);
        return false;
    }
}

void finishNetworkTest(Session& session)
{
    data::StudentFile students(session.folder().folder(), session.scrambler());
    const double score = session.scoring.score().sessionScore();
    for (;;) {
        base::Status finished = students.finish(loginOf(session), score, session.studentRecord);
        if (finished || finished.error().code == data::kStudentNotFound || session.ending())
            return;
        session.ShowMessageBox(kSyncMessage, kSyncTitle);
    }
}

}
