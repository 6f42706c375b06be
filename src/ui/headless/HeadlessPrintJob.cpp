#include "ui/headless/HeadlessPrintJob.h"

#include "ui/TextMetrics.h"

namespace kv::ui::headless {

namespace {

// Draws one primitive into `list` through a recording surface with the job's pen.
class PageWriter : public RecordingSurface {
public:
    using RecordingSurface::RecordingSurface;
    using RecordingSurface::drawFilledRect;
    using RecordingSurface::drawImage;
    using RecordingSurface::drawLine;
    using RecordingSurface::drawRect;
    using RecordingSurface::drawText;
};

}

HeadlessPrintJob::HeadlessPrintJob(HeadlessPlatform& platform, std::size_t document, const TextMetrics& metrics)
    : m_platform(&platform), m_document(document), m_metrics(&metrics)
{
}

DisplayList& HeadlessPrintJob::page()
{
    auto& pages = m_platform->m_documents[m_document].pages;
    if (pages.empty())
        pages.emplace_back();
    return pages.back();
}

int HeadlessPrintJob::pageNumber() const
{
    auto count = m_platform->m_documents[m_document].pages.size();
    return count == 0 ? 1 : static_cast<int>(count);
}

void HeadlessPrintJob::newPage()
{
    page();
    m_platform->m_documents[m_document].pages.emplace_back();
    setCurrentX(0);
    setCurrentY(0);
}

base::Status HeadlessPrintJob::endDoc()
{
    if (m_done)
        return base::Status::failure("the document has ended");
    m_done = true;
    page();
    m_platform->m_documents[m_document].ended = true;
    return {};
}

void HeadlessPrintJob::abort()
{
    m_done = true;
    m_platform->m_documents[m_document].pages.clear();
}

int HeadlessPrintJob::textWidth(std::string_view text) const { return m_metrics->textWidth(font(), text); }

int HeadlessPrintJob::textHeight(std::string_view text) const { return m_metrics->textHeight(font(), text); }

void HeadlessPrintJob::drawText(int x, int y, std::string_view text)
{
    if (m_done)
        return;
    PageWriter writer(*m_metrics, page());
    writer.setFont(font());
    writer.setForeColor(foreColor());
    writer.drawText(x, y, text);
}

void HeadlessPrintJob::drawLine(int x1, int y1, int x2, int y2, Color color, int widthPixels)
{
    if (m_done)
        return;
    PageWriter writer(*m_metrics, page());
    writer.drawLine(x1, y1, x2, y2, color, widthPixels);
}

void HeadlessPrintJob::drawRect(const Rect& rect, Color color, int widthPixels)
{
    if (m_done)
        return;
    PageWriter writer(*m_metrics, page());
    writer.drawRect(rect, color, widthPixels);
}

void HeadlessPrintJob::drawFilledRect(const Rect& rect, Color color)
{
    if (m_done)
        return;
    PageWriter writer(*m_metrics, page());
    writer.drawFilledRect(rect, color);
}

void HeadlessPrintJob::drawImage(const Picture& picture, const Rect& rect)
{
    if (m_done)
        return;
    PageWriter writer(*m_metrics, page());
    writer.drawImage(picture, rect);
}

void HeadlessPrintJob::clearAll()
{
    if (!m_done)
        page().clear();
}

}
