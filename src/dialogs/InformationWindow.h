#pragma once

// The frame the feedback, explanation and instructions windows share: a
// borderless window with a drawn title bar (lblTitleBar, lblTitle) that drags
// it, the body lblBG, two text boxes over each other (Text1(0) plain,
// Text1(1) with a vertical scroll bar, shown when the text needs it), the
// "&OK" button, the 3D edge strips lbl3D(0..3), the EventTimer, and a hidden
// close mark "x" (lblClose in its frame Shape1) that a script may show.
// The feedback and explanation windows add the HTML label HTMLLabel1 of the
// text boxes' size: a text that holds links is shown through it, its web
// links opened by the desktop's shell and its "VB:" links calling the
// window's methods.
// Resizing runs the window's script resize handler and then, unless it said
// "defaultresponse off", lays the window out.

#include "dialogs/DialogSettings.h"
#include "render/HtmlLabel.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Line.h"
#include "ui/Shape.h"
#include "ui/TextBox.h"
#include "ui/Timer.h"

#include <array>
#include <string>

namespace kv::dialogs {

class InformationWindow : public ui::Form {
public:
    ui::Label& lblBG;  // first: at the back
    ui::Label& lblTitleBar;
    ui::Label& lblTitle;
    std::array<ui::TextBox*, 2> Text1;
    ui::Line& Line1;  // the separator under the text (feedback, explanation)
    ui::CommandButton& cmdOK;
    ui::Shape& Shape1;
    ui::Label& lblClose;
    std::array<ui::Label*, 4> lbl3D;
    ui::Timer& EventTimer;

    const std::string& title() const { return lblTitle.caption(); }
    void setTitle(std::string title) { lblTitle.setCaption(std::move(title)); }
    // The text box that shows the text: the scrolling one when it is shown.
    ui::TextBox& shownTextBox() const { return Text1[1]->visible() ? *Text1[1] : *Text1[0]; }
    // The HTML label (feedback and explanation windows); null in the instructions window.
    render::HtmlLabel* htmlLabel() const { return m_html; }
    // The document the HTML label shows; empty while the text is shown as plain text.
    const std::string& htmlDocument() const { return m_document; }

protected:
    InformationWindow(ui::Desktop& desktop, DialogSettings& settings, std::string internalName,
                      std::string scriptName, int width, int height);

    // Puts `text` into both boxes and shows the scrolling box when the text
    // does not fit the plain one.
    void putText(const std::string& text);
    // Creates HTMLLabel1 (hidden until a text with links is shown).
    void addHtmlLabel();
    // putText, then, when the text holds links and the window has the HTML
    // label, the text as a linked document in the label over the text boxes.
    void showText(const std::string& text);
    // Places the window at the stored position of `family` ("correct",
    // "explanation", "instructions"), else centred on the screen.
    void place(std::string_view family);
    // In 3D mode: the edge strips and the shared border colour.
    void applyThreeD();
    // Closes the window with the sound "cli.wav" (the close mark, the hidden Cancel).
    void closeWithSound();

    // The layout of a resize; W, H the outer size.
    virtual void layOut();
    void layOutStrips();

    DialogSettings& settings() const { return *m_settings; }

private:
    void resizeWindow();
    void pointAtClose(bool onMark);

    DialogSettings* m_settings;
    render::HtmlLabel* m_html { nullptr };
    std::string m_document;
};

}
