#pragma once

// The windows the client makes afresh for each showing (the feedback, the
// explanation, the help, the review, the score report and the rest), made
// here, without loading them, for a script that addresses one while it is
// not open. The values such a window is made with at its showing are not
// known yet: a stand-in gets empty ones, kept here as long as it lives.

#include "dialogs/InformationWindows.h"
#include "results/ScoreReport.h"
#include "results/frmEmail.h"

#include <memory>
#include <string>
#include <string_view>

namespace kv::ui {
class Form;
}

namespace kv::session {

class Session;

class WindowStandIns {
public:
    explicit WindowStandIns(Session& session);

    // A new, unloaded window of `internalName`; null for a window the client
    // keeps between showings or does not make per showing.
    std::unique_ptr<ui::Form> make(std::string_view internalName);

private:
    Session& m_session;
    dialogs::FeedbackContent m_feedback;
    dialogs::KeptTexts m_kept;
    std::string m_oneShot;
    results::ScoreReportContext m_score;
    results::EmailContext m_email;
};

}
