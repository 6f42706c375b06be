#include "flash/frmGrade.h"

#include "base/Vb.h"
#include "flash/frmMsgBox.h"
#include "results/Printing.h"
#include "session/Session.h"
#include "ui/StandardFonts.h"

#include <algorithm>
#include <cmath>

namespace kv::flash {

namespace {

constexpr ui::Color kTitleBarColour = ui::Color::rgb(0, 0, 64);
constexpr ui::Color kCumulativeBarColour = ui::Color::rgb(0, 0, 192);
constexpr const char* kLineEnd = "\r\n";

int barWidth(double factor, double points)
{
    double width = factor * points;
    return static_cast<int>(std::clamp(width, 0.0, static_cast<double>(frmGrade::kStripWidth)));
}

}

frmGrade::frmGrade(session::Session& session, std::span<const CardRow> rows, const ui::Form* owner)
    : ui::Form(session.desktop(), "frmGrade", "grade")
    , lblTitleBar(add<ui::Label>("lblTitleBar"))
    , lblCaption(add<ui::Label>("lblCaption"))
    , Frame1(add<ui::Frame>("Frame1"))
    , lblRequired(add<ui::Label>("lblRequired"))
    , picRequired(add<ui::PictureBox>("picRequired"))
    , barMyScore(add<ui::Label>("barMyScore"))
    , lblCumulative(add<ui::Label>("lblCumulative"))
    , picCumulative(add<ui::PictureBox>("picCumulative"))
    , barPassingScore(add<ui::Label>("barPassingScore"))
    , ListView1(add<ui::ListView>("ListView1"))
    , txtHidden(add<ui::TextBox>("txtHidden"))
    , cmdPrint(add<ui::CommandButton>("cmdPrint"))
    , cmdClose(add<ui::CommandButton>("cmdClose"))
    , m_session(session)
    , m_summary(GradeSummary::of(rows))
    , m_owner(owner)
{
    setBorderStyle(3);
    move(0, 0, kWidth, kHeight);
    int inner = scaleWidth();

    lblTitleBar.move(0, 0, inner, 480);
    lblTitleBar.setBackColor(kTitleBarColour);
    lblCaption.setCaption("Score Details");
    lblCaption.setBackStyle(0);
    lblCaption.setForeColor(ui::colors::White);
    lblCaption.setFont(ui::Font { "Arial Narrow", 15.75, true });
    lblCaption.move(120, 60, inner - 240, 390);
    enableTitleBarDrag(lblTitleBar);
    enableTitleBarDrag(lblCaption);

    Frame1.move(120, 540, inner - 240, scaleHeight() - 540 - 600);
    int left = 120 + (Frame1.width() - kStripWidth) / 2;

    lblRequired.setFont(ui::fonts::tahoma(9, true));
    lblRequired.move(left, 780, kStripWidth, 255);
    picRequired.move(left, 1050, kStripWidth, 330);
    picRequired.setBorderStyle(1);
    barMyScore.setContainer(&picRequired);
    barMyScore.setBackColor(ui::colors::WindowBackground);
    barMyScore.move(0, 0, 0, 300);

    lblCumulative.setFont(ui::fonts::tahoma(9, true));
    lblCumulative.move(left, 1500, kStripWidth, 255);
    picCumulative.move(left, 1770, kStripWidth, 330);
    picCumulative.setBorderStyle(1);
    barPassingScore.setContainer(&picCumulative);
    barPassingScore.setBackColor(kCumulativeBarColour);
    barPassingScore.move(0, 0, 0, 300);

    ListView1.move(left, 2220, kStripWidth, Frame1.top() + Frame1.height() - 2220 - 120);
    ListView1.setFont(ui::fonts::tahoma());
    ListView1.addColumn("Topic", ListView1.width() / 2 - 40);
    ListView1.addColumn("Result", ListView1.width() / 2 - 40);
    ListView1.onGotFocus = [this] { (void)cmdClose.setFocus(); };

    txtHidden.setVisible(false);
    txtHidden.onGotFocus = [this] { (void)cmdClose.setFocus(); };

    cmdPrint.setCaption("Print");
    cmdPrint.move(inner - 2760, scaleHeight() - 510, 1200, 375);
    cmdPrint.setTabIndex(1);
    cmdPrint.onClick = [this] { printGrade(); };
    cmdClose.setCaption("Close");
    cmdClose.move(inner - 1440, scaleHeight() - 510, 1200, 375);
    cmdClose.setDefault(true);
    cmdClose.setCancel(true);
    cmdClose.setTabIndex(0);
    cmdClose.onClick = [this] { unload(); };

    onLoad = [this] {
        centreOnOwner(*this, m_owner);
        fill();
    };
}

void frmGrade::fill()
{
    const session::Session& s = m_session;
    cmdPrint.setVisible(s.headerFlag(data::HeaderField::AllowPrint));

    ListView1.clear();
    for (const TopicGrade& grade : m_summary.topics())
        ListView1.addRow({ grade.topic, grade.resultText() });

    std::string passing = s.headerText(data::HeaderField::PassingScore);
    lblRequired.setCaption("Required Score: " + passing);
    lblCumulative.setCaption("Your Cumulative Score: " + m_summary.cumulativeText());

    double factor = GradeSummary::barFactor(s.headerText(data::HeaderField::TotalPoints));
    m_requiredBarWidth = barWidth(factor, base::valueOf(passing));
    m_cumulativeBarWidth = barWidth(factor, m_summary.cumulative());
    barMyScore.setWidth(m_requiredBarWidth);
    barPassingScore.setWidth(m_cumulativeBarWidth);
}

void frmGrade::printGrade()
{
    session::Session& s = m_session;
    setMousePointer(ui::MousePointer::Hourglass);
    std::string testName = s.headerText(data::HeaderField::TestName);
    results::Printing printing(s.platform(), testName);
    if (!printing.PrinterAvailable()) {
        setMousePointer(ui::MousePointer::Default);
        frmMsgBox::ShowMessageBox(s, kNoPrinterMessage, "Print Failed", this);
        return;
    }
    printing.ResetPrintStyles();

    printing.PrintTextBlock("F L A S H C A R D S   -   " + testName + kLineEnd, 600, 600, "Verdana", 16, false, 400);
    int pageWidth = printing.pageWidth();
    printing.PrintRule(600, pageWidth - 800, 15);
    printing.PrintTextBlock(kLineEnd, 600, 600, "Times New Roman", 8);
    std::string student = s.studentName.empty() ? std::string("Student") : s.studentName;
    printing.PrintTextBlock(std::string(kLineEnd) + "Score Details :  " + student + kLineEnd + kLineEnd, 600, 600,
                            "Tahoma", 10);

    // A framed score line with its bar: the bar fills the share of the right
    // half of the box that the score's bar fills of its strip.
    auto scoreBox = [&](const std::string& text, int filledWidth, int rightMargin) {
        ui::PrintJob* job = printing.printer();
        if (!job)
            return;
        int y = job->currentY();
        int right = pageWidth - 800;
        job->setDrawWidth(5);
        job->box(ui::Rect { 600, y, right - 600, 500 }, ui::colors::Black, false);
        printing.PrintTextBlock(text, 700, rightMargin, "Tahoma", 10, false, y + 125);
        job->setDrawWidth(1);
        int half = pageWidth / 2;
        int barEnd = pageWidth - 1200;
        int filled = static_cast<int>(static_cast<double>(filledWidth) / 6040.0 * (barEnd - half));
        for (int line = y + 100; line <= y + 400; ++line)
            job->line(half, line, half + filled, line, ui::colors::Black);
        for (int line = y + 100; line <= y + 400; line += 16)
            job->line(half, line, barEnd, line, ui::colors::Black);
        job->setCurrentY(y + 500);
    };
    scoreBox("Your Score :  \t" + m_summary.cumulativeText(), m_cumulativeBarWidth, 600);
    printing.PrintTextBlock(kLineEnd, 600, 600, "Tahoma", 10);
    scoreBox("Passing Score :  \t" + s.headerText(data::HeaderField::PassingScore), m_requiredBarWidth, 500);
    printing.PrintTextBlock(std::string(kLineEnd) + kLineEnd, 600, 600, "Tahoma", 10);
    for (const TopicGrade& grade : m_summary.topics()) {
        printing.PrintTextBlock(grade.topic, 700, 700, "Tahoma", 10);
        printing.PrintTextBlock(grade.resultText(), 5000, 400, "Tahoma", 10);
    }
    base::Status sent = printing.EndPrintJob();
    setMousePointer(ui::MousePointer::Default);
    // Faults while drawing are ignored, but a document the printer refused is not reported as printed.
    if (sent)
        frmMsgBox::ShowMessageBox(s, "Score Details have been successfully sent to the default printer.",
                                  "Print Successful", this);
    else
        frmMsgBox::ShowMessageBox(s, "The score details could not be printed: " + sent.message(), "Print Failed",
                                  this);
}

}
