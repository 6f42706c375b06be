#include "flash/frmColorChooser.h"

#include "flash/frmMsgBox.h"
#include "ui/StandardFonts.h"

namespace kv::flash {

namespace {

constexpr std::array<const char*, 3> kChannelNames { "Red", "Green", "Blue" };

}

frmColorChooser::frmColorChooser(ui::Desktop& desktop, ChooserKind kind, ui::Color current, ColourSetter apply,
                                 const ui::Form* owner)
    : ui::Form(desktop, kind == ChooserKind::CardColour ? "frmColorChooser" : "frmChooser2",
               kind == ChooserKind::CardColour ? "colorchooser" : "chooser2")
    , lblTitle(add<ui::Label>("lblTitle"))
    , lblChannel { &add<ui::Label>("lblRed"), &add<ui::Label>("lblGreen"), &add<ui::Label>("lblBlue") }
    , sldChannel { &add<ui::Slider>("sldRed"), &add<ui::Slider>("sldGreen"), &add<ui::Slider>("sldBlue") }
    , sldRed(*sldChannel[0])
    , sldGreen(*sldChannel[1])
    , sldBlue(*sldChannel[2])
    , picPreview(add<ui::PictureBox>("picPreview"))
    , cmdCancel(add<ui::CommandButton>("cmdCancel"))
    , cmdApply(add<ui::CommandButton>("cmdApply"))
    , m_remembered(current)
    , m_apply(std::move(apply))
    , m_owner(owner)
{
    setBorderStyle(3);
    move(0, 0, kWidth, kHeight);

    lblTitle.setCaption(kind == ChooserKind::CardColour ? "Flashcard Color Chooser" : "Text Color Chooser");
    lblTitle.setFont(ui::Font { "Arial Narrow", 15.75, true });
    lblTitle.move(120, 60, 3900, 420);

    // The three sliders (each with its ticks) fit above the buttons at the bottom.
    for (std::size_t i = 0; i < 3; ++i) {
        int top = 540 + static_cast<int>(i) * 420;
        lblChannel[i]->setCaption(kChannelNames[i]);
        lblChannel[i]->setFont(ui::fonts::tahoma());
        lblChannel[i]->move(120, top + 60, 600, 255);
        ui::Slider& slider = *sldChannel[i];
        slider.move(780, top, 2900, 405);
        slider.setMin(0);
        slider.setMax(255);
        slider.setTickFrequency(16);
        (void)slider.setValue(0);
        slider.setTabIndex(static_cast<int>(i));
        slider.onChange = [this] { slidersMoved(); };
    }

    picPreview.move(4140, 540, 1140, 1140);
    picPreview.setBorderStyle(1);
    picPreview.setBackColor(ui::Color::rgb(0, 0, 0));

    cmdCancel.setCaption("Cancel");
    cmdCancel.move(2400, scaleHeight() - 540, 1200, 375);
    cmdCancel.setCancel(true);
    cmdCancel.setTabIndex(3);
    cmdCancel.onClick = [this] {
        if (m_apply)
            m_apply(m_remembered);
        unload();
    };
    cmdApply.setCaption("Apply");
    cmdApply.move(3900, scaleHeight() - 540, 1200, 375);
    cmdApply.setDefault(true);
    cmdApply.setTabIndex(4);
    cmdApply.onClick = [this] {
        if (m_apply)
            m_apply(previewColour());
        unload();
    };

    onLoad = [this] { centreOnOwner(*this, m_owner); };
}

ui::Color frmColorChooser::previewColour() const
{
    return ui::Color::rgb(sldRed.value(), sldGreen.value(), sldBlue.value());
}

void frmColorChooser::slidersMoved()
{
    picPreview.setBackColor(previewColour());
    if (m_apply)
        m_apply(previewColour());
}

}
