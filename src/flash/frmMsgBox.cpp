#include "flash/frmMsgBox.h"

#include "dialogs/Sounds.h"
#include "session/Session.h"
#include "ui/StandardFonts.h"

#include <algorithm>

namespace kv::flash {

namespace {

constexpr ui::Color kTitleBarColour = ui::Color::rgb(0, 0, 128);

}

void centreOnOwner(ui::Form& form, const ui::Form* owner)
{
    if (!owner || !owner->isShown()) {
        form.centreOnScreen();
        return;
    }
    int left = owner->left() + (owner->width() - form.width()) / 2;
    int top = owner->top() + (owner->height() - form.height()) / 2;
    form.moveTo(std::max(0, left), std::max(0, top));
}

frmMsgBox::frmMsgBox(session::Session& session, ui::Form* owner)
    : ui::Form(session.desktop(), "frmMsgBox", "msgbox")
    , lblTitleBar(add<ui::Label>("lblTitleBar"))
    , lblTitle(add<ui::Label>("lblTitle"))
    , lblMessage(add<ui::TextBox>("lblMessage"))
    , cmdOK(add<ui::CommandButton>("cmdOK"))
    , m_session(session)
    , m_owner(owner)
{
    setBorderStyle(3);
    move(0, 0, kWidth, kHeight);
    int inner = scaleWidth();

    lblTitleBar.move(0, 0, inner, 450);
    lblTitleBar.setBackColor(kTitleBarColour);
    lblTitle.move(120, 60, inner - 240, 360);
    lblTitle.setBackStyle(0);
    lblTitle.setForeColor(ui::colors::White);
    lblTitle.setFont(ui::Font { "Arial Narrow", 15.75, true });
    enableTitleBarDrag(lblTitleBar);
    enableTitleBarDrag(lblTitle);

    lblMessage.move(180, 600, inner - 360, scaleHeight() - 600 - 720);
    lblMessage.setMultiLine(true);
    lblMessage.setBorderStyle(0);
    lblMessage.setBackColor(ui::colors::ButtonFace);
    lblMessage.setLocked(true);
    lblMessage.setFont(ui::fonts::tahoma());
    lblMessage.setMousePointer(ui::MousePointer::Arrow);
    lblMessage.setTabIndex(1);
    // The message takes no input: characters are dropped and the focus goes to Ok.
    lblMessage.onKeyPress = [](int& keyAscii) { keyAscii = 0; };
    lblMessage.onGotFocus = [this] { (void)cmdOK.setFocus(); };
    lblMessage.onClick = [this] { (void)cmdOK.setFocus(); };

    cmdOK.setCaption("Ok");
    cmdOK.setFont(ui::fonts::tahoma());
    cmdOK.move(inner / 2 - 600, scaleHeight() - 570, 1200, 375);
    cmdOK.setDefault(true);
    cmdOK.setCancel(true);  // the only button: Escape closes the box as OK does
    cmdOK.setTabIndex(0);
    cmdOK.onClick = [this] { unload(); };

    onLoad = [this] {
        centreOnOwner(*this, m_owner);
        dialogs::Sounds(m_session.platform(), m_session.dialogSettings.testFolder).message();
    };
    onActivate = [this] {
        if (lblTitle.caption().empty())
            lblTitle.setCaption(m_session.dialogSettings.dialogTitle.empty() ? kDefaultDialogTitle
                                                                            : m_session.dialogSettings.dialogTitle);
    };
}

void frmMsgBox::ShowMessageBox(session::Session& session, const std::string& message, const std::string& title,
                               ui::Form* owner)
{
    session.dialogSettings.lastMessage = message;
    frmMsgBox box(session, owner);
    box.lblMessage.setText(message);
    box.lblTitle.setCaption(title);
    box.showModal();
}

}
