#pragma once

// The layout of one question on the main window's question canvas: the
// question text (word-wrapped, or drawn by the maths renderer when it holds
// the equation marker), the exhibit button's place, inline pictures, the
// script's list and option panel, the lettered choices with the places of
// their check boxes, or the place of the typed-answer box. The drawing
// position starts at the top and moves down as items are drawn; the caller
// places its controls where this says and sizes the canvas and its scroll
// bar from the final position (`ScrollPlan`).

#include "ui/Color.h"
#include "ui/Font.h"
#include "ui/Picture.h"
#include "ui/Surface.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::session {

// Font, colour and margins of one part of the canvas (the question text, the answers).
struct CanvasStyle {
    ui::Font font;
    ui::Color color { ui::colors::Black };
    int leftMargin { 100 };
    int rightMargin { 400 };
};

struct CanvasRequest {
    int width { 0 };              // the canvas width
    int topOffset { 0 };          // extra room above the question text
    std::string text;             // the number prefix and the resolved question text
    CanvasStyle question;
    CanvasStyle answer;
    bool exhibitButton { false }; // the exhibit button goes below the text
    int exhibitButtonHeight { 375 };
    std::vector<ui::Picture> inlinePictures;
    int scriptListHeight { 0 };   // 0: the script list has no items
    bool optionPanel { false };   // the script's option panel is visible
    int optionPanelHeight { 0 };
    bool typedAnswer { false };
    std::array<std::string, 8> choices;  // choice 1 first; empty: not shown
};

// Where the caller puts its controls; -1: not placed.
struct CanvasPlacement {
    int exhibitTop { -1 };
    int scriptListTop { -1 };
    int optionPanelTop { -1 };
    int typedAnswerTop { -1 };
    std::array<int, 8> checkBoxTop { -1, -1, -1, -1, -1, -1, -1, -1 };
    // Each shown choice's box and text, from the box's left to the right
    // margin and from its first line to its last; empty when not shown.
    std::array<ui::Rect, 8> choiceArea {};
    bool equation { false };      // the question text was drawn by the maths renderer
    int end { 0 };                // the drawing position after the layout

    // The choice (1..8) whose area holds the point, 0 when none does.
    int choiceAt(int x, int y) const;
};

// How the canvas and its scroll bar are sized for a layout that ends at `position`.
struct ScrollPlan {
    static constexpr int kMaximumRange = 32700;

    bool visible { false };
    int canvasHeight { 0 };
    int maximum { 0 };
    double unit { 1 };            // twips per scroll unit
    int largeChange { 1 };

    static ScrollPlan forContent(int position, int frameHeight);
    // The bar a script turns on for content `contentHeight` tall: always shown,
    // the canvas as tall as the content (at least the frame).
    static ScrollPlan forScript(int contentHeight, int frameHeight);
    // The canvas top for scroll value `value`.
    int canvasTop(int value) const;
};

// Where the script's option values went: the nine button captions and, for
// value k, the button (from 0) that shows it (-1: not shown).
struct OptionArrangement {
    static constexpr int kButtons = 9;

    std::array<std::string, kButtons> captions;
    std::array<int, kButtons> buttonOf { -1, -1, -1, -1, -1, -1, -1, -1, -1 };
};

class QuestionCanvas {
public:
    // The marker that hands a text to the maths renderer (compared in any case).
    static constexpr std::string_view kEquationMarker = "\\\\equation:";
    // What follows every equation: a size token that asks nothing and two line breaks.
    static constexpr std::string_view kEquationSuffix = " \\\\8 \r\n\r\n";
    // The height of a choice's check box; it stands centred on its choice's first line.
    static constexpr int kCheckBoxHeight = 255;

    // "(A) " .. "(H) " for choice 1 .. 8.
    static std::string choiceLabel(int choice);
    // Whether `text` holds the equation marker; `stripped` gets it without every occurrence.
    static bool holdsEquation(std::string_view text, std::string* stripped = nullptr);

    // "r,g,b" as a colour (each part read as a number and kept within 0..255);
    // nothing unless it has three parts.
    static std::optional<ui::Color> colorOf(std::string_view rgb);

    // The option values on the nine buttons: value k on button k, or, when
    // shuffled, on the button the k-th number (1..9) of `arrangement` names,
    // with the empty buttons then closed up so the captions follow each other
    // from button 0.
    static OptionArrangement arrangeOptions(const std::vector<std::string>& values, bool shuffled,
                                            const std::array<int, 9>& arrangement);
    // `script` with every "Click Option" and the letter of button `from`
    // (A for 0, any case) naming button `to` instead.
    static std::string renumberOptionClicks(std::string_view script, int from, int to);

    // Draws the request on `surface` (cleared first) and gives the places.
    static CanvasPlacement layOut(ui::Surface& surface, const CanvasRequest& request);
};

}
