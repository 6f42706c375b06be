#include "render/FramedPanelLayout.h"

#include <algorithm>

namespace kv::render {

void FramedPanelLayout::resize(int width, int height)
{
    m_border = { 0, 0, std::max(width, 0), std::max(height, 0) };
    m_background = { kInset, kInset, std::max(width - 2 * kInset, 0), std::max(height - 2 * kInset, 0) };
}

}
