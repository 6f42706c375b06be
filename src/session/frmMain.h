#pragma once

// The main question window ("test"): one question at a time on a scrolling
// canvas with its choices and check boxes or the typed-answer box, the prompt,
// objective and counter, the running score and the clock in the title bar,
// and the buttons that move through the test (Next, Back), mark and review
// questions, end the test, and show answers, explanation, help and exhibit.
//
// Loading sets the window up from the test header, gives every question a
// fresh answer state and its point value, and shows question 1. Next records,
// checks and scores the answer through the session's ScoringSession, gives
// the feedback and moves on (or ends the test on the last question); Back
// records without checking. Every script event is raised through the
// session's dispatcher at its place.

#include "session/MainWindowLayout.h"
#include "session/QuestionCanvas.h"
#include "script/EventDispatcher.h"
#include "session/ScoringSession.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/OptionButton.h"
#include "ui/PictureBox.h"
#include "ui/ScrollBar.h"
#include "ui/TextBox.h"
#include "ui/Timer.h"
#include "ui/WebBrowser.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kv::dialogs {
class InformationWindows;
}

namespace kv::session {

class Session;

class frmMain : public ui::Form {
public:
    static constexpr int kDesignWidth = 9600;
    static constexpr int kDesignHeight = 7200;
    static constexpr int kCanvasHeight = 50000;

    explicit frmMain(Session& session);
    ~frmMain() override;

    // --- What the flow calls ---------------------------------------------------
    // Lays out the current question record as question `n` (0 does nothing).
    void ShowQuestion(int n);
    // Puts the current question's answer state back into the controls.
    void RestoreAnswerState();
    // Reads question `n` from the working file into the session (keeps the old one when it cannot be read).
    bool readQuestion(int n);
    // The buttons, as the student presses them (the script presses Next and Back too).
    void pressNext();
    void pressBack();
    void pressShowAnswers();
    void pressReview();
    void pressEnd();
    void pressExplanation();
    void pressHelp();
    void pressExhibit();
    void pressPrint();
    // The text-size control moved or the size grip was released: redraws the question.
    void redrawAfterTextSize();
    // "test.questiontextsize": the question text size (at least 6); the
    // text-size control then runs from 6 to the larger of 16 and size + 2.
    void setQuestionTextSize(int size);
    double questionTextSize() const { return m_textSize; }
    // 3D mode: the four edge strips along the window's edges.
    void showEdgeStrips();

    // Raises "onview" (with `source` as gDispSource) and shows the typed-answer
    // box unless the handler said "answerbox off"; presses Next or Back when a
    // handler asks for it.
    void raiseOnView(const std::string& source);

    // --- What the script's statements reach -----------------------------------------
    // "showlist": the first value is the script list's width in pixels, the
    // others its items; the next layout places the list.
    void showScriptList(const std::vector<std::string>& values);
    // "showoption": the values on the option buttons (shuffled when the
    // session's multi-option shuffle mode is "on"), the panel placed below the
    // canvas' drawing position; says where each value went.
    OptionArrangement showScriptOptions(const std::vector<std::string>& values);
    // "choose": "all", "none", "a" .. "h", or the typed answer of a typed-answer question.
    void chooseAnswer(const std::string& value);
    // The answer colour setting ("r,g,b") as the canvas' text colour.
    void applyAnswerColor(const std::string& color);
    // The item last chosen in the script list.
    const std::string& scriptListText() const { return m_scriptListText; }

    // The required selection count of the question shown (0: any number).
    int requiredCount() const { return m_requiredCount; }
    // Whether a question handler pressed Next or Back for a navigation request.
    bool handled() const { return m_handled; }
    // The canvas' scroll plan of the question shown.
    const ScrollPlan& scrollPlan() const { return m_scroll; }

