// The HTML label: any text parses, lays out and paints at a few widths.

#include "render/HtmlDocument.h"
#include "render/HtmlLayout.h"
#include "ui/DisplayList.h"
#include "ui/RecordingSurface.h"
#include "ui/headless/HeadlessMetrics.h"

#include "FuzzInput.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 32768)
        return 0;
    static ui::headless::HeadlessMetrics metrics;
    ui::DisplayList list;
    ui::RecordingSurface surface(metrics, list);
    render::HtmlDocument document;
    document.setAnchorsEnabled(data[0] & 1);
    document.parse(fuzz::asText(data + 1, size - 1));
    (void)document.title();
    const int width = data[0] & 2 ? 40 : 400;
    render::HtmlLayout layout(document, surface, width, 300);
    layout.layOut();
    layout.paint(0);
    layout.paint(data[0] >> 2);
    return 0;
}
