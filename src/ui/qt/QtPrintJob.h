#pragma once

// A document printed through Qt: on the default (CUPS) printer, or into a PDF
// file (the one KV_PRINTER=pdf:PATH names, or the one the student chose).
// Pages are drawn in twips from the printable area's top left, with the
// screen's text metrics.
//
// A PDF is drawn into a temporary file first and put in place only when it
// is whole (Qt does not report a failed write, so the file's end is
// checked): a full disk or a folder that cannot be written leaves an older
// file of that name as it was and no part of a PDF, and the error says why.

#include "ui/PrintJob.h"
#include "ui/TextMetrics.h"

#include <memory>
#include <string>

class QPainter;
class QPrinter;
class QTemporaryFile;

namespace kv::ui::qt {

class PainterDrawing;

class QtPrintJob : public PrintJob {
public:
    // Starts a job on `printer` (already set up); error when it cannot start.
    static base::Result<std::unique_ptr<PrintJob>> start(std::unique_ptr<QPrinter> printer, const std::string& title,
        const TextMetrics& metrics, std::string pdfPath);
    ~QtPrintJob() override;

    int textWidth(std::string_view text) const override;
    int textHeight(std::string_view text) const override;

    int pageWidth() const override { return m_pageWidth; }
    int pageHeight() const override { return m_pageHeight; }
    int pageNumber() const override { return m_page; }
    void newPage() override;
    base::Status endDoc() override;
    void abort() override;
    std::string deviceName() const override;

protected:
    void drawText(int x, int y, std::string_view text) override;
    void drawLine(int x1, int y1, int x2, int y2, Color color, int widthDots) override;
    void drawRect(const Rect& rect, Color color, int widthDots) override;
    void drawFilledRect(const Rect& rect, Color color) override;
    void drawImage(const Picture& picture, const Rect& rect) override;
    void clearAll() override { }  // paper keeps what is printed

private:
    QtPrintJob(std::unique_ptr<QPrinter> printer, const TextMetrics& metrics, std::string pdfPath);
    bool drawing() const { return m_drawing != nullptr; }
    void finish();
    // The drawn PDF moved from the temporary file to m_pdfPath.
    base::Status placePdf();

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<PainterDrawing> m_drawing;
    const TextMetrics& m_metrics;
    std::string m_pdfPath;
    std::unique_ptr<QTemporaryFile> m_pdfDraft;  // where the PDF is drawn
    int m_pageWidth { 0 };
    int m_pageHeight { 0 };
    int m_page { 1 };
};

}
