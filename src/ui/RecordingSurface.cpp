#include "ui/RecordingSurface.h"

namespace kv::ui {

int RecordingSurface::textWidth(std::string_view text) const { return m_metrics->textWidth(font(), text); }

int RecordingSurface::textHeight(std::string_view text) const { return m_metrics->textHeight(font(), text); }

void RecordingSurface::wordWidths(std::string_view text, std::vector<TextMetrics::WordWidth>& widths) const
{
    m_metrics->wordWidths(font(), text, widths);
}

void RecordingSurface::drawText(int x, int y, std::string_view text)
{
    DisplayItem item;
    item.kind = DisplayItem::Kind::Text;
    item.rect = { x, y, textWidth(text), textHeight(text) };
    item.color = foreColor();
    item.font = font();
    item.text = std::string(text);
    m_list->add(std::move(item));
    changed();
}

void RecordingSurface::drawLine(int x1, int y1, int x2, int y2, Color color, int widthPixels)
{
    DisplayItem item;
    item.kind = DisplayItem::Kind::Line;
    item.rect = { x1, y1, x2 - x1, y2 - y1 };
    item.color = color;
    item.lineWidth = widthPixels;
    m_list->add(std::move(item));
    changed();
}

void RecordingSurface::drawRect(const Rect& rect, Color color, int widthPixels)
{
    DisplayItem item;
    item.kind = DisplayItem::Kind::Rect;
    item.rect = rect;
    item.color = color;
    item.lineWidth = widthPixels;
    m_list->add(std::move(item));
    changed();
}

void RecordingSurface::drawFilledRect(const Rect& rect, Color color)
{
    DisplayItem item;
    item.kind = DisplayItem::Kind::FillRect;
    item.rect = rect;
    item.color = color;
    m_list->add(std::move(item));
    changed();
}

void RecordingSurface::drawImage(const Picture& picture, const Rect& rect)
{
    DisplayItem item;
    item.kind = DisplayItem::Kind::Image;
    item.rect = rect;
    item.picture = picture;
    m_list->add(std::move(item));
    changed();
}

void RecordingSurface::clearAll()
{
    m_list->clear();
    changed();
}

void RecordingSurface::changed()
{
    if (m_changed)
        m_changed();
}

}
