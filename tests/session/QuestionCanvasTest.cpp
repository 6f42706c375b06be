#include "session/QuestionCanvas.h"

#include "ui/DisplayList.h"
#include "ui/RecordingSurface.h"
#include "ui/headless/HeadlessMetrics.h"

#include <gtest/gtest.h>

using namespace kv;
using namespace kv::session;

namespace {

// Under the fixed metrics a 10-point character is 100 twips wide and a line 240 high.
struct Canvas {
    ui::headless::HeadlessMetrics metrics;
    ui::DisplayList list;
    ui::RecordingSurface surface { metrics, list };
};

CanvasRequest request(std::string text, std::array<std::string, 8> choices = {})
{
    CanvasRequest r;
    r.width = 9000;
    r.text = std::move(text);
    r.question.font = { "Arial", 10 };
    r.answer = r.question;
    r.choices = std::move(choices);
    return r;
}

}

TEST(ScrollPlan, SizesCanvasAndBarByTheContent)
{
    struct Case {
        int position, frame;
        bool visible;
        int canvasHeight, maximum;
        double unit;
        int largeChange;
    };
    const Case cases[] = {
        { 1000, 4000, false, 4000, 0, 1, 1 },                          // fits: the canvas fills the frame
        { 3900, 4000, false, 4000, 0, 1, 1 },                          // exactly fits
        { 3901, 4000, true, 6401, 6401 - 4000 + 100, 1, 2134 },        // one twip more: the bar appears
        { 30000, 4000, true, 32500, 28600, 1, 10833 },
        { 40000, 4000, true, 42500, 32700, 42500.0 / 32700, 10900 },   // capped range
    };
    for (const Case& c : cases) {
        const ScrollPlan plan = ScrollPlan::forContent(c.position, c.frame);
        SCOPED_TRACE(c.position);
        EXPECT_EQ(plan.visible, c.visible);
        EXPECT_EQ(plan.canvasHeight, c.canvasHeight);
        if (!c.visible)
            continue;
        EXPECT_EQ(plan.maximum, c.maximum);
        EXPECT_DOUBLE_EQ(plan.unit, c.unit);
        EXPECT_EQ(plan.largeChange, c.largeChange);
    }
    // The bottom of the capped range shows the end of the canvas.
    const ScrollPlan capped = ScrollPlan::forContent(40000, 4000);
    EXPECT_EQ(capped.canvasTop(capped.maximum), -42500);
    EXPECT_EQ(capped.canvasTop(0), 0);
}

TEST(QuestionCanvas, ChoicesGetCheckBoxesLineByLine)
{
    Canvas c;
    const CanvasPlacement p = QuestionCanvas::layOut(c.surface, request("1. Which?", { "Red", "Green", "Blue" }));
    // Question line and blank line, then each choice with a blank line after it;
    // each 255-twip box centred on its 240-twip line.
    EXPECT_EQ(p.checkBoxTop[0], 480 - 7);
    EXPECT_EQ(p.checkBoxTop[1], 960 - 7);
    EXPECT_EQ(p.checkBoxTop[2], 1440 - 7);
    for (int i = 3; i < 8; ++i)
        EXPECT_EQ(p.checkBoxTop[i], -1) << "choice " << i + 1;
    EXPECT_EQ(p.typedAnswerTop, -1);
    EXPECT_EQ(p.end, 1920);
    EXPECT_FALSE(p.equation);
}

TEST(QuestionCanvas, CheckBoxesStandCentredOnTheirChoicesFirstLine)
{
    for (double size : { 8.0, 10.0, 12.0, 16.0, 24.0 }) {
        Canvas c;
        CanvasRequest r = request("Q", { "a choice long enough to wrap onto a second line of the canvas, and a third one too", "B" });
        r.answer.font.size = size;
        const CanvasPlacement p = QuestionCanvas::layOut(c.surface, r);
        const ui::DisplayItem* label = nullptr;
        for (const ui::DisplayItem& item : c.list.items())
            if (item.kind == ui::DisplayItem::Kind::Text && item.text.starts_with("(A)"))
                label = &item;
        ASSERT_NE(label, nullptr) << size;
        const int lineMiddle = label->rect.top + c.metrics.lineHeight(r.answer.font) / 2;
        EXPECT_NEAR(p.checkBoxTop[0] + QuestionCanvas::kCheckBoxHeight / 2, lineMiddle, 1) << "size " << size;
    }
}

TEST(QuestionCanvas, LongTextWrapsAndPushesTheAnswersDown)
{
    Canvas c;
    // 40 words of 4 letters: 200 characters = 20000 twips on a room of 8500: three lines.
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += (i ? " " : "") + std::string("word");
    CanvasRequest typed = request(text);
    typed.typedAnswer = true;
    typed.choices[0] = "key";
    const CanvasPlacement p = QuestionCanvas::layOut(c.surface, typed);
    EXPECT_EQ(p.typedAnswerTop, 3 * 240 + 240);
    for (int top : p.checkBoxTop)
        EXPECT_EQ(top, -1);
}

