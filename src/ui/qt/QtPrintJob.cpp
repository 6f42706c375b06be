#include "ui/qt/QtPrintJob.h"

#include "base/Cp1252.h"
#include "ui/qt/PainterDrawing.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cmath>

namespace kv::ui::qt {

base::Result<std::unique_ptr<PrintJob>> QtPrintJob::start(std::unique_ptr<QPrinter> printer, const std::string& title,
    const TextMetrics& metrics, std::string pdfPath)
{
    printer->setDocName(QString::fromStdString(base::cp1252ToUtf8(title)));
    std::unique_ptr<QtPrintJob> job(new QtPrintJob(std::move(printer), metrics, std::move(pdfPath)));
    if (!job->m_pdfPath.empty()) {
        job->m_pdfDraft = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/kv-print-XXXXXX.pdf"));
        if (!job->m_pdfDraft->open())
            return base::Result<std::unique_ptr<PrintJob>>::failure(
                "The PDF file " + job->m_pdfPath + " could not be written: no temporary file ("
                + job->m_pdfDraft->errorString().toStdString() + ").");
        job->m_pdfDraft->close();
        job->m_printer->setOutputFileName(job->m_pdfDraft->fileName());
    }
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
    if (m_painter && m_painter->isActive()) {
        m_painter->end();
        if (m_pdfDraft)
            (void)placePdf();
    }
}

base::Status QtPrintJob::placePdf()
{
    const std::string failed = "The PDF file " + m_pdfPath + " could not be written: ";
    QFile draft(m_pdfDraft->fileName());
    if (!draft.open(QIODevice::ReadOnly))
        return base::Status::failure(failed + draft.errorString().toStdString() + ".");
    const QByteArray bytes = draft.readAll();
    draft.close();
    m_pdfDraft.reset();
    // A PDF ends with its end-of-file marker: a draft without it lost its
    // last writes (the temporary folder is full).
    if (bytes.isEmpty() || !bytes.right(32).contains("%%EOF"))
        return base::Status::failure(failed + "the temporary folder " + QDir::tempPath().toStdString()
                                     + " did not take the whole document.");
    // Unbuffered, so that a write the disk refuses fails here: the buffered
    // file's last flush in commit() goes unnoticed and the cut-off file
    // would be put in place.
    QSaveFile file(QString::fromStdString(m_pdfPath));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size()
        || file.error() != QFileDevice::NoError || !file.commit())
        return base::Status::failure(failed + file.errorString().toStdString() + ".");
    return {};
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
    if (!m_painter->end()) {
        m_pdfDraft.reset();
        return base::Status::failure("The printer did not accept the document.");
    }
    if (m_pdfDraft)
        return placePdf();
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
    // The draft goes; a file already at the chosen name stays as it was.
    m_pdfDraft.reset();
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
