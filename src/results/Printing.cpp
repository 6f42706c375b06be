#include "results/Printing.h"

#include "base/Vb.h"
#include "data/QuestionRecord.h"
#include "data/Scrambler.h"
#include "data/TestFolder.h"
#include "render/MathMarkup.h"
#include "render/TextBlock.h"
#include "ui/NonDrawingSurface.h"
#include "ui/Platform.h"

#include <algorithm>

namespace kv::results {

namespace {

constexpr int kQuestionMargin = 400;
constexpr int kIndentedChoiceMargin = 1000;
constexpr const char* kBlankLine = " \r\n";
constexpr int kTabStop = 720;  // tab stops every half inch from the left margin

// The invisible page a question is measured on: draws nothing and measures
// with the printer's own metrics in its own font, so that the measured height
// is the height the printer will take.
class MeasuringPage : public ui::NonDrawingSurface {
public:
    explicit MeasuringPage(ui::Surface& printer) : m_printer(&printer) { }

    int textWidth(std::string_view text) const override
    {
        const ui::Font saved = m_printer->font();
        m_printer->setFont(font());
        const int width = m_printer->textWidth(text);
        m_printer->setFont(saved);
        return width;
    }
    int textHeight(std::string_view text) const override
    {
        const ui::Font saved = m_printer->font();
        m_printer->setFont(font());
        const int height = m_printer->textHeight(text);
        m_printer->setFont(saved);
        return height;
    }

private:
    ui::Surface* m_printer;
};

// Where a block goes: the printed page (with page breaks) or the measuring page (none).
struct Target {
    ui::Surface& surface;
    int width;
    int height;
    ui::PrintJob* job;  // null: measuring
};

// Before a line at the current height: a line that would run past the
// bottom of the page goes to the top of a new one.
void keepOnPage(Target& target)
{
    ui::Surface& s = target.surface;
    if (!target.job || s.currentY() <= Printing::kTopMargin)
        return;
    if (s.currentY() + s.textHeight("") > target.height) {
        const ui::Font font = s.font();
        target.job->newPage();
        s.setFont(font);
        s.setCurrentY(Printing::kTopMargin);
    }
}

// The width of `line` (no line ends) from the left margin, a TAB advancing
// to the next tab stop.
int tabbedLineWidth(const ui::Surface& s, std::string_view line)
{
    int x = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        x += s.textWidth(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return x;
        x = (x / kTabStop + 1) * kTabStop;
        start = tab + 1;
    }
}

// The width of the widest line of `text`, tabs expanded.
int tabbedWidth(const ui::Surface& s, std::string_view text)
{
    if (text.find('\t') == std::string_view::npos)
        return s.textWidth(text);
    int widest = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find_first_of("\r\n", start);
        widest = std::max(widest, tabbedLineWidth(s, text.substr(start, end == std::string_view::npos
                                                                           ? std::string_view::npos
                                                                           : end - start)));
        if (end == std::string_view::npos)
            return widest;
        start = end + 1;
    }
}

// One line at the pen, without a line end. The printer is given no TAB
// characters: each moves the pen to the next tab stop, so that the gap is the
// same on every printer and matches the width the line was wrapped by.
void printLine(ui::Surface& s, std::string_view line, int leftMargin)
{
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        const std::string_view part =
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        if (!part.empty())
            s.print(part, false);
        if (tab == std::string_view::npos)
            return;
        s.setCurrentX(leftMargin + ((s.currentX() - leftMargin) / kTabStop + 1) * kTabStop);
        start = tab + 1;
    }
}

void textBlock(Target& target, std::string_view text, int leftMargin = 0, int rightMargin = 0,
               std::string_view fontName = {}, double fontSize = 0, bool bold = false, int top = 0)
{
    ui::Surface& s = target.surface;
    const render::TextBlockMargins margins = render::BeginTextBlock(s, leftMargin, rightMargin, fontName, fontSize, bold, top);
    leftMargin = margins.left;
    rightMargin = margins.right;

    const int room = target.width - leftMargin - rightMargin;
    const auto pieces = render::WrapTextBlock(text, room, [&](std::string_view part) { return tabbedWidth(s, part); });
    for (const render::TextBlockLine& piece : pieces) {
        keepOnPage(target);
        s.setCurrentX(leftMargin);
        printLine(s, piece.text, leftMargin);
        if (piece.lineEnd) {
            s.print("", true);
            s.setCurrentX(leftMargin);
        }
    }
}

