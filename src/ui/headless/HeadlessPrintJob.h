#pragma once

// A print job of the headless platform: each page is a display list kept in
// the platform's list of printed documents.

#include "ui/PrintJob.h"
#include "ui/RecordingSurface.h"
#include "ui/headless/HeadlessPlatform.h"

#include <memory>

namespace kv::ui::headless {

class HeadlessPrintJob : public PrintJob {
public:
    HeadlessPrintJob(HeadlessPlatform& platform, std::size_t document, const TextMetrics& metrics);

    int pageWidth() const override { return 12240; }
    int pageHeight() const override { return 15840; }
    int pageNumber() const override;
    void newPage() override;
    base::Status endDoc() override;
    void abort() override;
    std::string deviceName() const override { return m_platform->defaultPrinterName(); }

    int textWidth(std::string_view text) const override;
    int textHeight(std::string_view text) const override;

protected:
    void drawText(int x, int y, std::string_view text) override;
    void drawLine(int x1, int y1, int x2, int y2, Color color, int widthPixels) override;
    void drawRect(const Rect& rect, Color color, int widthPixels) override;
    void drawFilledRect(const Rect& rect, Color color) override;
    void drawImage(const Picture& picture, const Rect& rect) override;
    void clearAll() override;

private:
    DisplayList& page();

    HeadlessPlatform* m_platform;
    std::size_t m_document;
    const TextMetrics* m_metrics;
    bool m_done { false };
};

}
