#include "dialogs/frmInputOrder.h"

#include "dialogs/Sounds.h"
#include "dialogs/WindowFrame.h"
#include "ui/Desktop.h"
#include "ui/StandardFonts.h"

namespace kv::dialogs {

namespace {

constexpr int kMessageHeight = 450;  // two lines of the message font
constexpr int kFirstItemTop = 1080;
constexpr int kItemStep = 390;
constexpr int kBaseHeight = 2300;

}

frmInputOrder::frmInputOrder(ui::Desktop& desktop, DialogSettings& settings, std::string& orderAnswer)
    : DialogWindow(desktop, settings, "frmInputOrder", "inputorder", 900)
    , lblCounter(add<ui::Label>("lblCounter"))
    , lblOrderString(add<ui::Label>("lblOrderString"))
    , chk {}
    , lblOrder {}
    , cmdReset(add<ui::CommandButton>("cmdReset"))
    , cmdOK(add<ui::CommandButton>("cmdOK"))
{
    lblCounter.setVisible(false);
    lblOrderString.setVisible(false);
    for (int i = 0; i < kMaxItems; ++i) {
        const int top = kFirstItemTop + i * kItemStep;
        ui::Label& number = add<ui::Label>("lblOrder", i);
        number.move(270, top, 375, 360);
        number.setFont(ui::Font { "Arial", 12, true });
        number.setAlignment(2);
        number.setBackColor(ui::colors::White);
        number.setForeColor(ui::colors::Black);
        number.setBorderStyle(1);
        number.setVisible(false);
        lblOrder[i] = &number;

        ui::CheckBox& item = add<ui::CheckBox>("chk", i);
        item.setStyle(1);
        item.setFont(ui::fonts::tahoma(9.75));
        item.move(735, top, 2850, 360);
        item.setTabIndex(3 + i);
        item.setVisible(false);
        item.onClick = [this, i] { itemClicked(i); };
        chk[i] = &item;
    }
    for (ui::CommandButton* button : { &cmdReset, &cmdOK }) {
        button->setFont(lblMessage.font());
        button->move(0, 0, 1095, 375);
    }
    cmdReset.setCaption("&Reset");
    cmdReset.setTabIndex(1);
    cmdOK.setCaption("&OK");
    cmdOK.setTabIndex(2);
    cmdReset.onClick = [this] { reset(); };
    cmdOK.onClick = [this, &orderAnswer] {
        orderAnswer = orderString();
        unload();
    };

    // The frame's own load and activation are replaced: the load handler
    // runs on activation, after the height has been fitted to the items.
    onLoad = [this] { loadWindow(); };
    onActivate = [this] { activateWindow(); };
    layOutButtons(scaleWidth(), scaleHeight());
}

void frmInputOrder::setItems(const std::vector<std::string>& captions)
{
    m_shown = std::min<int>(kMaxItems, static_cast<int>(captions.size()));
    for (int i = 0; i < kMaxItems; ++i) {
        const bool shown = i < m_shown;
        chk[i]->setCaption(shown ? captions[i] : std::string());
        chk[i]->setVisible(shown);
        lblOrder[i]->setVisible(shown);
    }
}

void frmInputOrder::loadWindow()
{
    applyThreeD(*this, settings(), lbl3D);
    settings().scriptHooks().applyInterfaceProperties(*this, { "app.", "msgbox." });
    placeWindow(*this, settings().positions, "msgbox");  // a stored width still counts
    Sounds(desktop().platform(), settings().testFolder).message();
}

void frmInputOrder::activateWindow()
{
    if (title().empty())
        setTitle(settings().dialogTitle);
    if (m_activated)
        return;
    m_activated = true;
    setHeight(kBaseHeight + kItemStep * m_shown);
    centreOnScreen();
    settings().scriptHooks().runWindowHandler(*this, scriptName(), WindowHandler::Load);
}

void frmInputOrder::itemClicked(int index)
{
    // Only a student's first click on an item counts; Reset's own changes do not.
    if (m_resetting || chk[index]->value() != 1)
        return;
    ++m_counter;
    lblCounter.setCaption(std::to_string(m_counter));
    lblOrder[index]->setCaption(std::to_string(m_counter));
    lblOrderString.setCaption(orderString() + " " + std::to_string(index + 1));
    chk[index]->setEnabled(false);
}

void frmInputOrder::reset()
{
    m_resetting = true;
    m_counter = 0;
    lblCounter.setCaption("");
    lblOrderString.setCaption("");
    for (int i = 0; i < kMaxItems; ++i) {
        lblOrder[i]->setCaption("");
        (void)chk[i]->setValue(0);
        chk[i]->setEnabled(true);
    }
    m_resetting = false;
}

void frmInputOrder::layOutButtons(int innerWidth, int innerHeight)
{
    lblTitleBar.setWidth(innerWidth - 270);
    lblMessage.setHeight(kMessageHeight);
    const int messageRight = lblMessage.left() + lblMessage.width();
    for (ui::CheckBox* item : chk)
        item->setWidth(messageRight - item->left());
    cmdOK.move(innerWidth - cmdOK.width() - 300, innerHeight - 540);
    cmdReset.move(cmdOK.left() - cmdReset.width() - 90, cmdOK.top());
}

}