// `text` with every marker removed (in any case).
std::string withoutMarker(std::string_view text)
{
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = base::findNoCase(text, Printing::kEquationMarker, from)) != std::string_view::npos;
         from = at + Printing::kEquationMarker.size())
        out.append(text.substr(from, at - from));
    out.append(text.substr(from));
    return out;
}

// An equation at `x` from the current height in `font`. A numerator or
// superscript that would reach above the line moves it down by that much.
// Afterwards the pen stands at the left margin below everything drawn: on
// the next line when the equation did not end its own line.
void equationBlock(Target& target, std::string_view equation, int x, const ui::Font& font)
{
    ui::Surface& s = target.surface;
    keepOnPage(target);
    s.setFont(font);
    const int top = s.currentY();
    const int lineHeight = s.textHeight("");
    const render::EquationExtent measured = render::MeasureEquation(s, equation, x, top);
    const int drop = std::max(0, top - measured.bounds.top);
    const render::EquationExtent drawn = render::DrawEquation(s, equation, x, top + drop);
    int next = drawn.end.x <= x ? drawn.end.y : drawn.end.y + lineHeight;
    if (drawn.bounds.height > 0)
        next = std::max(next, drawn.bounds.bottom());
    s.setFont(font);
    s.setCurrentX(x);
    s.setCurrentY(next);
}

ui::Font fontOf(const std::string& name, double size, bool bold)
{
    ui::Font font;
    font.name = name;
    font.size = size;
    font.bold = bold;
    return font;
}

// The question block below the page-break test: the question, its choices,
// the explanation and the category. With `equations` false (measuring) an
// equation text is printed as text.
void questionBlock(Target& target, const PrintingStyles& styles, const ReportQuestion& question, int number,
                   bool equations)
{
    textBlock(target, kBlankLine);

    std::string text = question.questionText;
    if (styles.question.numbering)
        text = std::to_string(number) + ") " + text + "\r\n";
    const PrintingStyles::Question& q = styles.question;
    if (equations && base::findNoCase(text, Printing::kEquationMarker) != std::string::npos)
        equationBlock(target, withoutMarker(text), kQuestionMargin, fontOf(q.fontName, q.fontSize, q.bold));
    else
        textBlock(target, text, kQuestionMargin, kQuestionMargin, q.fontName, q.fontSize, q.bold);

    textBlock(target, kBlankLine);

    if (!question.typedAnswer) {
        const PrintingStyles::Choices& c = styles.choices;
        const int margin = c.indent ? kIndentedChoiceMargin : kQuestionMargin;
        for (int i = 0; i < kReportChoices; ++i) {
            const std::string& choice = question.choices[i];
            if (base::trimSpaces(choice).empty())
                continue;
            const std::string label = std::string("(") + static_cast<char>('A' + i) + ") ";
            const bool bold = (c.markCorrect && question.choiceCorrect[i]) || c.bold;
            if (equations && base::startsWithNoCase(choice, Printing::kEquationMarker))
                equationBlock(target, label + choice.substr(Printing::kEquationMarker.size()), margin,
                              fontOf(c.fontName, c.fontSize, bold));
            else
                textBlock(target, label + choice, margin, kQuestionMargin, c.fontName, c.fontSize, bold);
        }
    }

    textBlock(target, kBlankLine);

    if (styles.choices.explanation && !question.explanation.empty()) {
        textBlock(target, "Explanation :\r\n", kQuestionMargin, kQuestionMargin, "Tahoma", 10, true);
        const PrintingStyles::Explanation& e = styles.explanation;
        textBlock(target, question.explanation, kQuestionMargin, kQuestionMargin, e.fontName, e.fontSize, e.bold);
    }
    textBlock(target, "\r\nCategory :\r\n", kQuestionMargin, kQuestionMargin, "Tahoma", 10, true);
    textBlock(target, question.category, kQuestionMargin, kQuestionMargin, "Tahoma", 10, false);
}

}

Printing::Printing(ui::Platform& platform, std::string testName)
    : m_platform(&platform), m_testName(std::move(testName))
{
    m_styles.reset(m_testName);
}

Printing::~Printing()
{
    // A document never ended is not sent.
    if (m_job)
        m_job->abort();
}

bool Printing::PrinterAvailable() { return !m_platform->defaultPrinterName().empty(); }

