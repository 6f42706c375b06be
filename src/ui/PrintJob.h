#pragma once

// A document being printed: a surface whose coordinates are twips from the
// printable page's top left, with new page and end of document.

#include "base/Result.h"
#include "ui/Surface.h"

#include <string>

namespace kv::ui {

class PrintJob : public Surface {
public:
    // Printable page size in twips.
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;
    // Printer.Page: the number of the page being drawn (from 1).
    virtual int pageNumber() const = 0;
    virtual void newPage() = 0;
    // EndDoc: sends the document; nothing may be drawn after it.
    virtual base::Status endDoc() = 0;
    // KillDoc: drops the document.
    virtual void abort() = 0;
    virtual std::string deviceName() const = 0;
};

}
