#pragma once

// The hot-spot answer window ("hotspot"): a borderless box showing a picture
// of the test folder in Picture1 with the transparent rectangle hotSpot on
// it. The student clicks the picture: inside the rectangle the verdict is
// "On the Mark", anywhere else "Off the Mark"; the marker Label1 is shown on
// the click point and "&Submit Selection" is enabled. A further click undoes
// the selection (the verdict stays until the next click replaces it).
// Submit closes the window with the last verdict as the answer. The marker
// changes colour every 10 ms (Timer1). A press on the window's free surface
// or on the instruction label drags the window; there is no close box.

#include "dialogs/DialogSettings.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Geometry.h"
#include "ui/Label.h"
#include "ui/PictureBox.h"
#include "ui/Timer.h"

#include <functional>
#include <string>

namespace kv::dialogs {

class frmHotSpot : public ui::Form {
public:
    static constexpr const char* kOnTheMark = "On the Mark";
    static constexpr const char* kOffTheMark = "Off the Mark";
    static constexpr const char* kClickArea = "Click proper area on image";
    static constexpr const char* kClickAreaAgain = "Click proper area on image.";
    static constexpr const char* kUndoHint = "To undo selection, click anywhere on image.";
    // The marker's size; its left and top sit this far from the click point.
    static constexpr int kMarkerWidth = 375;
    static constexpr int kMarkerHeight = 345;
    static constexpr int kMarkerOffsetX = 175;
    static constexpr int kMarkerOffsetY = 150;

    // `randomColour` draws a number from 1 to 254 for each of the marker's colour parts.
    frmHotSpot(ui::Desktop& desktop, DialogSettings& settings, std::function<int()> randomColour);

    ui::Label& Label2;
    ui::PictureBox& Picture1;
    ui::Label& hotSpot;
    ui::Label& Label1;
    ui::Label& lblPrevAnswer;
    ui::CommandButton& cmdSubmit;
    ui::Timer& Timer1;
    ui::Timer& EventTimer;

    // Shows `picture` at its own size, fits the window to it (centred on the
    // screen) and places the hot-spot rectangle (twips from the picture's corner).
    void prepare(const ui::Picture& picture, const ui::Rect& area);

    bool hasSelection() const { return cmdSubmit.enabled(); }
    // The verdict of the last click; empty before the first.
    const std::string& verdict() const { return m_verdict; }
    // The answer given by Submit; empty while the window was not submitted.
    const std::string& answer() const { return m_answer; }

    // A click (button released) at x, y twips on the picture.
    void pictureClicked(int x, int y);

private:
    void changeMarkerColour();

    DialogSettings* m_settings;
    std::function<int()> m_randomColour;
    std::string m_verdict;
    std::string m_answer;
};

}
