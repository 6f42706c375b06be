#include "ui/DisplayList.h"

namespace kv::ui {

std::string DisplayList::allText() const
{
    std::string text;
    for (const auto& item : m_items) {
        if (item.kind != DisplayItem::Kind::Text)
            continue;
        if (!text.empty())
            text += '\n';
        text += item.text;
    }
    return text;
}

}
