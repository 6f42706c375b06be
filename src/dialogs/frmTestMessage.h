#pragma once

// The answer feedback window ("feedback"): correct or incorrect by the
// question's outcome, with the feedback text and, when the test asks for it,
// the score panel Picture1 (the "Score: " label Label2 and the score bar
// ScoreBarData copied from the main window). Loading runs the question's
// "oncorrect" or "onincorrect" handler, applies the "correct." or
// "incorrect." interface properties, plays "cor.wav" or "wro.wav" and keeps
// the text for the script. A handler that said "defaultresponse off" has
// replaced the window: the opener then closes it without showing it.

#include "dialogs/InformationWindow.h"
#include "dialogs/InformationWindows.h"
#include "ui/PictureBox.h"

namespace kv::dialogs {

class frmTestMessage : public InformationWindow {
public:
    static constexpr int kWidth = 6015;
    static constexpr int kHeight = 4380;

    frmTestMessage(ui::Desktop& desktop, DialogSettings& settings, const FeedbackContent& content, KeptTexts& kept);

    ui::CommandButton& cmdCancel;
    ui::PictureBox& Picture1;
    ui::Label& Label2;
    ui::Label& ScoreBarBack;
    ui::Label& ScoreBarData;

    // The outcome handler held "defaultresponse off" (known once loaded).
    bool replacedByScript() const { return m_replaced; }

protected:
    void layOut() override;

private:
    void loadWindow();

    FeedbackContent m_content;
    KeptTexts* m_kept;
    bool m_replaced { false };
};

}
