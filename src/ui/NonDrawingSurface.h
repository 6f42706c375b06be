#pragma once

// A surface whose drawing leaves no trace: for passes that only measure
// (a layout that stores boxes, a page measured before it is printed). The
// measuring is left to the subclass, which says with what metrics.

#include "ui/Surface.h"

namespace kv::ui {

class NonDrawingSurface : public Surface {
protected:
    void drawText(int, int, std::string_view) override { }
    void drawLine(int, int, int, int, Color, int) override { }
    void drawRect(const Rect&, Color, int) override { }
    void drawFilledRect(const Rect&, Color) override { }
    void drawImage(const Picture&, const Rect&) override { }
    void clearAll() override { }
};

}
