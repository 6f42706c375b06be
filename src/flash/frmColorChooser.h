#pragma once

// The two colour choosers: "Flashcard Color Chooser" (frmColorChooser, the
// cards' background) and "Text Color Chooser" (frmChooser2, the cards' text
// colour). Three sliders of 0 to 255 make the colour of the preview square,
// which is applied to the cards at once; Apply keeps it, Cancel puts back the
// colour in force when the chooser opened.

#include "ui/Color.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/PictureBox.h"
#include "ui/Slider.h"

#include <array>
#include <functional>

namespace kv::flash {

enum class ChooserKind { CardColour, TextColour };

class frmColorChooser : public ui::Form {
public:
    static constexpr int kWidth = 5655;
    static constexpr int kHeight = 2775;
    // Sets the chosen colour on the cards.
    using ColourSetter = std::function<void(ui::Color)>;

    frmColorChooser(ui::Desktop& desktop, ChooserKind kind, ui::Color current, ColourSetter apply,
                    const ui::Form* owner = nullptr);

    ui::Color previewColour() const;

    ui::Label& lblTitle;
    std::array<ui::Label*, 3> lblChannel;
    std::array<ui::Slider*, 3> sldChannel;  // red, green, blue
    ui::Slider& sldRed;
    ui::Slider& sldGreen;
    ui::Slider& sldBlue;
    ui::PictureBox& picPreview;
    ui::CommandButton& cmdCancel;
    ui::CommandButton& cmdApply;

private:
    void slidersMoved();

    ui::Color m_remembered;
    ColourSetter m_apply;
    const ui::Form* m_owner;
};

}
