#pragma once

// The question-count window ("selectq"): shown once, before the set is
// built, when the test lets the student choose how many questions to take.
// It offers "All" and every number of the questions available and hands the
// shown choice back when OK is pressed; it cannot be cancelled.

#include "prep/QuestionCountChooser.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Line.h"
#include "ui/Timer.h"

#include <array>
#include <string>

namespace kv::session {

class Session;

class frmNQuestions : public ui::Form, public prep::QuestionCountChooser {
public:
    static constexpr int kWidth = 5460;
    static constexpr int kHeight = 3630;

    explicit frmNQuestions(Session& session);

    // Shows the window modally for `choice`; gives the count OK handed back.
    std::string chooseCount(const prep::QuestionCountChoice& choice) override;

    ui::Label& lblBG;
    ui::Label& lblTitleBar;
    ui::Label& lblTitle;
    ui::Label& lblMessage;
    ui::ComboBox& Combo1;
    ui::CommandButton& cmdOK;
    std::array<ui::Label*, 4> lbl3D;
    ui::Label& Label3;
    ui::Label& Label5;
    ui::Line& Line1;
    ui::Timer& EventTimer;

private:
    void loadWindow();
    // A message that the script's text size wraps onto more lines than its
    // place holds moves the list and OK down, and the window grows by as
    // much; true when it grew.
    bool makeRoomForMessage();
    void accept();

    Session& m_session;
    const prep::QuestionCountChoice* m_choice { nullptr };
    std::string m_chosen;
};

}
