#include "session/QuestionCanvas.h"

#include "base/Vb.h"
#include "render/MathMarkup.h"
#include "render/TextBlock.h"

#include <algorithm>
#include <cmath>

namespace kv::session {

namespace {

constexpr int kCheckBoxDrop = 30;      // a check box sits this far below its line's top
constexpr int kChoiceTextIndent = 400; // the choice text starts right of its check box
constexpr int kPictureGap = 200;

void applyStyle(ui::Surface& surface, const CanvasStyle& style)
{
    surface.setFont(style.font);
    surface.setForeColor(style.color);
}

// An equation drawn at `x` from the pen's y; the pen ends below it. A
// numerator or superscript that would reach above the pen's line (off the top
// of the canvas, or into the item before) moves the whole equation down by
// that much; the result is how far. The font size the renderer may leave
// behind is set back.
int drawEquation(ui::Surface& surface, std::string_view equation, int x)
{
    const ui::Font before = surface.font();
    const int top = surface.currentY();
    const render::EquationExtent extent = render::MeasureEquation(surface, equation, x, top);
    const int drop = std::max(0, top - extent.bounds.top);
    render::DrawEquation(surface, equation, x, top + drop);
    surface.setFont(before);
    return drop;
}

void blankLine(ui::Surface& surface)
{
    surface.print("", true);
}

}

std::string QuestionCanvas::choiceLabel(int choice)
{
    return std::string("(") + static_cast<char>('A' + choice - 1) + ") ";
}

bool QuestionCanvas::holdsEquation(std::string_view text, std::string* stripped)
{
    if (base::findNoCase(text, kEquationMarker) == std::string_view::npos)
        return false;
    if (stripped) {
        stripped->clear();
        std::size_t from = 0;
        for (std::size_t at; (at = base::findNoCase(text, kEquationMarker, from)) != std::string_view::npos;
             from = at + kEquationMarker.size())
            stripped->append(text.substr(from, at - from));
        stripped->append(text.substr(from));
    }
    return true;
}

CanvasPlacement QuestionCanvas::layOut(ui::Surface& surface, const CanvasRequest& request)
{
    CanvasPlacement placed;
    surface.clear();
    surface.setCurrentY(std::max(0, request.topOffset));

    // The question text.
    applyStyle(surface, request.question);
    std::string equation;
    if (holdsEquation(request.text, &equation)) {
        placed.equation = true;
        surface.setCurrentX(request.question.leftMargin);
        drawEquation(surface, equation + std::string(kEquationSuffix), request.question.leftMargin);
    } else {
        render::PrintWrappedText(surface, request.text + "\r\n", request.question.leftMargin,
                                 request.question.rightMargin, request.width);
    }
    blankLine(surface);

    if (request.exhibitButton) {
        placed.exhibitTop = surface.currentY();
        surface.setCurrentY(surface.currentY() + request.exhibitButtonHeight * 3 / 2);
    }

    const CanvasStyle& answer = request.answer;
    const int a = answer.leftMargin;
    for (const ui::Picture& picture : request.inlinePictures) {
        surface.image(picture, { a, surface.currentY(), 0, 0 });
        surface.setCurrentY(surface.currentY() + picture.heightTwips() + kPictureGap);
    }
    if (request.scriptListHeight > 0) {
        placed.scriptListTop = surface.currentY();
        surface.setCurrentY(surface.currentY() + 2 * request.scriptListHeight);
    }
    if (request.optionPanel) {
        placed.optionPanelTop = surface.currentY() + 30;
        surface.setCurrentY(placed.optionPanelTop + request.optionPanelHeight + 60);
    }

    applyStyle(surface, answer);
    if (request.typedAnswer) {
        placed.typedAnswerTop = surface.currentY();
    } else {
        for (int i = 1; i <= 8; ++i) {
            const std::string& choice = request.choices[i - 1];
            if (choice.empty())
                continue;
            placed.checkBoxTop[i - 1] = surface.currentY() + kCheckBoxDrop;
            const int x = a + kChoiceTextIndent;
            if (base::startsWithNoCase(choice, kEquationMarker)) {
                surface.setCurrentX(x);
                // The check box stays beside the label when the line moves down.
                placed.checkBoxTop[i - 1] += drawEquation(
                    surface, choiceLabel(i) + choice.substr(kEquationMarker.size()) + std::string(kEquationSuffix), x);
            } else {
                render::PrintWrappedText(surface, choiceLabel(i) + choice, x, answer.rightMargin, request.width);
            }
            blankLine(surface);
        }
    }
    placed.end = surface.currentY();
    return placed;
}

ScrollPlan ScrollPlan::forContent(int position, int frameHeight)
{
    ScrollPlan plan;
    plan.canvasHeight = std::max(position + 100, frameHeight);
    if (position <= frameHeight - 100)
        return plan;
    const int height = position + 2500;
    plan.visible = true;
    plan.canvasHeight = height;
    if (height + 100 > kMaximumRange) {
        plan.maximum = kMaximumRange;
        plan.unit = static_cast<double>(height) / kMaximumRange;
    } else {
        plan.maximum = height - frameHeight + 100;
        plan.unit = 1;
    }
    plan.largeChange = std::max(1, static_cast<int>(base::roundHalfEven(height / plan.unit / 3)));
    return plan;
}

int ScrollPlan::canvasTop(int value) const
{
    return -static_cast<int>(std::lround(value * unit));
}

}
