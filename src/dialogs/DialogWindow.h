#pragma once

// The frame the message box and the yes/no prompt share: a borderless window
// of 3855 x 2655 twips with a drawn title bar (lblTitleBar, lblTitle) that
// drags the window, the body lblBG, the message text box lblMessage (shows
// text, takes no input), the four 3D edge strips lbl3D(0..3) and the
// EventTimer. Loading shows the edge strips and takes the shared border
// colour in 3D mode, applies the interface properties ("app.", "msgbox."),
// places the window (the "msgbox" row of the position table, or centred),
// runs the script's load handler and plays "msg.wav". Becoming active, an
// empty title takes the dialog title. Resizing runs the script's resize
// handler and then, unless it said "defaultresponse off", lays the window out.

#include "dialogs/DialogSettings.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/TextBox.h"
#include "ui/Timer.h"

#include <array>

namespace kv::dialogs {

class DialogWindow : public ui::Form {
public:
    static constexpr int kWidth = 3855;
    static constexpr int kHeight = 2655;

    ui::Label& lblBG;  // first: at the back
    ui::Label& lblTitleBar;
    ui::Label& lblTitle;
    ui::TextBox& lblMessage;
    std::array<ui::Label*, 4> lbl3D;
    ui::Timer& EventTimer;

    // The title text shown on the title bar.
    const std::string& title() const { return lblTitle.caption(); }
    void setTitle(std::string title) { lblTitle.setCaption(std::move(title)); }

protected:
    // `messageMargin`: the body height less the message box height (990 or 900).
    DialogWindow(ui::Desktop& desktop, DialogSettings& settings, std::string internalName, std::string scriptName,
                 int messageMargin);

    // The window's own part of loading, before the load handler runs (the prompt takes the dialog title).
    virtual void loadOwnPart() { }
    // The buttons' part of the layout; SW, SH the inner size.
    virtual void layOutButtons(int innerWidth, int innerHeight) = 0;
    // The button that takes the focus from the message box.
    virtual ui::Control& focusButton() = 0;

    DialogSettings& settings() { return *m_settings; }

private:
    void loadWindow();
    void activateWindow();
    void resizeWindow();
    void layOut();

    DialogSettings* m_settings;
    int m_messageMargin;
};

}