    // --- Controls ------------------------------------------------------------------
    ui::Label& lblTitleBar;
    ui::Label& lblTestName;
    ui::PictureBox& picTimeBack;
    ui::Label& lblElapsed;
    ui::Label& lblElapsedData;
    ui::PictureBox& picScoreBack;
    ui::Label& lblScore;
    ui::Label& ScoreBar;
    ui::Label& ScoreBarData;
    ui::PictureBox& picMainBack;
    ui::PictureBox& picQScroll;
    ui::PictureBox& picQuestionArea;
    ui::ScrollBar& Scroll1;
    std::array<ui::CheckBox*, 8> chkAnswer;  // chkAnswer(1) .. chkAnswer(8)
    ui::TextBox& txtAnswer;
    ui::CommandButton& cmdShowExhibit;
    ui::PictureBox& picOptions;
    std::array<ui::OptionButton*, 9> opt;
    ui::ListBox& cmbList;
    std::array<ui::ComboBox*, 5> dropdown;
    std::array<ui::TextBox*, 5> textbox;
    std::array<ui::ListBox*, 5> listbox;
    ui::TextBox& txtMultiLine;
    ui::WebBrowser& wb1;
    ui::Label& lblQuestionPrompt;
    ui::Label& lblObjective;
    ui::Label& lblQCounter;
    ui::CheckBox& chkMarkQuestion;
    ui::ScrollBar& scrTextSize;
    ui::Label& lblTextSize;
    ui::CommandButton& cmdReview;
    ui::CommandButton& cmdHelp;
    ui::CommandButton& cmdPrint;
    ui::CommandButton& cmdExplanation;
    ui::CommandButton& cmdShowAnswers;
    ui::CommandButton& cmdBack;
    ui::CommandButton& cmdNext;
    ui::CommandButton& cmdExit;
    ui::Label& lblCC;
    ui::Label& Label1;
    ui::Label& Label2;
    ui::TextBox& txtQChecksum;
    ui::TextBox& txtFocus;  // hidden: takes the focus away from the canvas and the text-size control
    ui::Label& lblSizeHandle;
    ui::Timer& Timer1;
    // The four 3D edge strips (right, left, bottom, top), shown in 3D mode.
    std::array<ui::Label*, 4> lbl3D;
    // The script buttons Button1 .. Button5: hidden until a script shows and
    // places them; a click runs the script's "onbutton<N>click" blocks.
    std::array<ui::CommandButton*, 5> scriptButtons;

    // The script's "end": the end routine, and the question chosen in its review shown.
    void endFromScript();
    // The script's "jumpto": question `n` (1..count) becomes the current one and is shown.
    void jumpTo(int n);

private:
    void buildControls();
    void setKeyboardOrder();
    void registerMethods();
    void loadWindow();
    void setUpFromHeader();
    void layOutControls();
    MainWindowGeometry geometry() const;
    void applyGeometry(const MainWindowGeometry& g);
    void resizeWindow();
    void activateWindow();
    void resetAnswerControls();
    CanvasRequest canvasRequest(int n) const;
    // The canvas style of the question text or of the answers, the script's settings over the header's.
    CanvasStyle style(bool answers) const;
    std::string numberPrefix(int n) const;
    // "scrollbar on": a scroll bar over everything laid out or placed on the canvas.
    void turnScrollBarOn();
    void optionClicked();
    void scriptListClicked();
    void applyScrollPlan();
    void scrolled();
    void choiceClicked(int choice);
    void composeFromDropDowns();
    void composeFromTextBoxes();
    void clockTick();

    AnswerInput currentInput() const;
    AnswerRules currentRules() const;
    ScoredQuestion scoredQuestion() const;
    void showScore();
    void giveFeedback(const CheckedAnswer& checked, const ScoredQuestion& question);
    void showAnswerMessage(bool correct, const std::string& text);
    void goTo(int n, const std::string& source);
    void showReviewChoice(int n, bool endReview);
    void endTheTest(int reason);
    // Journals the session as it stands (the Mark box of the question shown included).
    void saveJournal();
    // Runs a question handler that may ask for Next or Back, and presses it.
    script::EventOutcome raiseNavigating(std::string_view handler);
    void playTestSound(const std::string& file);

    Session* m_session;
    int m_requiredCount { 0 };
    bool m_settingChoices { false };
    bool m_loadedOnce { false };
    bool m_handled { false };
    bool m_jumping { false };  // a script's jump is being shown
    int m_jumpPending { 0 };   // a jump asked for meanwhile
    bool m_reviewRunning { false };
    bool m_typedAnswerShown { false };
    bool m_dragging { false };
    bool m_inScriptClick { false };
    bool m_firstViewRaised { false };
    std::string m_scriptListText;
    double m_textSize { 10 };
    ScrollPlan m_scroll;
    CanvasPlacement m_placement;
};

}
