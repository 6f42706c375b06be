#pragma once

// The explanation window ("explanation"): the question's explanation, or a
// document the script shows. Loading applies the "explanation." interface
// properties, places the window, takes the script's one-shot title and
// shows the text. Becoming active with an empty title (or "document") it
// takes the dialog title; a 500 ms timer gives a still empty title the
// test's name.

#include "dialogs/InformationWindow.h"

namespace kv::dialogs {

class frmExplanation : public InformationWindow {
public:
    static constexpr int kWidth = 7230;
    static constexpr int kHeight = 5070;

    frmExplanation(ui::Desktop& desktop, DialogSettings& settings, std::string text, std::string& oneShotTitle,
                   std::string testName);

    ui::Timer& tmrTitle;


private:
    void loadWindow();
    void activateWindow();

    std::string m_text;
    std::string* m_oneShotTitle;
    std::string m_testName;
};

}