ui::PrintJob* Printing::printer()
{
    if (!m_job && !m_refusal) {
        auto started = m_platform->startPrintJob(m_testName.empty() ? std::string("Printout") : m_testName);
        if (started)
            m_job = std::move(*started);
        else
            m_refusal = started.error();
    }
    return m_job.get();
}

int Printing::pageWidth()
{
    ui::PrintJob* job = printer();
    return job ? job->pageWidth() : 0;
}

int Printing::pageHeight()
{
    ui::PrintJob* job = printer();
    return job ? job->pageHeight() : 0;
}

void Printing::PrintTextBlock(std::string_view text, int leftMargin, int rightMargin, std::string_view fontName,
                              double fontSize, bool bold, int top)
{
    ui::PrintJob* job = printer();
    if (!job)
        return;
    Target target { *job, job->pageWidth(), job->pageHeight(), job };
    textBlock(target, text, leftMargin, rightMargin, fontName, fontSize, bold, top);
}

base::Status Printing::EndPrintJob()
{
    base::Status sent;
    if (m_job)
        sent = m_job->endDoc();
    else if (m_refusal)
        sent = base::Status(*m_refusal);
    m_job.reset();
    m_refusal.reset();
    m_headerPage = 0;
    m_headerEnd = -1;
    return sent;
}

void Printing::ResetPrintStyles() { m_styles.reset(m_testName); }

void Printing::PrintRule(int x1, int x2, int width)
{
    ui::PrintJob* job = printer();
    if (!job)
        return;
    const int y = job->currentY();
    job->setDrawWidth(width);
    job->line(x1, y, x2, y, ui::colors::Black);
    job->setDrawWidth(1);
}

void Printing::PrintReportHeader()
{
    ResetPrintStyles();
    ui::PrintJob* job = printer();
    if (!job)
        return;
    const PrintingStyles::TopLine& top = m_styles.topLine;
    if (top.on && !top.text.empty()) {
        PrintTextBlock(top.text, 400, 400, top.fontName, top.fontSize, top.bold);
        PrintTextBlock(kBlankLine);
    }
    const PrintingStyles::Title& title = m_styles.title;
    if (title.on && !title.text.empty()) {
        PrintTextBlock(title.text, 400, 800, title.fontName, title.fontSize, title.bold);
        PrintTextBlock(kBlankLine);
        PrintTextBlock("");
        PrintRule(400, job->pageWidth() - 800, 15);
    }
    m_headerPage = job->pageNumber();
    m_headerEnd = job->currentY();
}

int Printing::MeasureQuestionHeight(const ReportQuestion& question, int number)
{
    ui::PrintJob* job = printer();
    if (!job)
        return 0;
    MeasuringPage page(*job);
    Target target { page, job->pageWidth(), job->pageHeight(), nullptr };
    questionBlock(target, m_styles, question, number, false);
    return page.currentY();
}

void Printing::PrintQuestion(const ReportQuestion& question, int number)
{
    ResetPrintStyles();
    ui::PrintJob* job = printer();
    if (!job)
        return;
    const bool belowHeaderOnly = job->pageNumber() == m_headerPage && job->currentY() == m_headerEnd;
    if (job->currentY() + MeasureQuestionHeight(question, number) > job->pageHeight() - kQuestionBottomRoom
        && !belowHeaderOnly) {
        job->newPage();
        PrintReportHeader();
    }
    Target target { *job, job->pageWidth(), job->pageHeight(), job };
    questionBlock(target, m_styles, question, number, true);
}

ReportQuestion Printing::questionOf(const data::QuestionRecord& record, const data::Scrambler& scrambler,
                                    const data::TestFolder* folder)
{
    using data::QuestionField;
    ReportQuestion question;
    question.typedAnswer = record.isTypedAnswer(scrambler);
    for (int i = 0; i < kReportChoices; ++i) {
        question.choiceCorrect[i] = record.isChoiceCorrect(i + 1, scrambler);
        question.choices[i] = record.text(QuestionField::Choices, scrambler, i + 1);
    }
    question.weight = record.text(QuestionField::Weight, scrambler);
    question.category = record.text(QuestionField::Category, scrambler);
    question.questionText = record.text(QuestionField::QuestionText, scrambler);
    question.explanation = record.text(QuestionField::Explanation, scrambler);
    if (folder) {
        question.questionText = folder->resolveText(question.questionText, data::TextKind::QuestionText);
        question.explanation = folder->resolveText(question.explanation, data::TextKind::Explanation);
    }
    return question;
}

}
