#pragma once

// The grade window ("grade", caption "Score Details"): the self-marks of the
// card list turned into one row per topic and a cumulative score, the
// required score beside it as two bars, and "Print" (when the test allows
// printing) and "Close".

#include "flash/CardDeck.h"
#include "flash/GradeSummary.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/PictureBox.h"
#include "ui/TextBox.h"

#include <span>

namespace kv::session {
class Session;
}

namespace kv::flash {

class frmGrade : public ui::Form {
public:
    static constexpr int kWidth = 6735;
    static constexpr int kHeight = 5055;
    static constexpr int kStripWidth = 6165;

    // `rows` are the card list's rows in their current order.
    frmGrade(session::Session& session, std::span<const CardRow> rows, const ui::Form* owner);

    const GradeSummary& summary() const { return m_summary; }

    ui::Label& lblTitleBar;
    ui::Label& lblCaption;
    ui::Frame& Frame1;
    ui::Label& lblRequired;
    ui::PictureBox& picRequired;
    ui::Label& barMyScore;
    ui::Label& lblCumulative;
    ui::PictureBox& picCumulative;
    ui::Label& barPassingScore;
    ui::ListView& ListView1;
    ui::TextBox& txtHidden;
    ui::CommandButton& cmdPrint;
    ui::CommandButton& cmdClose;

private:
    void fill();
    void printGrade();

    session::Session& m_session;
    GradeSummary m_summary;
    const ui::Form* m_owner;
    int m_requiredBarWidth { 0 };
    int m_cumulativeBarWidth { 0 };
};

}
