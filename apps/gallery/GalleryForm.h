#pragma once

// A window with one control of every kind the forms runtime offers, so the
// two backends can be compared by eye and driven by scripts. Its timer
// counts seconds into lblTicks; cmdClose closes it.

#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Line.h"
#include "ui/ListBox.h"
#include "ui/ListView.h"
#include "ui/Menu.h"
#include "ui/OptionButton.h"
#include "ui/PictureBox.h"
#include "ui/ScrollBar.h"
#include "ui/Shape.h"
#include "ui/Slider.h"
#include "ui/StatusBar.h"
#include "ui/TextBox.h"
#include "ui/Timer.h"
#include "ui/Toolbar.h"

namespace kv::gallery {

class GalleryForm : public ui::Form {
public:
    explicit GalleryForm(ui::Desktop& desktop);

    ui::Label& lblTitleBar;
    ui::Label& lblTitle;
    ui::Menu& mnuFile;
    ui::Menu& mnuFileClose;
    ui::Toolbar& tbrMain;
    ui::Label& lblName;
    ui::TextBox& txtName;
    ui::CheckBox& chkBold;
    ui::CheckBox& chkPush;
    ui::Frame& fraChoice;
    ui::OptionButton& opt0;
    ui::OptionButton& opt1;
    ui::ComboBox& cboColour;
    ui::ListBox& lstItems;
    ui::PictureBox& picCanvas;
    ui::Image& imgLogo;
    ui::Shape& shpBox;
    ui::Line& linRule;
    ui::ScrollBar& hsbValue;
    ui::ScrollBar& vsbValue;
    ui::Slider& sldLevel;
    ui::ListView& lvwScores;
    ui::Label& lblTicks;
    ui::Label& lblStatus;
    ui::Timer& tmrTick;
    ui::CommandButton& cmdClose;
    ui::StatusBar& sbrStatus;

private:
    void addOwnerDrawn();
    void drawCanvas();

    int m_ticks { 0 };
};

}
