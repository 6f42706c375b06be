#pragma once

// The score report as the end-of-test routine shows it: what it hands over
// and the one call that shows the window ("scorereport") modally. Closing
// the window (Exit) returns; the summary shown is given back so that the
// session keeps it as its report text ($SCOREREPORT.SUMMARY.TEXT).

#include "data/AnswerState.h"
#include "dialogs/DialogSettings.h"

#include <functional>
#include <span>
#include <string>

namespace kv::base {
class Clock;
}

namespace kv::data {
class Scrambler;
class TestFolder;
}

namespace kv::ui {
class Desktop;
}

namespace kv::results {

struct ScoreReportContext {
    // The header's values, unscrambled.
    std::string testName;
    std::string passingScore;
    std::string totalPoints;
    bool allowPrint { false };

    // The session: its score, the answers (a typed answer never given is set
    // to "[No Answer Given]" here and stays so), the student name ("Student"
    // when empty, for the rest of the session too) and the elapsed-time text.
    float sessionScore { 0 };
    std::span<data::AnswerState> answers;
    std::string* studentName { nullptr };
    std::string elapsedTime { "00:00:00" };

    // Where the questions are read from (the working question file, by number).
    const data::TestFolder* folder { nullptr };
    const data::Scrambler* scrambler { nullptr };
    const base::Clock* clock { nullptr };  // today's date; null: the system clock

    // Runs the script's "onshowreport" handler; gives the custom report text
    // it set (empty: the generated summary is shown). Null: no script.
    std::function<std::string()> runShowReport;
    // Shows a message (text, title) in the program's message box; the print
    // buttons report through it. Unset: a message box of the window's own.
    std::function<void(const std::string&, const std::string&)> showMessage;
};

// Shows frmScore modally; gives the summary text it showed.
std::string ShowScoreReport(ui::Desktop& desktop, dialogs::DialogSettings& settings, ScoreReportContext& context);

}
