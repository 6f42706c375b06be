#pragma once

// The drag-and-drop answer window ("draganddrop"): a borderless box with a
// background picture in Picture1 and up to eight object images
// imgDragImage(0..7) on it. The student drags the objects; a dropped object
// snaps to the nearest line of the grid (`Grid` pixels, 15 twips each) and
// is kept inside the picture. "&Reset" puts every object back at its start;
// "&Submit" judges the positions against the targets and closes the window:
// "Correct Positions", or "[Incorrect Positions for Objects 0 2 ]" naming
// the misplaced objects. Both buttons wait for the first move. A press on the
// free surface or on the instruction label drags the window; no close box.

#include "dialogs/DialogSettings.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Geometry.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/PictureBox.h"
#include "ui/Timer.h"

#include <array>
#include <string>

namespace kv::dialogs {

class frmDragAndDrop : public ui::Form {
public:
    static constexpr int kMaxObjects = 8;
    static constexpr const char* kInstruction =
        "Drag the objects into their proper places as per the question. The Submit Button will become active once "
        "you have moved an object. Use the Reset button to reset the objects back to their original positions. ";
    static constexpr const char* kCorrect = "Correct Positions";
    static constexpr const char* kIncorrectStart = "[Incorrect Positions for Objects ";

    // One object slot: the five parts of its description as given.
    struct ObjectRow {
        std::string fileName;
        std::string startLeft;
        std::string startTop;
        std::string targetLeft;
        std::string targetTop;
    };

    frmDragAndDrop(ui::Desktop& desktop, DialogSettings& settings);

    ui::Label& lblCaption;
    ui::PictureBox& Picture1;
    std::array<ui::Image*, kMaxObjects> imgDragImage;
    ui::CommandButton& cmdReset;
    ui::CommandButton& cmdSubmit;
    ui::Timer& Timer1;
    ui::Label& lblPrevAnswer;
    ui::Timer& EventTimer;

    // The grid step in pixels; a step below 1 counts as 1.
    int Grid() const { return m_grid; }
    void setGrid(int pixels) { m_grid = pixels < 1 ? 1 : pixels; }

    // Empties the object table, shows `background` at its own size and fits
    // the window to it (centred on the screen).
    void prepare(const ui::Picture& background);
    // Fills the next object slot and shows its image at its start position;
    // false when all eight slots are taken.
    bool addObject(const ObjectRow& row, const ui::Picture& picture);
    // The question text: replaces the instruction when it holds no line break.
    void setQuestionText(const std::string& text) { m_questionText = text; }

    const std::array<ObjectRow, kMaxObjects>& objects() const { return m_objects; }
    int shownObjects() const { return m_shown; }
    bool moved() const { return cmdSubmit.enabled(); }
    // The answer given by Submit; empty while the window was not submitted.
    const std::string& answer() const { return m_answer; }
    // The verdict on the present positions.
    std::string judge() const;

    // Where an object dropped at `left`, `top` (twips on the picture) comes to rest.
    ui::Point snapped(int left, int top) const;

private:
    void sizeWindow();
    void grab(int index, const ui::MouseEvent& event);
    void drag(int index, const ui::MouseEvent& event);
    void drop(int index);
    void reset();
    static int snapOne(int position, int step, int extent);

    DialogSettings* m_settings;
    std::array<ObjectRow, kMaxObjects> m_objects;
    std::array<ui::Point, kMaxObjects> m_starts;
    int m_shown { 0 };
    int m_grid { 1 };
    std::string m_questionText;
    std::string m_answer;
    bool m_sized { false };
    int m_grabbed { -1 };
    ui::Point m_grabPoint;
};

}
