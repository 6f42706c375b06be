#include "session/QuestionCanvas.h"

#include "base/Vb.h"
#include "render/MathMarkup.h"
#include "render/TextBlock.h"

#include <algorithm>
#include <cmath>

namespace kv::session {

namespace {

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

int CanvasPlacement::choiceAt(int x, int y) const
{
    for (int i = 0; i < 8; ++i)
        if (checkBoxTop[i] >= 0 && choiceArea[i].contains({ x, y }))
            return i + 1;
    return 0;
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

std::optional<ui::Color> QuestionCanvas::colorOf(std::string_view rgb)
{
    std::array<int, 3> parts {};
    std::size_t count = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = rgb.find(',', start);
        if (count == parts.size())
            return std::nullopt;
        const std::string_view part = rgb.substr(start, at == std::string_view::npos ? at : at - start);
        parts[count++] = std::clamp(static_cast<int>(base::roundHalfEven(base::valueOf(base::trimSpaces(part)))), 0, 255);
        if (at == std::string_view::npos)
            break;
        start = at + 1;
    }
    if (count != parts.size())
        return std::nullopt;
    return ui::Color::rgb(parts[0], parts[1], parts[2]);
}

OptionArrangement QuestionCanvas::arrangeOptions(const std::vector<std::string>& values, bool shuffled,
                                                 const std::array<int, 9>& arrangement)
{
    constexpr int n = OptionArrangement::kButtons;
    OptionArrangement placed;
    // The value each button shows (-1: none).
    std::array<int, n> valueOn { -1, -1, -1, -1, -1, -1, -1, -1, -1 };
    const int count = std::min(static_cast<int>(values.size()), n);
    for (int k = 0; k < count; ++k) {
        const int button = shuffled ? arrangement[k] - 1 : k;
        if (button < 0 || button >= n || valueOn[button] >= 0)
            continue;  // an arrangement that is no arrangement of 1..9 loses the value
        placed.captions[button] = values[k];
        valueOn[button] = k;
    }
    if (shuffled) {
        for (int pass = 0; pass < n; ++pass) {
            for (int button = n - 2; button >= 0; --button) {
                if (!placed.captions[button].empty() || placed.captions[button + 1].empty())
                    continue;
                std::swap(placed.captions[button], placed.captions[button + 1]);
                std::swap(valueOn[button], valueOn[button + 1]);
            }
        }
    }
    for (int button = 0; button < n; ++button)
        if (valueOn[button] >= 0 && !placed.captions[button].empty())
            placed.buttonOf[valueOn[button]] = button;
    return placed;
}

std::string QuestionCanvas::renumberOptionClicks(std::string_view script, int from, int to)
{
    constexpr std::string_view key = "click option";
    if (from < 0 || from >= OptionArrangement::kButtons || to < 0 || to >= OptionArrangement::kButtons)
        return std::string(script);
    const char fromLetter = static_cast<char>('a' + from);
    std::string out;
    std::size_t done = 0;
    for (std::size_t at; (at = base::findNoCase(script, key, done)) != std::string_view::npos;) {
        const std::size_t letter = at + key.size();
        out.append(script.substr(done, letter - done));
        done = letter;
        if (letter < script.size() && (script[letter] | 0x20) == fromLetter) {
            out += static_cast<char>('A' + to);
            done = letter + 1;
        }
    }
    out.append(script.substr(done));
    return out;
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
            // The box's middle on the middle of the first line, whatever the text size.
            const int lineHeight = surface.textHeight(choiceLabel(i));
            placed.checkBoxTop[i - 1] = surface.currentY() + (lineHeight - kCheckBoxHeight) / 2;
            const int choiceTop = surface.currentY();
            const int x = a + kChoiceTextIndent;
            if (base::startsWithNoCase(choice, kEquationMarker)) {
                surface.setCurrentX(x);
                // The check box stays beside the label when the line moves down.
                placed.checkBoxTop[i - 1] += drawEquation(
                    surface, choiceLabel(i) + choice.substr(kEquationMarker.size()) + std::string(kEquationSuffix), x);
            } else {
                render::PrintWrappedText(surface, choiceLabel(i) + choice, x, answer.rightMargin, request.width);
            }
            placed.choiceArea[i - 1] = { a, choiceTop, std::max(0, request.width - answer.rightMargin - a),
                                         std::max(lineHeight, surface.currentY() - choiceTop) };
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

ScrollPlan ScrollPlan::forScript(int contentHeight, int frameHeight)
{
    ScrollPlan plan;
    const int content = std::max(0, contentHeight);
    plan.visible = true;
    plan.canvasHeight = std::max(content, frameHeight);
    if (content + 100 > kMaximumRange) {
        plan.maximum = kMaximumRange;
        plan.unit = static_cast<double>(content) / kMaximumRange;
    } else {
        plan.maximum = std::max(0, content - frameHeight + 100);
        plan.unit = 1;
    }
    plan.largeChange = std::max(1, static_cast<int>(base::roundHalfEven(plan.canvasHeight / plan.unit / 3)));
    return plan;
}

int ScrollPlan::canvasTop(int value) const
{
    return -static_cast<int>(std::lround(value * unit));
}

}
