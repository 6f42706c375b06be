#include "results/ScoreReport.h"

#include "results/frmScore.h"

namespace kv::results {

std::string ShowScoreReport(ui::Desktop& desktop, dialogs::DialogSettings& settings, ScoreReportContext& context)
{
    frmScore window(desktop, settings, context);
    window.showModal();
    return window.summary();
}

}
