#include "session/EndOfTest.h"

#include "data/SessionLog.h"
#include "session/NetworkMode.h"
#include "session/ReviewList.h"
#include "session/Session.h"
#include "session/SessionResume.h"
#include "session/frmMarkedQuestions.h"
#include "ui/Desktop.h"
#include "ui/Form.h"

#ifdef KV_HAVE_RESULTS
#include "results/ScoreReport.h"
#endif

#include <algorithm>

namespace kv::session {

namespace {

constexpr const char* kCrLf = "\r\n";

bool reviewOffered(const Session& session)
{
    return session.reviewAll() || anyMarked(session.scoring.states(), session.questionNumber);
}

void showScoreReport(Session& session)
{
#ifdef KV_HAVE_RESULTS
    results::ScoreReportContext context;
    context.testName = session.headerText(data::HeaderField::TestName);
    context.passingScore = session.headerText(data::HeaderField::PassingScore);
    context.totalPoints = session.headerText(data::HeaderField::TotalPoints);
    context.allowPrint = session.headerFlag(data::HeaderField::AllowPrint);
    context.sessionScore = static_cast<float>(session.scoring.score().sessionScore());
    context.answers = std::span<data::AnswerState>(session.scoring.states());
    context.studentName = &session.studentName;
    context.elapsedTime = session.elapsed.text();
    context.folder = &session.folder();
    context.scrambler = &session.scrambler();
    context.clock = &session.clock();
    context.showMessage = [&session](const std::string& message, const std::string& title) {
        session.messages().ShowMessageBox(message, 0, title);
    };
    context.runShowReport = [&session] {
        session.scriptTexts.customReportText.clear();
        session.events().RunEventBlocks("onshowreport");
        return session.scriptTexts.customReportText;
    };
    session.reportText = results::ShowScoreReport(session.desktop(), session.dialogSettings, context);
#else
    // The score report window is not part of this build: the session goes
    // on to its log as if the student had closed the report.
    (void)session;
#endif
}

void writeSessionLog(Session& session)
{
    ui::Form* front = session.desktop().topModal();
    if (front)
        front->setMousePointer(ui::MousePointer::Hourglass);
    data::SessionLog log(session.folder().folder(), session.studentName);
    (void)log.write(session.scoring.states(), [&session](const std::string& title, const std::string& message) {
        session.ShowMessageBox(message, title);
    });
    if (front)
        front->setMousePointer(ui::MousePointer::Default);
}

}

int showReview(Session& session, ReviewKind kind)
{
    frmMarkedQuestions window(session, kind);
    return window.choose();
}

int reviewDuringTest(Session& session)
{
    session.reviewReturnPoint = 0;
    if (!reviewOffered(session)) {
        session.ShowMessageBox("You have not marked any questions for review.", "Review Questions");
        return 0;
    }
    int chosen = showReview(session, ReviewKind::DuringTest);
    if (session.ending() || chosen <= 0)
        return 0;
    session.reviewTarget = session.questionNumber;
    return chosen;
}

int endTest(Session& session, EndReason reason)
{
    if (session.ending())
        return 0;
    // The answers as recorded go to the journal first: a session stopped in the
    // end review or at the score report continues with its last answer kept.
    const std::vector<data::AnswerState>& recorded = session.scoring.states();
    const int current = session.questionNumber;
    SessionResume::save(session, current >= 1 && current <= static_cast<int>(recorded.size())
                                     && recorded[static_cast<std::size_t>(current - 1)].marked);
    if (reason == EndReason::TimeExpired)
        session.testOver = true;
    // After the administrator's end no question can be taken up again (the
    // next move would meet the end once more), so the review is not offered.
    if (!session.testOver && reason != EndReason::Administrator && reason != EndReason::QuestionsLost) {
        session.reviewReturnPoint = 0;
        if (reviewOffered(session)) {
            int chosen = showReview(session, ReviewKind::EndOfTest);
            if (session.ending())
                return 0;
            if (chosen > 0) {
                session.reviewReturnPoint = chosen;
                return chosen;
            }
        }
    }

    session.elapsed.stop();
    // From here the session ends; its journal goes with the restore of the folder.
    SessionResume::stop(session);
    if (session.headerFlag(data::HeaderField::ShowReport)) {
        session.reportText.clear();
        showScoreReport(session);
        if (session.ending())
            return 0;
    }
    writeSessionLog(session);
    session.events().RunEventBlocks("onend");
    if (session.ending())
        return 0;
    if (!session.isNetwork()) {
        base::Status restored = session.folder().restoreWorkingFiles(session.folderOptions());
        if (!restored)
            session.ShowMessageBox(restored.message(), data::kRetryTitle);
    }
    // Network mode: the score and DONE go into the student's record.
    if (session.isNetwork()) {
        finishNetworkTest(session);
        SessionResume::finishNetworkSession(session);
    }
    session.endProgram(0);
    return 0;
}

ClockTick tickClock(Session& session, const std::function<void(const ClockTick&)>& display)
{
    ClockTick tick;
    bool reached = session.elapsed.tick();
    tick.text = session.elapsed.text();
    if (reached && !session.testOver && !session.ending()) {
        session.testOver = true;
        tick.timeExpired = true;
    }
    if (display)
        display(tick);
    if (tick.timeExpired) {
        session.ShowMessageBox(std::string("Time has expired!") + kCrLf + kCrLf + "Your test will be graded and submitted.",
                               "Time Expired");
        endTest(session, EndReason::TimeExpired);
    }
    return tick;
}

}
