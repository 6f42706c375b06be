#pragma once

// The review window ("reviewq"): the marked questions in a two-column list
// (question, what was answered) with Review, and either End Test (the
// end-of-test review) or Cancel (a review during the test) in one place.

#include "session/EndOfTest.h"
#include "session/ReviewList.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/Timer.h"

#include <vector>

namespace kv::session {

class Session;

class frmMarkedQuestions : public ui::Form {
public:
    static constexpr const char* kHeading = "You have marked the following questions for review. ";
    static constexpr const char* kEndInstructions =
        "To review a question, double-click the question, or click the question, then click the \"Review\" "
        "button. To end the test without reviewing, click the \"End Test\" button.";
    static constexpr const char* kDuringInstructions =
        "To review a question, double-click the question, or click the question, then click the \"Review\" "
        "button. Click \"Cancel\" to exit the review process.";

    frmMarkedQuestions(Session& session, ReviewKind kind);

    // Shows the window modally; gives the chosen question, 0 for none.
    int choose();

    ui::Label& lblBG;
    ui::Label& lblTitleBar;
    ui::Label& lblTitle;
    ui::Label& lblHeading;
    ui::ListView& lstQuestions;
    ui::Label& lblInstructions;
    ui::CommandButton& cmdReview;
    ui::CommandButton& cmdEndTest;
    ui::CommandButton& cmdCancel;
    ui::Timer& EventTimer;

private:
    void loadWindow();
    // Places the list between the heading and the instructions, as tall as
    // the script's text size made them.
    void stackParts();
    void review();
    void endTestChosen();

    Session& m_session;
    ReviewKind m_kind;
    int m_chosen { 0 };
};

}
