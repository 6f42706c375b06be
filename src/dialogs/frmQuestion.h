#pragma once

// The yes/no prompt: the shared dialog frame with "&Yes" and "&No". The
// buttons set the prompt answer ("YES" / "NO") and close the prompt. The
// message box hands the focus to "&No", so Enter answers "NO".

#include "dialogs/DialogWindow.h"
#include "ui/CommandButton.h"

namespace kv::dialogs {

class frmQuestion : public DialogWindow {
public:
    frmQuestion(ui::Desktop& desktop, DialogSettings& settings);

    ui::CommandButton& cmdYES;
    ui::CommandButton& cmdNO;

    // Whether "&Yes" takes the focus (and Enter), for a question whose "No"
    // gives something up; "&No" otherwise.
    void setYesFocused(bool yes) { m_yesFocused = yes; }

protected:
    void loadOwnPart() override;
    void layOutButtons(int innerWidth, int innerHeight) override;
    ui::Control& focusButton() override { return m_yesFocused ? cmdYES : cmdNO; }

private:
    bool m_yesFocused { false };
};

}
