#include "session/frmNQuestions.h"

#include "session/Session.h"
#include "session/WindowPlacement.h"
#include "session/frmBackground.h"

namespace kv::session {

namespace {

ui::Font tahoma(bool bold)
{
    ui::Font font;
    font.name = "Tahoma";
    font.size = 8.25;
    font.bold = bold;
    return font;
}

}

frmNQuestions::frmNQuestions(Session& session)
    : ui::Form(session.desktop(), "frmNQuestions", "selectq")
    , lblBG(add<ui::Label>("lblBG"))
    , lblTitleBar(add<ui::Label>("lblTitleBar"))
    , lblTitle(add<ui::Label>("lblTitle"))
    , lblMessage(add<ui::Label>("lblMessage"))
    , Combo1(add<ui::ComboBox>("Combo1"))
    , cmdOK(add<ui::CommandButton>("cmdOK"))
    , lbl3D { &add<ui::Label>("lbl3D", 0), &add<ui::Label>("lbl3D", 1), &add<ui::Label>("lbl3D", 2),
              &add<ui::Label>("lbl3D", 3) }
    , Label3(add<ui::Label>("Label3"))
    , Label5(add<ui::Label>("Label5"))
    , Line1(add<ui::Line>("Line1"))
    , EventTimer(add<ui::Timer>("EventTimer"))
    , m_session(session)
{
    move(0, 0, kWidth, kHeight);
    setBackColor(ui::colors::White);
    setFont(tahoma(false));

    lblBG.move(120, 120, kWidth - 240, kHeight - 240);
    lblBG.setBackColor(ui::colors::White);
    lblTitleBar.move(120, 120, kWidth - 240, 300);
    lblTitleBar.setBackColor(ui::colors::ActiveCaption);
    lblTitleBar.setBorderStyle(1);
    lblTitle.move(210, 165, kWidth - 420, 210);
    lblTitle.setFont(tahoma(true));
    lblTitle.setForeColor(ui::colors::CaptionText);
    lblTitle.setBackStyle(0);
    lblTitle.setAutoSize(true);

    lblMessage.move(360, 600, kWidth - 720, 1140);
    lblMessage.setFont(tahoma(false));
    lblMessage.setBackStyle(0);
    lblMessage.setWordWrap(true);

    Combo1.move(1800, 1980, 1860, 315);
    Combo1.setStyle(2);  // a drop-down list: only choosing, no typing
    Combo1.setFont(tahoma(false));
    Combo1.setTabIndex(0);

    cmdOK.setCaption("&OK");
    cmdOK.setFont(tahoma(false));
    cmdOK.move(2175, 2760, 1095, 375);
    cmdOK.setDefault(true);
    cmdOK.setTabIndex(1);

    Label3.setCaption("Select Number of Questions for this test");
    Label5.setCaption("Questions : ");
    Label3.setVisible(false);
    Label5.setVisible(false);
    Line1.setVisible(false);

    lbl3D[0]->move(kWidth - 30, 0, 30, kHeight);
    lbl3D[1]->move(0, 0, 30, kHeight);
    lbl3D[2]->move(0, kHeight - 30, kWidth, 30);
    lbl3D[3]->move(0, 0, kWidth, 30);
    for (int i = 0; i < 4; ++i) {
        bool dark = i == 0 || i == 2;
        lbl3D[i]->setBackColor(ui::Color::system(dark ? ui::SystemColor::ButtonShadow : ui::SystemColor::ButtonHighlight));
        lbl3D[i]->setVisible(false);
    }

    enableTitleBarDrag(lblTitleBar);
    enableTitleBarDrag(lblTitle);

    // Typing into the list changes nothing.
    Combo1.onKeyPress = [](int& keyAscii) { keyAscii = 0; };
    cmdOK.onClick = [this] { accept(); };
    EventTimer.onTimer = [this] {
        m_session.events().raiseWindowEvent("selectq", dialogs::WindowHandler::EventTimer);
    };
    onLoad = [this] { loadWindow(); };
    onResize = [this] { m_session.events().raiseWindowEvent("selectq", dialogs::WindowHandler::Resize); };
    // No close box: OK always gives a count.
    onQueryUnload = [this](bool& cancel, int unloadMode) {
        if (unloadMode == 1 && m_chosen.empty())
            cancel = true;
    };
}

std::string frmNQuestions::chooseCount(const prep::QuestionCountChoice& choice)
{
    m_choice = &choice;
    m_chosen.clear();
    showModal();
    m_choice = nullptr;
    return m_chosen;
}

void frmNQuestions::loadWindow()
{
    lblTitle.setCaption(m_session.headerText(data::HeaderField::TestName));
    if (m_session.background) {
        m_session.background->setMessage("");
        m_session.background->showPanel(false);
    }
    if (m_session.dialogSettings.threeD) {
        for (ui::Label* strip : lbl3D)
            strip->setVisible(true);
        setBackColor(m_session.dialogSettings.borderColor);
    }
    m_session.events().applyInterfaceProperties(*this, { "app.", "selectq." });
    placeWindow(*this, m_session.dialogSettings, "selectq");

    setMousePointer(ui::MousePointer::Hourglass);
    if (m_choice) {
        lblMessage.setCaption(m_choice->message());
        Combo1.clear();
        for (const std::string& item : m_choice->items())
            (void)Combo1.addItem(item);
        (void)Combo1.setListIndex(0);
    }
    m_session.events().raiseWindowEvent("selectq", dialogs::WindowHandler::Load);
    setMousePointer(ui::MousePointer::Default);
}

void frmNQuestions::accept()
{
    m_chosen = m_choice ? m_choice->chosenCount(Combo1.text()) : Combo1.text();
    if (m_chosen.empty())
        m_chosen = "0";
    if (m_session.background)
        m_session.background->showPanel(true);
    unload();
}

}
