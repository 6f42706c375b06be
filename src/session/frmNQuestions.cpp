#include "session/frmNQuestions.h"

#include "dialogs/WindowFrame.h"
#include "session/Session.h"
#include "session/frmBackground.h"
#include "ui/Desktop.h"
#include "ui/StandardFonts.h"
#include "ui/TextMetrics.h"

namespace kv::session {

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
    setFont(ui::fonts::tahoma());

    lblBG.move(120, 120, kWidth - 240, kHeight - 240);
    lblBG.setBackColor(ui::colors::White);
    dialogs::setUpTitleBar(*this, lblTitleBar, { 120, 120, kWidth - 240, 300 }, lblTitle, { 210, 165, kWidth - 420, 210 });
    lblTitle.setAutoSize(true);

    lblMessage.move(360, 600, kWidth - 720, 1140);
    lblMessage.setFont(ui::fonts::tahoma());
    lblMessage.setBackStyle(0);
    lblMessage.setWordWrap(true);

    Combo1.move(1800, 1980, 1860, 315);
    Combo1.setStyle(2);  // a drop-down list: only choosing, no typing
    Combo1.setFont(ui::fonts::tahoma());
    Combo1.setTabIndex(0);

    cmdOK.setCaption("&OK");
    cmdOK.setFont(ui::fonts::tahoma());
    cmdOK.move(2175, 2760, 1095, 375);
    cmdOK.setDefault(true);
    cmdOK.setCancel(true);  // the only button: Escape answers as OK does
    cmdOK.setTabIndex(1);

    Label3.setCaption("Select Number of Questions for this test");
    Label5.setCaption("Questions : ");
    Label3.setVisible(false);
    Label5.setVisible(false);
    Line1.setVisible(false);

    dialogs::setUpEdgeStrips(lbl3D, kWidth, kHeight);

    // Typing into the list changes nothing.
    Combo1.onKeyPress = [](int& keyAscii) { keyAscii = 0; };
    cmdOK.onClick = [this] { accept(); };
    EventTimer.onTimer = [this] {
        m_session.events().raiseWindowEvent("selectq", dialogs::WindowHandler::EventTimer);
    };
    onLoad = [this] { loadWindow(); };
    onResize = [this] { m_session.events().raiseWindowEvent("selectq", dialogs::WindowHandler::Resize); };
    // No close box: OK always gives a count, and the window manager's close is OK.
    onQueryUnload = [this](bool& cancel, int unloadMode) {
        if (m_chosen.empty())
            dialogs::closeAsCancel(*this, cancel, unloadMode);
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
    dialogs::applyThreeD(*this, m_session.dialogSettings, lbl3D);
    m_session.events().applyInterfaceProperties(*this, { "app.", "selectq." });
    dialogs::placeWindow(*this, m_session.dialogSettings.positions, "selectq", dialogs::StoredPlacement::NotBothZero);

    setMousePointer(ui::MousePointer::Hourglass);
    if (m_choice) {
        lblMessage.setCaption(m_choice->message());
        Combo1.clear();
        for (const std::string& item : m_choice->items())
            (void)Combo1.addItem(item);
        (void)Combo1.setListIndex(0);
        if (makeRoomForMessage())
            dialogs::placeWindow(*this, m_session.dialogSettings.positions, "selectq",
                                 dialogs::StoredPlacement::NotBothZero);
    }
    m_session.events().raiseWindowEvent("selectq", dialogs::WindowHandler::Load);
    setMousePointer(ui::MousePointer::Default);
}

bool frmNQuestions::makeRoomForMessage()
{
    const int needed =
        desktop().textMetrics().wrappedHeight(lblMessage.font(), lblMessage.caption(), lblMessage.width());
    const int grow = needed - lblMessage.height();
    if (grow <= 0)
        return false;
    lblMessage.setHeight(needed);
    Combo1.setTop(Combo1.top() + grow);
    cmdOK.setTop(cmdOK.top() + grow);
    move(left(), top(), width(), height() + grow);
    lblBG.setHeight(lblBG.height() + grow);
    dialogs::fitEdgeStrips(lbl3D, width(), height());
    return true;
}

void frmNQuestions::accept()
{
    m_chosen = m_choice ? m_choice->chosenCount(Combo1.text()) : Combo1.text();
    if (m_chosen.empty())
        m_chosen.push_back('0');  // (assigning "0" trips a false -Wrestrict of GCC 12)
    if (m_session.background)
        m_session.background->showPanel(true);
    unload();
}

}
