#include "ui/qt/QtPrintJob.h"

#include "base/Cp1252.h"
#include "ui/qt/PainterDrawing.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>

#include <cmath>

namespace kv::ui::qt {

base::Result<std::unique_ptr<PrintJob>> QtPrintJob::start(std::unique_ptr<QPrinter> printer, const std::string& title,
    const TextMetrics& metrics, std::string pdfPath)
{
    printer->setDocName(QString::fromStdString(base::cp1252ToUtf8(title)));
    std::unique_ptr<QtPrintJob> job(new QtPrintJob(std::move(printer), metrics, std::move(pdfPath)));
    job->m_painter = std::make_unique<QPainter>();
    if (!job->m_painter->begin(job->m_printer.get()))
        return base::Result<std::unique_ptr<PrintJob>>::failure("The printer could not start the document.");
    job->m_drawing = std::make_unique<PainterDrawing>(*job->m_painter, metrics, job->m_printer->resolution());
    const QRectF page = job->m_printer->pageRect(QPrinter::Inch);
    job->m_pageWidth = static_cast<int>(std::lround(page.width() * 1440));
    job->m_pageHeight = static_cast<int>(std::lround(page.height() * 1440));
    return std::unique_ptr<PrintJob>(std::move(job));
}

QtPrintJob::QtPrintJob(std::unique_ptr<QPrinter> printer, const TextMetrics& metrics, std::string pdfPath)
    : m_printer(std::move(printer)), m_metrics(metrics), m_pdfPath(std::move(pdfPath))
{
}

QtPrintJob::~QtPrintJob()
{
    // A job dropped without EndDoc is still sent, as the printer object does at program end.
    finish();
}

void QtPrintJob::finish()
{
    m_drawing.reset();
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

int QtPrintJob::textWidth(std::string_view text) const
{
    return m_metrics.textWidth(font(), text);
}

int QtPrintJob::textHeight(std::string_view text) const
{
    return m_metrics.textHeight(font(), text);
}

void QtPrintJob::newPage()
{
    if (!drawing())
        return;
    m_printer->newPage();
    ++m_page;
    setCurrentX(0);
    setCurrentY(0);
}

base::Status QtPrintJob::endDoc()
{
    if (!drawing())
        return base::Status::failure("The document was already ended.");
    m_drawing.reset();
    if (!m_painter->end())
        return base::Status::failure("The printer did not accept the document.");
    if (!m_pdfPath.empty() && QFile(QString::fromStdString(m_pdfPath)).size() <= 0)
        return base::Status::failure("The PDF file " + m_pdfPath + " could not be written.");
    return {};
}

void QtPrintJob::abort()
{
    if (!drawing())
        return;
    m_drawing.reset();
    m_printer->abort();
    if (m_painter->isActive())
        m_painter->end();
    if (!m_pdfPath.empty())
        QFile::remove(QString::fromStdString(m_pdfPath));
}

std::string QtPrintJob::deviceName() const
{
    if (!m_pdfPath.empty())
        return "PDF";
    return base::utf8ToCp1252(m_printer->printerName().toStdString());
}

void QtPrintJob::drawText(int x, int y, std::string_view text)
{
    if (drawing())
        m_drawing->text(x, y, text, font(), foreColor());
}

void QtPrintJob::drawLine(int x1, int y1, int x2, int y2, Color color, int widthDots)
{
    if (drawing())
        m_drawing->line(x1, y1, x2, y2, color, widthDots);
}

void QtPrintJob::drawRect(const Rect& rect, Color color, int widthDots)
{
    if (drawing())
        m_drawing->rect(rect, color, widthDots);
}

void QtPrintJob::drawFilledRect(const Rect& rect, Color color)
{
    if (drawing())
        m_drawing->fill(rect, color);
}

void QtPrintJob::drawImage(const Picture& picture, const Rect& rect)
{
    if (drawing())
        m_drawing->image(picture, rect);
}

}
