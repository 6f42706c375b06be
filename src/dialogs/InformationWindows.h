#pragma once

// The client's information windows as their openers reach them: the answer
// feedback (correct or incorrect, with its score panel), the explanation,
// the instructions (help) and the full-size exhibit. Each showing starts
// from a freshly made window, runs its load again and is modal.
//
// The texts the windows keep for the rest of the session (the last correct
// and incorrect feedback, the instructions) are held here and read by the
// script's variables. Values the windows need from the session (titles,
// score caption, the question's outcome handler) are handed in by the
// opener, so this module stays below the session.

#include "dialogs/DialogSettings.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kv::ui {
class Desktop;
class Form;
}

namespace kv::dialogs {

class frmTestMessage;
class frmExplanation;
class frmHelp;
class frmFullExhibit;
class MessageDialogs;

// What answer checking hands to the feedback window.
struct FeedbackContent {
    std::string text;                  // the feedback text prepared by answer checking
    int outcome { 0 };                 // the question's Result: 1 correct, any other value incorrect
    bool correct() const { return outcome == 1; }
    std::string title;                 // the correct or incorrect title ("Correct", "Incorrect" by default)
    std::string scoreCaption;          // the main window's score caption ("Score: 25/100")
    int scoreBarWidth { 0 };           // the main window's score bar fill, twips
    bool showScorePanel { false };     // the header's PictureCorrect / PictureIncorrect is "1"
    // Runs the question's "oncorrect" or "onincorrect" handler; gives true when
    // it held "defaultresponse off" (the window then closes at once).
    std::function<bool()> runOutcomeHandler;
};

// The texts kept for the script's variables.
struct KeptTexts {
    std::string lastCorrect;     // $CORRECT.TEXT
    std::string lastIncorrect;   // $INCORRECT.TEXT
    std::string instructions;    // $INSTRUCTIONS.TEXT
    std::string explanation;     // $EXPLANATION.TEXT: the last explanation or document shown
    std::string browserSource;   // $BROWSER.HTMLSOURCE: the body of the last page loaded
};

class InformationWindows {
public:
    InformationWindows(ui::Desktop& desktop, DialogSettings& settings, MessageDialogs& messages);
    ~InformationWindows();

    // The feedback window ("feedback"): plays "cor.wav" or "wro.wav", shows the
    // text and, when asked, the score panel; returns when it is closed.
    void ShowFeedback(const FeedbackContent& content);

    // The explanation window ("explanation") with `text` (the question's
    // resolved explanation, or a document the script shows). `oneShotTitle`
    // (set by the script's "onshowexplanation" caption line) is used and
    // cleared; `testName` fills an empty title.
    void ShowExplanation(const std::string& text, std::string& oneShotTitle, const std::string& testName);

    // The instructions window ("help") with the test's HelpText, unscrambled,
    // under `title` (the instructions title, "Instructions" by default).
    void ShowHelp(const std::string& helpText, const std::string& title);

    // The exhibit window ("exhibit") with the picture file `picturePath`,
    // sized to the picture and its frame. `oneShotCaption` (set by the
    // script's "onshowexhibit" buttoncaption line) becomes the Close
    // button's caption once and is cleared. A picture that is missing or
    // cannot be read opens no window: the message box names the file.
    // A stretched picture (the script's "command.showimage" with a width or a
    // height) gives the picture's shown size in twips; 0 keeps its own.
    void ShowExhibit(const std::string& picturePath, std::string& oneShotCaption, int stretchWidth = 0,
                     int stretchHeight = 0);

    // The window of the last or current showing (null before the first); a
    // window that is open can also be found on the desktop by its script name.
    frmTestMessage* feedback() const { return m_feedback.get(); }
    frmExplanation* explanation() const { return m_explanation.get(); }
    frmHelp* help() const { return m_help.get(); }
    frmFullExhibit* exhibit() const { return m_exhibit.get(); }

    KeptTexts& kept() { return m_kept; }
    const KeptTexts& kept() const { return m_kept; }

private:
    ui::Desktop* m_desktop;
    DialogSettings* m_settings;
    MessageDialogs* m_messages;
    KeptTexts m_kept;
    std::unique_ptr<frmTestMessage> m_feedback;
    std::unique_ptr<frmExplanation> m_explanation;
    std::unique_ptr<frmHelp> m_help;
    std::unique_ptr<frmFullExhibit> m_exhibit;
    // Windows replaced while their modal showing was still on the stack.
    std::vector<std::unique_ptr<ui::Form>> m_retired;
};

}
