#pragma once

// The score report window ("scorereport"), the last window of a test: the
// student's score and the passing score as two bars, the verdict, the date
// and elapsed time, and the read-only "Test Summary & Study Report" text
// (the script's custom report text, or the generated summary). Loading runs
// the script's "onshowreport" handler and sizes the bars; each showing
// builds the summary once, writing its progress into the summary box. Exit
// closes the window.

#include "dialogs/DialogSettings.h"
#include "results/ScoreReport.h"
#include "results/ScoreSummary.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Line.h"
#include "ui/PictureBox.h"
#include "ui/TextBox.h"
#include "ui/Timer.h"

#include <string>
#include <vector>

namespace kv::results {

class frmScore : public ui::Form {
public:
    static constexpr int kWidth = 8055;
    static constexpr int kHeight = 5550;
    // The most text the summary box takes; a longer summary goes to the larger box.
    static constexpr std::size_t kSummaryBoxLimit = 65535;
    static constexpr const char* kTooLarge =
        "Test Summary is too large to display here. Use the Print functions to view.";

    frmScore(ui::Desktop& desktop, dialogs::DialogSettings& settings, ScoreReportContext& context);

    ui::Label& lblTitleBar;
    ui::Label& lblTitle;
    ui::PictureBox& picResults;
    ui::Label& lblResults;
    ui::Label& lblGrade;
    ui::Label& lblMyScore;
    ui::Label& lblPassingScore;
    ui::Label& barBackground;
    ui::Label& barMyScore;
    ui::Label& barPassingScore;
    ui::Label& lblInfo;
    ui::Label& lblSummary;
    ui::Label& Label3;        // the highlight panel behind the summary box
    ui::TextBox& txtReport;
    ui::TextBox& rtfReport;   // the larger box for a summary the summary box refuses
    ui::TextBox& txtBackup;   // holds the summary while the mouse is held on it
    ui::CommandButton& cmdPrintReport;
    ui::CommandButton& cmdPrintScore;
    ui::CommandButton& cmdExit;
    ui::Line& linRight;
    ui::Line& linBottom;
    ui::Timer& EventTimer;

    // The summary shown (the custom report text or the generated one).
    const std::string& summary() const { return m_summary; }
    // The category list of the generated summary (empty with a custom report text).
    const std::vector<CategoryScore>& categories() const { return m_categories; }
    const std::string& verdict() const { return lblGrade.caption(); }

private:
    void loadWindow();
    void activateWindow();
    void buildSummary();
    void showProgress(const std::string& text);
    void resizeWindow();
    void layOut();
    std::vector<ReportQuestion> readQuestions() const;
    void printScore();
    void printFullReport();
    void showMessage(const std::string& message, const std::string& title);

    dialogs::DialogSettings* m_settings;
    ScoreReportContext* m_context;
    float m_score { 0 };
    std::string m_customText;
    std::string m_summary;
    std::vector<CategoryScore> m_categories;
    bool m_built { false };
    bool m_exitJustLeft { false };  // Exit lost the focus and nothing took it since
};

}