TEST(QuestionCanvas, ExhibitButtonListAndOptionPanelTakeTheirRoom)
{
    Canvas c;
    CanvasRequest r = request("Q", { "A" });
    r.exhibitButton = true;
    r.exhibitButtonHeight = 400;
    r.scriptListHeight = 500;
    r.optionPanel = true;
    r.optionPanelHeight = 1000;
    const CanvasPlacement p = QuestionCanvas::layOut(c.surface, r);
    EXPECT_EQ(p.exhibitTop, 480);
    EXPECT_EQ(p.scriptListTop, 480 + 600);
    EXPECT_EQ(p.optionPanelTop, 1080 + 1000 + 30);
    EXPECT_EQ(p.checkBoxTop[0], 2110 + 1000 + 60 - 7);
}

TEST(QuestionCanvas, EquationMarkerIsFoundInAnyCaseAndRemoved)
{
    struct Case {
        const char* text;
        bool holds;
        const char* stripped;
    };
    const Case cases[] = {
        { "\\\\equation:x sub 2", true, "x sub 2" },
        { "1. \\\\EQUATION:a over b", true, "1. a over b" },
        { "\\\\Equation:a \\\\equation:b", true, "a b" },
        { "\\equation: one backslash", false, "" },
        { "plain text", false, "" },
    };
    for (const Case& c : cases) {
        std::string stripped;
        EXPECT_EQ(QuestionCanvas::holdsEquation(c.text, &stripped), c.holds) << c.text;
        if (c.holds) {
            EXPECT_EQ(stripped, c.stripped) << c.text;
        }
    }
}

TEST(QuestionCanvas, EquationsAreDrawnAndTheAnswersFollowBelow)
{
    Canvas c;
    const CanvasPlacement p =
        QuestionCanvas::layOut(c.surface, request("1. \\\\equation:x sup 2 + 1 over 2", { "\\\\equation:alpha", "4" }));
    EXPECT_TRUE(p.equation);
    EXPECT_GT(p.checkBoxTop[0], 480);
    EXPECT_GT(p.checkBoxTop[1], p.checkBoxTop[0]);
    EXPECT_FALSE(c.list.items().empty());
    // The font the renderer may leave behind is set back for the rest of the layout.
    EXPECT_EQ(c.surface.font().size, 10);
}

TEST(QuestionCanvas, EquationsStayBelowTheLineTheyStartOn)
{
    // A numerator or superscript on the first line must not be cut off by the
    // canvas top; an equation choice's check box stays beside its label.
    const char* questions[] = {
        "1. \\\\equation:1 over 4",
        "2. \\\\equation:x sup 2 = 1 over 4",
        "3. \\\\equation:\\\\24 a over b + y sup 2",
        "4. \\\\equation:plain words",
    };
    for (const char* text : questions) {
        SCOPED_TRACE(text);
        Canvas c;
        const CanvasPlacement p = QuestionCanvas::layOut(c.surface, request(text, { "\\\\equation:1 over 2", "2" }));
        int firstLabelTop = -1;
        int firstLabelBottom = -1;
        for (const ui::DisplayItem& item : c.list.items()) {
            EXPECT_GE(item.rect.top, 0) << item.text;
            if (item.kind == ui::DisplayItem::Kind::Text && item.text.find("(A)") != std::string::npos) {
                firstLabelTop = item.rect.top;
                firstLabelBottom = item.rect.bottom();
            }
        }
        ASSERT_GE(firstLabelTop, 0);
        EXPECT_GE(p.checkBoxTop[0], firstLabelTop - 240);
        EXPECT_LE(p.checkBoxTop[0], firstLabelBottom);
        EXPECT_GT(p.checkBoxTop[1], firstLabelBottom);
    }
}

// Texts with their own line breaks: the question text always ends its last
// line; a choice ends its last line only when it has no line break of its own
// (or ends with one), so the blank line after such a choice only ends its line.
TEST(QuestionCanvas, LineBreaksInsideTextsTakeTheirLines)
{
    struct Case {
        const char* name;
        std::string text;
        std::array<std::string, 8> choices;
        int firstTop, secondTop;
    };
    const Case cases[] = {
        { "one-line texts", "1. Which?", { "Red", "Blue" }, 480, 960 },
        { "question of two lines", "1. Which?\r\nPick one.", { "Red", "Blue" }, 720, 1200 },
        { "choice of two lines", "1. Which?", { "Two\r\nlines", "Blue" }, 480, 960 },
        { "choice ending in a line break", "1. Which?", { "Red\r\n", "Blue" }, 480, 960 },
        { "choice of three lines, LF only", "1. Which?", { "a\nb\nc", "Blue" }, 480, 1200 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas;
        const CanvasPlacement p = QuestionCanvas::layOut(canvas.surface, request(c.text, c.choices));
        EXPECT_EQ(p.checkBoxTop[0], c.firstTop - 7);
        EXPECT_EQ(p.checkBoxTop[1], c.secondTop - 7);
    }
}
