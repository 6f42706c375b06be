// The maths markup: any equation text measures and draws, and the
// measurement leaves the surface as it was.

#include "render/MathMarkup.h"
#include "ui/DisplayList.h"
#include "ui/RecordingSurface.h"
#include "ui/headless/HeadlessMetrics.h"

#include "FuzzInput.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 16384)
        return 0;
    static ui::headless::HeadlessMetrics metrics;
    ui::DisplayList list;
    ui::RecordingSurface surface(metrics, list);
    std::string_view equation = fuzz::asText(data, size);
    (void)render::MeasureEquation(surface, equation, 100, 200);
    (void)render::DrawEquation(surface, equation, 100, 200);
    return 0;
}
