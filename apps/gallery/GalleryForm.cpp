#include "GalleryForm.h"

#ifdef KV_HAVE_RENDER
#include "render/FramedPanel.h"
#include "render/ProgressBar.h"
#include "render/SkinButton.h"
#endif

namespace kv::gallery {

namespace {

ui::Font tahoma(double size = 8.25, bool bold = false)
{
    ui::Font font;
    font.name = "Tahoma";
    font.size = size;
    font.bold = bold;
    return font;
}

}

GalleryForm::GalleryForm(ui::Desktop& desktop)
    : ui::Form(desktop, "frmGallery", "gallery")
    , lblTitleBar(add<ui::Label>("lblTitleBar"))
    , lblTitle(add<ui::Label>("lblTitle"))
    , mnuFile(add<ui::Menu>("mnuFile"))
    , mnuFileClose(add<ui::Menu>("mnuFileClose", &mnuFile))
    , tbrMain(add<ui::Toolbar>("tbrMain"))
    , lblName(add<ui::Label>("lblName"))
    , txtName(add<ui::TextBox>("txtName"))
    , chkBold(add<ui::CheckBox>("chkBold"))
    , chkPush(add<ui::CheckBox>("chkPush"))
    , fraChoice(add<ui::Frame>("fraChoice"))
    , opt0(add<ui::OptionButton>("opt", 0))
    , opt1(add<ui::OptionButton>("opt", 1))
    , cboColour(add<ui::ComboBox>("cboColour"))
    , lstItems(add<ui::ListBox>("lstItems"))
    , picCanvas(add<ui::PictureBox>("picCanvas"))
    , imgLogo(add<ui::Image>("imgLogo"))
    , shpBox(add<ui::Shape>("shpBox"))
    , linRule(add<ui::Line>("linRule"))
    , hsbValue(add<ui::ScrollBar>("hsbValue", ui::ScrollBar::Orientation::Horizontal))
    , vsbValue(add<ui::ScrollBar>("vsbValue", ui::ScrollBar::Orientation::Vertical))
    , sldLevel(add<ui::Slider>("sldLevel"))
    , lvwScores(add<ui::ListView>("lvwScores"))
    , lblTicks(add<ui::Label>("lblTicks"))
    , lblStatus(add<ui::Label>("lblStatus"))
    , tmrTick(add<ui::Timer>("tmrTick"))
    , cmdClose(add<ui::CommandButton>("cmdClose"))
    , sbrStatus(add<ui::StatusBar>("sbrStatus"))
{
    move(0, 0, 9600, 7200);
    setFont(tahoma());
    centreOnScreen();

    lblTitleBar.move(0, 0, 9600, 330);
    lblTitleBar.setBackColor(ui::colors::ActiveCaption);
    lblTitle.move(120, 60, 6000, 240);
    lblTitle.setFont(tahoma(8.25, true));
    lblTitle.setForeColor(ui::colors::CaptionText);
    lblTitle.setBackStyle(0);
    lblTitle.setCaption("Control gallery");
    enableTitleBarDrag(lblTitleBar);
    enableTitleBarDrag(lblTitle);

    mnuFile.setCaption("&File");
    mnuFileClose.setCaption("&Close");
    mnuFileClose.onClick = [this] { unload(); };

    tbrMain.move(0, 330, 9600, 420);
    tbrMain.addButton({ "first", "First", "Go to the first item", {}, true, true });
    tbrMain.addButton({ "last", "Last", "Go to the last item", {}, true, true });
    tbrMain.onButtonClick = [this](int index) { lblStatus.setCaption("toolbar " + std::to_string(index)); };

    int y = 900;
    lblName.move(240, y, 1200, 255);
    lblName.setCaption("&Name:");
    lblName.setTabIndex(0);
    txtName.move(1500, y - 30, 2400, 315);
    txtName.setTabIndex(1);
    txtName.setToolTipText("Type a name");
    txtName.onChange = [this] { lblStatus.setCaption("name " + txtName.text()); };

    y += 450;
    chkBold.move(240, y, 1800, 315);
    chkBold.setCaption("&Bold");
    chkBold.setTabIndex(2);
    chkBold.onClick = [this] {
        ui::Font font = txtName.font();
        font.bold = chkBold.value() == 1;
        txtName.setFont(font);
    };
    chkPush.move(2160, y, 1740, 375);
    chkPush.setCaption("&Push style");
    chkPush.setStyle(1);
    chkPush.setTabIndex(3);

    y += 480;
    fraChoice.move(240, y, 3660, 1080);
    fraChoice.setCaption("Choice");
    opt0.setContainer(&fraChoice);
    opt1.setContainer(&fraChoice);
    opt0.move(180, 300, 1500, 315);
    opt1.move(1800, 300, 1500, 315);
    opt0.setCaption("&One");
    opt1.setCaption("&Two");
    opt0.setTabIndex(4);
    opt1.setTabIndex(5);
    opt0.setValue(true);
    opt0.onClick = [this] { lblStatus.setCaption("option 0"); };
    opt1.onClick = [this] { lblStatus.setCaption("option 1"); };

    y += 1200;
    cboColour.move(240, y, 1740, 315);
    cboColour.setStyle(2);
    for (const char* colour : { "Red", "Green", "Blue" })
        (void)cboColour.addItem(colour);
    (void)cboColour.setListIndex(0);
    cboColour.setTabIndex(6);
    cboColour.onClick = [this] { lblStatus.setCaption("colour " + cboColour.text()); };
    lstItems.move(2160, y, 1740, 1020);
    for (const char* item : { "Apples", "Pears", "Plums", "Cherries" })
        (void)lstItems.addItem(item);
    lstItems.setTabIndex(7);

    y += 1140;
    hsbValue.move(240, y, 3660, 255);
    hsbValue.setMax(100);
    hsbValue.setTabIndex(8);
    sldLevel.move(240, y + 360, 3660, 420);
    sldLevel.setTabIndex(9);

    picCanvas.move(4200, 900, 2880, 1800);
    picCanvas.setBackColor(ui::colors::White);
    picCanvas.setFont(tahoma(10));
    drawCanvas();
    imgLogo.move(7320, 900, 960, 960);
    imgLogo.setStretch(true);
    shpBox.move(7320, 2040, 960, 660);
    shpBox.setShape(4);
    shpBox.setFillStyle(0);
    shpBox.setFillColor(ui::Color::rgb(255, 255, 0));
    linRule.setEnds(4200, 2880, 8280, 2880);
    vsbValue.move(8520, 900, 255, 1800);
    vsbValue.setTabIndex(10);

    lvwScores.move(4200, 3060, 4575, 1500);
    lvwScores.addColumn("Test", 2400);
    lvwScores.addColumn("Score", 1200);
    lvwScores.addRow({ "Demo test", "80%" });
    lvwScores.addRow({ "Second test", "65%" });
    lvwScores.setTabIndex(11);

    lblTicks.move(4200, 4740, 2000, 255);
    lblTicks.setCaption("0");
    lblStatus.move(240, 6000, 6000, 255);
    tmrTick.setInterval(1000).ok();
    tmrTick.onTimer = [this] { lblTicks.setCaption(std::to_string(++m_ticks)); };

    cmdClose.move(7680, scaleHeight() - 840, 1215, 375);
    cmdClose.setCaption("&Close");
    cmdClose.setCancel(true);
    cmdClose.setTabIndex(12);
    cmdClose.onClick = [this] { unload(); };

    // At the bottom of the client area, below the menu bar.
    sbrStatus.move(0, scaleHeight() - 360, 9600, 360);
    sbrStatus.addPanel("Ready", 4800);
    sbrStatus.addPanel("Gallery", 4800);

    addOwnerDrawn();
}

void GalleryForm::drawCanvas()
{
    ui::Surface& s = picCanvas.surface();
    s.clear();
    s.setCurrentX(120);
    s.setCurrentY(120);
    s.print("Printed text");
    s.setCurrentX(120);
    s.print("second line; ", false);
    s.print("same line");
    s.line(120, 900, 2600, 900, ui::Color::rgb(0, 0, 255));
    s.box({ 120, 1050, 900, 540 }, ui::Color::rgb(255, 0, 0), true);
    s.box({ 1200, 1050, 900, 540 }, ui::Color::rgb(0, 128, 0), false);
}

void GalleryForm::addOwnerDrawn()
{
#ifdef KV_HAVE_RENDER
    auto& skin = add<render::SkinButton>("xpcmdOK");
    skin.move(4200, 5100, 1335, 330);
    skin.setCaption("&Skinned");
    skin.setTabIndex(13);
    skin.onClick = [this] { lblStatus.setCaption("skinned button"); };
    auto& bar = add<render::ProgressBar>("ScoreBar");
    bar.move(5760, 5100, 2400, 330);
    bar.setMin(0);
    bar.setMax(100);
    bar.setValue(60);
    auto& panel = add<render::FramedPanel>("fraPanel");
    panel.move(240, 5040, 3660, 840);
#endif
}

}
