#include "session/frmMain.h"

#include "base/Vb.h"
#include "data/TestFolder.h"
#include "dialogs/InformationWindows.h"
#include "results/Printing.h"
#include "results/PrintingReports.h"
#include "dialogs/Sounds.h"
#include "dialogs/WindowFrame.h"
#include "session/EndOfTest.h"
#include "session/Navigation.h"
#include "session/NetworkMode.h"
#include "script/ScriptInterpreter.h"
#include "session/Session.h"
#include "session/SessionResume.h"
#include "ui/Desktop.h"
#include "ui/MethodTable.h"
#include "ui/Platform.h"

#include <algorithm>
#include <cmath>

namespace kv::session {

using data::HeaderField;
using data::QuestionField;

namespace {

constexpr int kTitleTop = 135;
constexpr int kTitleHeight = 390;
constexpr int kPanelTop = kTitleTop + kTitleHeight + 45;
constexpr int kFrameTop = 405;
constexpr int kButtonHeight = 345;
constexpr int kTextSizeTop = 16;   // the text-size control's top position (largest)
constexpr int kTextSizeBottom = 6;
constexpr int kDefaultTextSize = 10;
const ui::Font kButtonFont { "Tahoma", 8.25 };
const ui::Font kLabelFont { "Tahoma", 9 };

ui::Color colourOf(const data::Rgb& rgb)
{
    return ui::Color::rgb(rgb.red, rgb.green, rgb.blue);
}

std::string timeOfDay(const base::Clock& clock)
{
    return clock.timeText();
}

// Splits at `separator`, each part trimmed.
std::vector<std::string> splitTrimmed(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(base::trimSpaces(text.substr(start, at == std::string_view::npos ? at : at - start)));
        if (at == std::string_view::npos)
            return parts;
        start = at + 1;
    }
}

std::string firstLine(std::string_view text)
{
    const std::size_t end = text.find_first_of("\r\n");
    return std::string(text.substr(0, end));
}

}

frmMain::frmMain(Session& session)
    : Form(session.desktop(), "frmMain", "test")
    , lblTitleBar(add<ui::Label>("lblTitleBar"))
    , lblTestName(add<ui::Label>("lblTestName"))
    , picTimeBack(add<ui::PictureBox>("picTimeBack"))
    , lblElapsed(add<ui::Label>("lblElapsed"))
    , lblElapsedData(add<ui::Label>("lblElapsedData"))
    , picScoreBack(add<ui::PictureBox>("picScoreBack"))
    , lblScore(add<ui::Label>("lblScore"))
    , ScoreBar(add<ui::Label>("ScoreBar"))
    , ScoreBarData(add<ui::Label>("ScoreBarData"))
    , picMainBack(add<ui::PictureBox>("picMainBack"))
    , picQScroll(add<ui::PictureBox>("picQScroll"))
    , picQuestionArea(add<ui::PictureBox>("picQuestionArea"))
    , Scroll1(add<ui::ScrollBar>("Scroll1", ui::ScrollBar::Orientation::Vertical))
    , chkAnswer {}
    , txtAnswer(add<ui::TextBox>("txtAnswer"))
    , cmdShowExhibit(add<ui::CommandButton>("cmdShowExhibit"))
    , picOptions(add<ui::PictureBox>("picOptions"))
    , opt {}
    , cmbList(add<ui::ListBox>("cmbList"))
    , dropdown {}
    , textbox {}
    , listbox {}
    , txtMultiLine(add<ui::TextBox>("txtMultiLine"))
    , wb1(add<ui::WebBrowser>("wb1"))
    , lblQuestionPrompt(add<ui::Label>("lblQuestionPrompt"))
    , lblObjective(add<ui::Label>("lblObjective"))
    , lblQCounter(add<ui::Label>("lblQCounter"))
    , chkMarkQuestion(add<ui::CheckBox>("chkMarkQuestion"))
    , scrTextSize(add<ui::ScrollBar>("scrTextSize", ui::ScrollBar::Orientation::Vertical))
    , lblTextSize(add<ui::Label>("lblTextSize"))
    , cmdReview(add<ui::CommandButton>("cmdReview"))
    , cmdHelp(add<ui::CommandButton>("cmdHelp"))
    , cmdPrint(add<ui::CommandButton>("cmdPrint"))
    , cmdExplanation(add<ui::CommandButton>("cmdExplanation"))
    , cmdShowAnswers(add<ui::CommandButton>("cmdShowAnswers"))
    , cmdBack(add<ui::CommandButton>("cmdBack"))
    , cmdNext(add<ui::CommandButton>("cmdNext"))
    , cmdExit(add<ui::CommandButton>("cmdExit"))
    , lblCC(add<ui::Label>("lblCC"))
    , Label1(add<ui::Label>("Label1"))
    , Label2(add<ui::Label>("Label2"))
    , txtQChecksum(add<ui::TextBox>("txtQChecksum"))
    , txtFocus(add<ui::TextBox>("txtFocus"))
    , lblSizeHandle(add<ui::Label>("lblSizeHandle"))
    , Timer1(add<ui::Timer>("Timer1"))
    , lbl3D { &add<ui::Label>("lbl3D", 0), &add<ui::Label>("lbl3D", 1), &add<ui::Label>("lbl3D", 2),
              &add<ui::Label>("lbl3D", 3) }
    , scriptButtons { &add<ui::CommandButton>("Button1"), &add<ui::CommandButton>("Button2"),
                      &add<ui::CommandButton>("Button3"), &add<ui::CommandButton>("Button4"),
                      &add<ui::CommandButton>("Button5") }
    , m_session(&session)
{
    buildControls();
    setKeyboardOrder();
    registerMethods();
    onLoad = [this] { loadWindow(); };
    onResize = [this] { resizeWindow(); };
    onActivate = [this] { activateWindow(); };
    // The window manager's close (Alt+F4, the title bar) is the End button:
    // asked as End asks, the end routine on Yes, the test goes on on No.
    onQueryUnload = [this](bool& cancel, int unloadMode) {
        if (unloadMode != 1 || m_session->ending())
            return;
        cancel = true;
        pressEnd();
    };
}

frmMain::~frmMain() = default;

// --- Building ----------------------------------------------------------------------

void frmMain::setKeyboardOrder()
{
    // Tab goes through the answer first (so the first choice has the focus
    // when a question shows), then the way on, then the window's other
    // controls in the order they were made.
    int index = 0;
    for (ui::Control* control : controls())
        control->setTabIndex(1000 + index++);
    std::vector<ui::Control*> order { &txtAnswer };
    order.insert(order.end(), chkAnswer.begin(), chkAnswer.end());
    order.insert(order.end(), opt.begin(), opt.end());
    order.insert(order.end(), dropdown.begin(), dropdown.end());
    order.insert(order.end(), textbox.begin(), textbox.end());
    order.insert(order.end(), listbox.begin(), listbox.end());
    for (ui::Control* control : { static_cast<ui::Control*>(&cmbList), static_cast<ui::Control*>(&txtMultiLine),
                                  static_cast<ui::Control*>(&cmdShowExhibit), static_cast<ui::Control*>(&Scroll1),
                                  static_cast<ui::Control*>(&cmdNext),
                                  static_cast<ui::Control*>(&cmdBack), static_cast<ui::Control*>(&cmdShowAnswers),
                                  static_cast<ui::Control*>(&cmdExplanation), static_cast<ui::Control*>(&cmdExit),
                                  static_cast<ui::Control*>(&chkMarkQuestion), static_cast<ui::Control*>(&cmdReview),
                                  static_cast<ui::Control*>(&cmdHelp), static_cast<ui::Control*>(&cmdPrint),
                                  static_cast<ui::Control*>(&scrTextSize) })
        order.push_back(control);
    index = 0;
    for (ui::Control* control : order)
        control->setTabIndex(index++);
}

void frmMain::buildControls()
{
    move(0, 0, kDesignWidth, kDesignHeight);
    setBackColor(ui::colors::White);

    lblTitleBar.move(kTitleTop, kTitleTop, kDesignWidth - 270, kTitleHeight);
    enableTitleBarDrag(lblTitleBar);
    lblTestName.move(kTitleTop + 120, kTitleTop + 60, 4200, 285);
    lblTestName.setBackStyle(0);
    lblTestName.setFont({ "Tahoma", 10, true });
    enableTitleBarDrag(lblTestName);

    picScoreBack.move(0, kTitleTop + 45, 2985, 300);
    picScoreBack.setBorderStyle(0);
    for (ui::Control* c : { static_cast<ui::Control*>(&lblScore), static_cast<ui::Control*>(&ScoreBar),
                            static_cast<ui::Control*>(&ScoreBarData) })
        c->setContainer(&picScoreBack);
    lblScore.move(45, 30, 1500, 255);
    lblScore.setBackStyle(0);
    lblScore.setFont(kLabelFont);
    ScoreBar.move(1575, 45, ScoreKeeper::kFullBarWidth + 30, 210);
    ScoreBar.setBackStyle(0);
    ScoreBar.setBorderStyle(1);
    ScoreBarData.move(1590, 60, 0, 180);
    ScoreBarData.setCaption("");

    picTimeBack.move(0, kTitleTop + 45, 2220, 300);
    picTimeBack.setBorderStyle(0);
    lblElapsed.setContainer(&picTimeBack);
    lblElapsedData.setContainer(&picTimeBack);
    lblElapsed.move(45, 30, 1245, 255);
    lblElapsed.setCaption("Elapsed Time:");
    lblElapsed.setBackStyle(0);
    lblElapsed.setFont(kLabelFont);
    lblElapsedData.move(1320, 30, 855, 255);
    lblElapsedData.setCaption(ElapsedClock::kInitialText);
    lblElapsedData.setBackStyle(0);
    lblElapsedData.setFont(kLabelFont);

    picMainBack.move(kTitleTop, kPanelTop, kDesignWidth - 270, kDesignHeight - 690);
    picMainBack.setBorderStyle(0);
    for (ui::Control* c : { static_cast<ui::Control*>(&picQScroll), static_cast<ui::Control*>(&lblQuestionPrompt),
                            static_cast<ui::Control*>(&lblObjective), static_cast<ui::Control*>(&lblQCounter),
                            static_cast<ui::Control*>(&chkMarkQuestion), static_cast<ui::Control*>(&scrTextSize),
                            static_cast<ui::Control*>(&lblTextSize), static_cast<ui::Control*>(&cmdReview),
                            static_cast<ui::Control*>(&cmdHelp), static_cast<ui::Control*>(&cmdPrint),
                            static_cast<ui::Control*>(&cmdExplanation), static_cast<ui::Control*>(&cmdShowAnswers),
                            static_cast<ui::Control*>(&cmdBack), static_cast<ui::Control*>(&cmdNext),
                            static_cast<ui::Control*>(&cmdExit) })
        c->setContainer(&picMainBack);

    // The row above the question frame.
    lblQCounter.move(120, 90, 1300, 255);
    lblQCounter.setFont(kLabelFont);
    lblQCounter.setBackStyle(0);
    lblObjective.move(1440, 90, 2000, 255);
    lblObjective.setFont(kLabelFont);
    lblObjective.setBackStyle(0);
    lblObjective.setVisible(false);  // shown when the script asks for it
    chkMarkQuestion.move(3500, 60, 1450, 300);
    chkMarkQuestion.setCaption("Mark Question");
    chkMarkQuestion.onClick = [this] {
        if (!m_settingChoices)
            saveJournal();
    };
    chkMarkQuestion.setFont(kLabelFont);
    cmdReview.move(4980, 45, 900, 330);
    cmdReview.setCaption("Review");
    scrTextSize.move(0, 45, 255, 330);
    scrTextSize.setMin(kTextSizeTop);
    scrTextSize.setMax(kTextSizeBottom);
    (void)scrTextSize.setValue(kDefaultTextSize);
    scrTextSize.setSmallChange(1);
    scrTextSize.setLargeChange(2);
    scrTextSize.setToolTipText("Text Size");
    lblTextSize.move(0, 90, 780, 255);
    lblTextSize.setCaption("Text Size");
    lblTextSize.setFont(kLabelFont);
    lblTextSize.setBackStyle(0);
    cmdHelp.move(0, 45, 900, 330);
    cmdHelp.setCaption("Help");
    cmdPrint.move(0, 45, 900, 330);
    cmdPrint.setCaption("Print");

    // The script buttons sit in the main panel in a row under the question
    // frame, hidden; a script shows, captions and moves them by name.
    for (std::size_t i = 0; i < scriptButtons.size(); ++i) {
        ui::CommandButton& button = *scriptButtons[i];
        const int number = static_cast<int>(i) + 1;
        button.setContainer(&picMainBack);
        button.move(120 + static_cast<int>(i) * 1020, kDesignHeight - 690 - 800, 960, kButtonHeight);
        button.setCaption("Button" + std::to_string(number));
        button.setFont(kButtonFont);
        button.setVisible(false);
        button.onClick = [this, number] {
            m_session->events().RunEventBlocks("onbutton" + std::to_string(number) + "click");
        };
    }

    // The question frame, its canvas and scroll bar.
    picQScroll.move(120, kFrameTop, 0, 0);
    picQScroll.setBorderStyle(1);
    picQuestionArea.setContainer(&picQScroll);
    picQuestionArea.move(0, -15, 0, kCanvasHeight);
    picQuestionArea.setBorderStyle(0);
    Scroll1.setContainer(&picQScroll);
    Scroll1.move(0, 0, 255, 0);
    Scroll1.setVisible(false);
    Scroll1.onChange = [this] { scrolled(); };

    for (int i = 1; i <= 8; ++i) {
        ui::CheckBox& box = add<ui::CheckBox>("chkAnswer", i);
        box.setContainer(&picQuestionArea);
        box.move(100, 0, 255, QuestionCanvas::kCheckBoxHeight);
        box.setVisible(false);
        box.setToolTipText(std::string("(") + static_cast<char>('A' + i - 1) + ")");
        box.setBackStyle(0);
        box.onClick = [this, i] { choiceClicked(i); };
        chkAnswer[i - 1] = &box;
    }
    // A click on a choice's text ticks its box, as a click on the box does.
    picQuestionArea.onMouseUp = [this](const ui::MouseEvent& e) {
        if (e.button != ui::MouseButton::Left)
            return;
        if (const int choice = m_placement.choiceAt(e.x, e.y); choice > 0 && chkAnswer[choice - 1]->visible())
            chkAnswer[choice - 1]->userClick();
    };
    txtAnswer.setContainer(&picQuestionArea);
    txtAnswer.move(100, 0, 4800, 345);
    txtAnswer.setVisible(false);
    cmdShowExhibit.setContainer(&picQuestionArea);
    cmdShowExhibit.move(100, 0, 1500, 375);
    cmdShowExhibit.setCaption("Show Exhibit");
    cmdShowExhibit.setVisible(false);
    cmdShowExhibit.onClick = [this] { pressExhibit(); };

    picOptions.setContainer(&picQuestionArea);
    picOptions.move(100, 1830, 6000, 9 * 330);
    picOptions.setVisible(false);
    for (int i = 0; i < 9; ++i) {
        ui::OptionButton& button = add<ui::OptionButton>("opt", i);
        button.setContainer(&picOptions);
        button.move(30, i * 330, 5940, 315);
        button.onClick = [this] { optionClicked(); };
        opt[i] = &button;
    }
    cmbList.setContainer(&picQuestionArea);
    cmbList.move(100, 0, 3000, 1200);
    cmbList.setVisible(false);
    cmbList.onClick = [this] { scriptListClicked(); };
    for (int i = 0; i < 5; ++i) {
        ui::ComboBox& combo = add<ui::ComboBox>("dropdown", i);
        combo.setContainer(&picQuestionArea);
        combo.move(100, 0, 2400, 315);
        combo.setStyle(2);
        combo.setSorted(true);
        combo.setVisible(false);
        combo.onClick = [this] { composeFromDropDowns(); };
        combo.onChange = [this] { composeFromDropDowns(); };
        dropdown[i] = &combo;
        ui::TextBox& text = add<ui::TextBox>("textbox", i);
        text.setContainer(&picQuestionArea);
        text.move(100, 0, 2400, 315);
        text.setVisible(false);
        text.onKeyUp = [this](ui::KeyEvent&) { composeFromTextBoxes(); };
        textbox[i] = &text;
        ui::ListBox& list = add<ui::ListBox>("listbox", i);
        list.setContainer(&picQuestionArea);
        list.move(100, 0, 2400, 1200);
        list.setVisible(false);
        listbox[i] = &list;
    }
    txtMultiLine.setContainer(&picQuestionArea);
    txtMultiLine.setMultiLine(true);
    txtMultiLine.move(100, 0, 6000, 1500);
    txtMultiLine.setVisible(false);
    wb1.setContainer(&picQuestionArea);
    wb1.move(100, 0, 6000, 3000);
    wb1.setVisible(false);

    // The bottom row: prompt and navigation.
    lblQuestionPrompt.move(120, 0, 2500, 285);
    lblQuestionPrompt.setFont({ "Tahoma", 9, true });
    lblQuestionPrompt.setBackStyle(0);
    struct Caption {
        ui::CommandButton* button;
        const char* caption;
        int width;
    };
    for (const Caption& c : { Caption { &cmdExplanation, "Explanation", 1200 },
                              Caption { &cmdShowAnswers, "Show Answers", 1300 }, Caption { &cmdBack, "< Back", 1050 },
                              Caption { &cmdNext, Navigation::kNextCaption, 1050 }, Caption { &cmdExit, "End", 900 } }) {
        c.button->setCaption(c.caption);
        c.button->move(0, 0, c.width, kButtonHeight);
    }
    for (ui::CommandButton* b : { &cmdReview, &cmdHelp, &cmdPrint, &cmdExplanation, &cmdShowAnswers, &cmdBack,
                                  &cmdNext, &cmdExit, &cmdShowExhibit })
        b->setFont(kButtonFont);
    cmdNext.setDefault(true);
    cmdNext.onClick = [this] { pressNext(); };
    cmdBack.onClick = [this] { pressBack(); };
    cmdShowAnswers.onClick = [this] { pressShowAnswers(); };
    cmdReview.onClick = [this] { pressReview(); };
    cmdExit.onClick = [this] { pressEnd(); };
    cmdExplanation.onClick = [this] { pressExplanation(); };
    cmdHelp.onClick = [this] { pressHelp(); };
    cmdPrint.onClick = [this] { pressPrint(); };
    scrTextSize.onChange = [this] { redrawAfterTextSize(); };

    // Values for the script, never shown.
    for (ui::Control* hidden : { static_cast<ui::Control*>(&lblCC), static_cast<ui::Control*>(&Label1),
                                 static_cast<ui::Control*>(&Label2), static_cast<ui::Control*>(&txtQChecksum) })
        hidden->setVisible(false);
    // Visible but off the window, so that it can take the focus.
    txtFocus.move(-10000, 0, 100, 100);
    txtFocus.setTabStop(false);

    lblSizeHandle.move(kDesignWidth - 210, kDesignHeight - 195, 195, 195);
    lblSizeHandle.setCaption("o");
    lblSizeHandle.setFont({ "Marlett", 12 });
    lblSizeHandle.setForeColor(ui::Color::rgb(128, 128, 128));
    lblSizeHandle.setBackStyle(0);
    lblSizeHandle.setMousePointer(ui::MousePointer::SizeNWSE);
    lblSizeHandle.setVisible(false);
    dialogs::setUpEdgeStrips(lbl3D, kDesignWidth, kDesignHeight);
    lblSizeHandle.onMouseDown = [this](const ui::MouseEvent& e) { m_dragging = e.button == ui::MouseButton::Left; };
    lblSizeHandle.onMouseMove = [this](const ui::MouseEvent& e) {
        if (!m_dragging)
            return;
        const ui::Size size = MainWindowLayout::gripSize(lblSizeHandle.geometry(), e.x, e.y, { width(), height() });
        if (size.width != width() || size.height != height())
            move(left(), top(), size.width, size.height);
    };
    lblSizeHandle.onMouseUp = [this](const ui::MouseEvent&) {
        if (!m_dragging)
            return;
        m_dragging = false;
        redrawAfterTextSize();
    };

    (void)Timer1.setInterval(1000);
    Timer1.setEnabled(false);
    Timer1.onTimer = [this] { clockTick(); };

    layOutControls();
}

void frmMain::registerMethods()
{
    auto choiceOneLine = [this] {
        return firstLine(m_session->question.text(QuestionField::Choices, m_session->scrambler(), 1));
    };
    auto typed = [this] { return m_session->question.isTypedAnswer(m_session->scrambler()) ? txtAnswer.text() : std::string(); };

    methods().add("PopulateDropDown", 0, 0, [this, choiceOneLine](const ui::MethodArgs&) {
        dropdown[0]->clear();
        for (const std::string& item : splitTrimmed(choiceOneLine(), ','))
            (void)dropdown[0]->addItem(item);
        return std::string();
    });
    methods().add("CloneDropDowns", 0, 0, [this](const ui::MethodArgs&) {
        for (int i = 1; i < 5; ++i) {
            dropdown[i]->clear();
            (void)dropdown[i]->setText("");
            if (dropdown[i]->visible())
                for (const std::string& item : dropdown[0]->items())
                    (void)dropdown[i]->addItem(item);
        }
        return std::string();
    });
    methods().add("AlignDropDowns", 0, 0, [this](const ui::MethodArgs&) {
        for (int i = 1; i < 5; ++i)
            dropdown[i]->move(dropdown[0]->left(), dropdown[i - 1]->top() + dropdown[i - 1]->height() + 30);
        return std::string();
    });
    methods().add("ShowAnswersInDropDowns", 0, 0, [this, choiceOneLine](const ui::MethodArgs&) {
        const std::vector<std::string> parts = splitTrimmed(choiceOneLine(), ',');
        for (std::size_t i = 0; i < parts.size() && i < dropdown.size(); ++i)
            (void)dropdown[i]->setText(parts[i]);
        return std::string();
    });
    methods().add("ShowPrevAnswersInDropDowns", 0, 0, [this, typed](const ui::MethodArgs&) {
        const std::string answer = typed();
        if (!answer.empty()) {
            const std::vector<std::string> parts = splitTrimmed(answer, ',');
            for (std::size_t i = 0; i < parts.size() && i < dropdown.size(); ++i)
                (void)dropdown[i]->setText(parts[i]);
        }
        return std::string();
    });
    methods().add("doParsePrevAnswer", 0, 0, [this, typed](const ui::MethodArgs&) {
        const std::string answer = typed();
        if (!answer.empty()) {
            const std::vector<std::string> parts = splitTrimmed(firstLine(answer), ',');
            for (std::size_t i = 0; i < parts.size() && i < textbox.size(); ++i)
                if (textbox[i]->visible())
                    textbox[i]->setText(parts[i]);
        }
        return std::string();
    });
    methods().add("doSelectPrevAnswer", 0, 0, [this, typed](const ui::MethodArgs&) {
        const std::string answer = base::lowerCase(base::trimSpaces(typed()));
        for (ui::OptionButton* button : opt)
            if (button->visible() && base::lowerCase(base::trimSpaces(button->caption())) == answer)
                button->setValue(true);
        return std::string();
    });
    methods().add("doSetupMatch", 0, 0, [this](const ui::MethodArgs&) {
        for (int i = 0; i < 5; ++i)
            dropdown[i]->move(dropdown[i]->left(), opt[i]->top() + 45 + picOptions.top());
        picOptions.move(dropdown[0]->left() + dropdown[0]->width() + 300, picOptions.top());
        return std::string();
    });
}

// --- Geometry ----------------------------------------------------------------------

MainWindowGeometry frmMain::geometry() const
{
    MainWindowGeometry g;
    g.titleBar = lblTitleBar.geometry();
    g.scorePanel = picScoreBack.geometry();
    g.clockPanel = picTimeBack.geometry();
    g.mainPanel = picMainBack.geometry();
    g.sizeGrip = lblSizeHandle.geometry();
    g.frame = picQScroll.geometry();
    g.print = cmdPrint.geometry();
    g.help = cmdHelp.geometry();
    g.textSizeLabel = lblTextSize.geometry();
    g.textSize = scrTextSize.geometry();
    g.prompt = lblQuestionPrompt.geometry();
    g.explanation = cmdExplanation.geometry();
    g.end = cmdExit.geometry();
    g.back = cmdBack.geometry();
    g.next = cmdNext.geometry();
    g.showAnswers = cmdShowAnswers.geometry();
    g.canvas = picQuestionArea.geometry();
    g.scrollBar = Scroll1.geometry();
    return g;
}

void frmMain::applyGeometry(const MainWindowGeometry& g)
{
    auto put = [](ui::Control& c, const ui::Rect& r) { c.move(r.left, r.top, r.width, r.height); };
    put(lblTitleBar, g.titleBar);
    put(picScoreBack, g.scorePanel);
    put(picTimeBack, g.clockPanel);
    put(picMainBack, g.mainPanel);
    put(lblSizeHandle, g.sizeGrip);
    put(picQScroll, g.frame);
    put(cmdPrint, g.print);
    put(cmdHelp, g.help);
    put(lblTextSize, g.textSizeLabel);
    put(scrTextSize, g.textSize);
    put(lblQuestionPrompt, g.prompt);
    put(cmdExplanation, g.explanation);
    put(cmdExit, g.end);
    put(cmdBack, g.back);
    put(cmdNext, g.next);
    put(cmdShowAnswers, g.showAnswers);
    put(picQuestionArea, g.canvas);
    put(Scroll1, g.scrollBar);
}

void frmMain::layOutControls()
{
    MainWindowGeometry g = geometry();
    MainWindowLayout::anchor(g, width(), height(), cmdPrint.visible());
    // A clock panel alone takes the score panel's place.
    if (!picScoreBack.visible())
        g.clockPanel.left = g.scorePanel.right() - g.clockPanel.width - 100;
    applyGeometry(g);
    picQuestionArea.setHeight(std::max(picQuestionArea.height(), picQScroll.height()));
    dialogs::fitEdgeStrips(lbl3D, scaleWidth(), scaleHeight());
}

void frmMain::showEdgeStrips()
{
    for (ui::Label* strip : lbl3D)
        strip->setVisible(true);
}

void frmMain::resizeWindow()
{
    const bool off = m_session->events().runWindowHandler(*this, "bg", dialogs::WindowHandler::Resize);
    if (!off)
        layOutControls();
}

void frmMain::activateWindow()
{
    if (!m_loadedOnce || m_session->questionNumber == 0)
        return;
    if (!m_firstViewRaised) {
        // The window is on the screen with question 1: its "onview", then the window's load handler.
        m_firstViewRaised = true;
        raiseOnView("");
        if (!m_session->ending())
            m_session->events().raiseWindowEvent("test", dialogs::WindowHandler::Load);
        return;
    }
    if ((cmdShowExhibit.visible() && cmdShowExhibit.left() < 0) || (picOptions.visible() && picOptions.left() < 0)) {
        ShowQuestion(m_session->questionNumber);
        raiseOnView("frmmain.activate");
    }
}

// --- Loading -----------------------------------------------------------------------

void frmMain::loadWindow()
{
    Session& s = *m_session;
    // One fresh answer state per question, with its point value.
    std::vector<std::string> weights;
    if (s.hasFolder()) {
        const base::Result<int> count = s.folder().countQuestions();
        s.questionTotal = count.ok() ? count.value() : 0;
        // The set this start prepared brings its point values as it wrote
        // them. Otherwise one pass over the file for every point value; when
        // that pass fails, each question is read on its own (with the retry
        // prompt), as Next does.
        base::Status pass;
        if (s.questionTotal > 0 && s.preparedWeights.size() == static_cast<std::size_t>(s.questionTotal)) {
            weights = std::move(s.preparedWeights);
        } else {
            weights.reserve(static_cast<std::size_t>(s.questionTotal));
            pass = s.folder().workingFile().forEachRecord(s.questionTotal, [&](int, const data::QuestionRecord& record) {
                weights.push_back(record.text(QuestionField::Weight, s.scrambler()));
                return base::Status {};
            });
        }
        s.preparedWeights = {};
        if (!pass) {
            weights.clear();
            for (int n = 1; n <= s.questionTotal; ++n) {
                base::Result<data::QuestionRecord> record = s.folder().readQuestion(n);
                weights.push_back(record.ok() ? record.value().text(QuestionField::Weight, s.scrambler()) : std::string());
            }
        }
    }
    setUpFromHeader();
    centreOnScreen();

    s.gDispSource = "MAIN";
    s.events().applyInterfaceProperties(*this, { "test." });
    s.gDispSource.clear();

    s.scoring.start(s.headerText(HeaderField::TotalPoints), weights);
    s.elapsed.start(s.questionTotal, s.headerText(HeaderField::TimeLimit));
    // A session taken up again: its answers, marks and clock, and the question it was on.
    const int first = SessionResume::restoreAnswers(s);
    showScore();
    Timer1.setEnabled(true);

    cmdBack.setEnabled(false);
    if (s.questionTotal > 0 && readQuestion(first)) {
        s.questionNumber = first;
        ShowQuestion(first);
        RestoreAnswerState();
        cmdNext.setCaption(s.questionTotal == first ? Navigation::kFinishCaption : Navigation::kNextCaption);
    }
    // Showing a question enables Back; on question 1 it has nowhere to go.
    cmdBack.setEnabled(cmdBack.visible() && s.questionNumber > 1);
    m_loadedOnce = true;
    // The window shows itself before the first question's "onview" and the load handler run.
    onLoad = nullptr;
}

void frmMain::setUpFromHeader()
{
    Session& s = *m_session;
    const data::TestHeader& h = s.header;
    const std::string testName = s.headerText(HeaderField::TestName);
    setCaption(testName);
    lblTestName.setCaption(testName);

    const ui::Color titleText = colourOf(h.colour(HeaderField::TitleTextColor));
    const ui::Color titleBar = colourOf(h.colour(HeaderField::TitleBarColor));
    const ui::Color area = colourOf(h.colour(HeaderField::QuestionAreaColor));
    const ui::Color text = colourOf(h.colour(HeaderField::TextColor));
    lblTestName.setForeColor(titleText);
    lblTitleBar.setBackColor(titleBar);
    setBackColor(ui::colors::White);
    picScoreBack.setBackColor(titleBar);
    picTimeBack.setBackColor(titleBar);
    for (ui::Label* caption : { &lblElapsed, &lblElapsedData, &lblScore })
        caption->setForeColor(titleText);
    ScoreBar.setBorderColor(titleText);
    ScoreBarData.setBackColor(titleText);
    for (ui::Control* c : { static_cast<ui::Control*>(&picMainBack), static_cast<ui::Control*>(&chkMarkQuestion),
                            static_cast<ui::Control*>(&picQuestionArea), static_cast<ui::Control*>(&picQScroll) })
        c->setBackColor(area);
    for (ui::Control* c : { static_cast<ui::Control*>(&lblQuestionPrompt), static_cast<ui::Control*>(&lblTextSize),
                            static_cast<ui::Control*>(&chkMarkQuestion), static_cast<ui::Control*>(&lblObjective),
                            static_cast<ui::Control*>(&lblQCounter), static_cast<ui::Control*>(&picQuestionArea) })
        c->setForeColor(text);

    m_textSize = kDefaultTextSize;
    (void)scrTextSize.setValue(kDefaultTextSize);
    ui::Font answerFont = txtAnswer.font();
    answerFont.name = s.headerText(HeaderField::FontName);
    if (answerFont.name.empty())
        answerFont.name = "Arial";
    txtAnswer.setFont(answerFont);

    auto shownUnlessOff = [&](HeaderField field) { return s.headerText(field) != "0"; };
    cmdBack.setVisible(shownUnlessOff(HeaderField::AllowBack));
    cmdShowAnswers.setVisible(shownUnlessOff(HeaderField::AllowShowAnswers));
    const bool marking = shownUnlessOff(HeaderField::AllowMarking);
    chkMarkQuestion.setVisible(marking);
    cmdReview.setVisible(marking);
    cmdExit.setVisible(shownUnlessOff(HeaderField::AllowEnd));
    picTimeBack.setVisible(shownUnlessOff(HeaderField::TimeLimit));
    picScoreBack.setVisible(shownUnlessOff(HeaderField::ShowScore));
    cmdHelp.setVisible(!s.headerText(HeaderField::HelpText).empty());
    cmdPrint.setVisible(s.headerFlag(HeaderField::AllowPrint));
    if (!cmdPrint.visible())
        cmdHelp.setLeft(8160);
    layOutControls();
}

// --- Showing a question --------------------------------------------------------------

bool frmMain::readQuestion(int n)
{
    Session& s = *m_session;
    if (!s.hasFolder())
        return false;
    base::Result<data::QuestionRecord> record = s.folder().readQuestion(n);
    if (!record.ok()) {
        if (record.error().code == data::kWorkingFileGone && !s.ending()) {
            // Without its question file the test cannot go on: it ends with what was answered.
            s.ShowMessageBox("The questions of this test can no longer be read, so the test ends now with the answers "
                             "given so far.",
                             data::kRetryTitle);
            if (!s.ending())
                endTheTest(static_cast<int>(EndReason::QuestionsLost));
        }
        return false;
    }
    s.question = std::move(record.value());
    return true;
}

void frmMain::resetAnswerControls()
{
    cmbList.clear();
    cmbList.setVisible(false);
    cmbList.onClick = [this] { scriptListClicked(); };
    for (int i = 0; i < 5; ++i) {
        dropdown[i]->clear();
        dropdown[i]->setVisible(false);
        textbox[i]->setText("");
        textbox[i]->setVisible(false);
        listbox[i]->clear();
        listbox[i]->setVisible(false);
    }
    wb1.setVisible(false);
    txtMultiLine.setText("");
    txtMultiLine.setVisible(false);
    if (cmdNext.visible())
        cmdNext.setEnabled(true);
    if (cmdBack.visible())
        cmdBack.setEnabled(true);
    picOptions.setVisible(false);
    for (ui::OptionButton* button : opt) {
        button->setValue(false);
        button->setCaption("");
    }
}

CanvasStyle frmMain::style(bool answers) const
{
    const Session& s = *m_session;
    const script::QuestionLayoutSettings& l = s.questionLayout;
    const std::string& fontName = answers ? l.answerFontName : l.questionFontName;
    const std::optional<int>& fontSize = answers ? l.answerFontSize : l.questionFontSize;
    const std::optional<bool>& bold = answers ? l.answerBold : l.questionBold;
    const std::string& color = answers ? l.answerColor : l.questionColor;
    const std::optional<int>& leftMargin = answers ? l.answerMarginLeft : l.marginLeft;
    const std::optional<int>& rightMargin = answers ? l.answerMarginRight : l.marginRight;

    CanvasStyle style;
    style.font.name = base::trimSpaces(fontName).empty() ? s.headerText(HeaderField::FontName) : fontName;
    if (style.font.name.empty())
        style.font.name = "Arial";
    // A size of nothing or less would draw nothing: the text size stays.
    style.font.size = fontSize && *fontSize > 0 ? *fontSize : m_textSize;
    style.font.bold = bold.value_or(base::valueOf(s.headerText(HeaderField::FontBold)) != 0);
    style.color = QuestionCanvas::colorOf(color).value_or(colourOf(s.header.colour(HeaderField::TextColor)));
    style.leftMargin = leftMargin.value_or(100);
    style.rightMargin = rightMargin.value_or(400);
    return style;
}

std::string frmMain::numberPrefix(int n) const
{
    const Session& s = *m_session;
    const std::string prefix = base::trimLeftSpaces(s.expandText(s.questionLayout.questionPrefix.value_or("")));
    if (base::equalsNoCase(prefix, "none"))
        return {};
    if (prefix.empty())
        return std::to_string(n) + ". ";
    return prefix;
}

CanvasRequest frmMain::canvasRequest(int n) const
{
    const Session& s = *m_session;
    const data::QuestionRecord& q = s.question;
    CanvasRequest request;
    request.width = picQuestionArea.width();
    request.topOffset = s.questionLayout.marginTop.value_or(0);
    const std::string prefix = numberPrefix(n);
    const std::string questionText =
        s.hasFolder() ? s.folder().resolveText(q.text(QuestionField::QuestionText, s.scrambler()),
                                               data::TextKind::QuestionText)
                      : q.text(QuestionField::QuestionText, s.scrambler());
    request.text = prefix + questionText;
    request.question = style(false);
    request.answer = style(true);
    request.exhibitButton = q.hasExhibit(s.scrambler()) || cmdShowExhibit.visible() || s.scriptTexts.exhibitButtonVisible;
    request.exhibitButtonHeight = cmdShowExhibit.height();
    if (!s.scriptTexts.inlineImages.empty() && s.hasFolder()) {
        for (const std::string& name : splitTrimmed(s.scriptTexts.inlineImages, ',')) {
            if (name.empty())
                continue;
            base::Result<ui::Picture> picture = picQuestionArea.loadPicture(s.folder().filePath(name));
            if (picture.ok())
                request.inlinePictures.push_back(picture.value());
        }
    }
    request.scriptListHeight = cmbList.listCount() > 0 ? cmbList.height() : 0;
    request.optionPanel = picOptions.visible();
    request.optionPanelHeight = picOptions.height();
    request.typedAnswer = q.isTypedAnswer(s.scrambler());
    for (int i = 1; i <= 8; ++i)
        request.choices[i - 1] = q.text(QuestionField::Choices, s.scrambler(), i);
    return request;
}

void frmMain::ShowQuestion(int n)
{
    if (n == 0)
        return;
    Session& s = *m_session;
    const data::QuestionRecord& q = s.question;
    const data::Scrambler& sc = s.scrambler();
    const bool exact = s.headerFlag(HeaderField::ExactChoiceCount);

    // A layout that leaves the option panel at the very top is done again (a few times at most).
    for (int pass = 0; pass < 3; ++pass) {
        resetAnswerControls();
        s.scriptTexts.inlineImages.clear();
        s.scriptTexts.exhibitButtonCaption = "Show Exhibit";
        s.scriptTexts.exhibitButtonVisible = false;
        s.events().RunQuestionEventBlocks("ondisplay");
        if (!s.relayout)
            s.events().RunEventBlocks("onshowquestion");
        setMousePointer(ui::MousePointer::Hourglass);
        txtAnswer.setVisible(false);

        Label1.setCaption(script::singleText(s.scoring.questionCount() >= n ? s.scoring.state(n).pointValue : 0));
        Label2.setCaption(q.text(QuestionField::Weight, sc));
        cmdShowExhibit.setVisible(q.hasExhibit(sc) || s.scriptTexts.exhibitButtonVisible);
        cmdExplanation.setVisible(s.headerFlag(HeaderField::AllowShowAnswers) &&
                                  !q.text(QuestionField::Explanation, sc).empty());
        picQuestionArea.setTop(-15);
        lblQuestionPrompt.setCaption(q.prompt(exact, sc));
        lblObjective.setCaption(q.text(QuestionField::Category, sc));

        const CanvasRequest request = canvasRequest(n);
        ui::Font answerFont = txtAnswer.font();
        answerFont.size = m_textSize;
        txtAnswer.setFont(answerFont);
        picQuestionArea.setFont(request.question.font);
        picQuestionArea.setForeColor(request.question.color);
        m_placement = QuestionCanvas::layOut(picQuestionArea.surface(), request);
        if (m_placement.equation)
            s.questionLayout.answerFontSize.reset();

        if (m_placement.exhibitTop >= 0) {
            cmdShowExhibit.move(request.question.leftMargin, m_placement.exhibitTop);
            cmdShowExhibit.setCaption(s.scriptTexts.exhibitButtonCaption);
            cmdShowExhibit.setVisible(true);
        }
        if (m_placement.scriptListTop >= 0) {
            cmbList.move(request.answer.leftMargin, m_placement.scriptListTop);
            cmbList.setVisible(true);
        }
        if (m_placement.optionPanelTop >= 0)
            picOptions.move(request.answer.leftMargin, m_placement.optionPanelTop);
        if (picOptions.top() > 100)
            break;
    }
    const CanvasStyle answer = style(true);
    for (int i = 0; i < 8; ++i) {
        const int top = m_placement.checkBoxTop[i];
        chkAnswer[i]->setVisible(top >= 0);
        if (top >= 0)
            chkAnswer[i]->move(answer.leftMargin, top);
    }
    if (m_placement.typedAnswerTop >= 0) {
        const CanvasStyle question = style(false);
        const int room = picQuestionArea.width() - question.leftMargin - question.rightMargin;
        const int boxHeight = desktop().textMetrics().lineHeight(txtAnswer.font()) + 90;
        txtAnswer.move(question.leftMargin, m_placement.typedAnswerTop, std::clamp(room, 1500, 7200), boxHeight);
    }

    m_scroll = ScrollPlan::forContent(m_placement.end, picQScroll.height());
    applyScrollPlan();

    lblQCounter.setCaption(std::to_string(n) + " of " + std::to_string(s.questionTotal));
    m_requiredCount = q.requiredSelectionCount(exact, sc);
    setMousePointer(ui::MousePointer::Default);
    cmdReview.setEnabled(!m_reviewRunning);
    lblCC.setCaption(std::to_string(n));
    const std::string questionText = s.hasFolder() ? s.folder().resolveText(q.text(QuestionField::QuestionText, sc),
                                                                            data::TextKind::QuestionText)
                                                   : q.text(QuestionField::QuestionText, sc);
    txtQChecksum.setText(questionText);
    m_typedAnswerShown = false;
}

void frmMain::applyScrollPlan()
{
    picQuestionArea.setHeight(m_scroll.canvasHeight);
    Scroll1.setVisible(false);
    Scroll1.setMin(0);
    Scroll1.setMax(std::max(0, m_scroll.maximum));
    (void)Scroll1.setValue(0);
    Scroll1.setLargeChange(m_scroll.largeChange);
    Scroll1.setSmallChange(std::max(1, static_cast<int>(std::lround(300 / m_scroll.unit))));
    Scroll1.setTag(base::numberToText(m_scroll.unit));
    Scroll1.setVisible(m_scroll.visible);
    Scroll1.zOrder(0);
}

void frmMain::scrolled()
{
    picQuestionArea.setTop(m_scroll.canvasTop(Scroll1.value()));
    (void)txtFocus.setFocus();
}

void frmMain::RestoreAnswerState()
{
    Session& s = *m_session;
    const int n = s.questionNumber;
    if (n < 1 || n > s.scoring.questionCount())
        return;
    const AnswerInput input = AnswerSubmission::restore(s.scoring.state(n));
    m_settingChoices = true;
    (void)chkMarkQuestion.setValue(input.marked ? 1 : 0);
    for (int i = 0; i < 8; ++i)
        (void)chkAnswer[i]->setValue(input.checked[i] ? 1 : 0);
    txtAnswer.setText(input.typedAnswer);
    m_settingChoices = false;
}

void frmMain::choiceClicked(int choice)
{
    if (m_settingChoices || m_requiredCount != 1 || chkAnswer[choice - 1]->value() != 1)
        return;
    m_settingChoices = true;
    for (int i = 1; i <= 8; ++i)
        if (i != choice)
            (void)chkAnswer[i - 1]->setValue(0);
    m_settingChoices = false;
}

void frmMain::composeFromDropDowns()
{
    std::string joined;
    for (ui::ComboBox* combo : dropdown)
        if (combo->visible())
            joined += base::trimSpaces(combo->text()) + ",";
    if (!joined.empty() && joined.back() == ',')
        joined.pop_back();
    txtAnswer.setText(base::trimSpaces(joined));
}

void frmMain::composeFromTextBoxes()
{
    std::string joined;
    for (ui::TextBox* box : textbox)
        if (box->visible())
            joined += base::trimSpaces(box->text()) + ",";
    if (!joined.empty() && joined.back() == ',')
        joined.pop_back();
    txtAnswer.setText(base::trimSpaces(joined));
}

void frmMain::raiseOnView(const std::string& source)
{
    Session& s = *m_session;
    const bool typed = s.question.isTypedAnswer(s.scrambler());
    if (s.relayout || !m_loadedOnce || s.gDispSource == "MAIN")
        return;
    s.gDispSource = source;
    const script::EventOutcome outcome = raiseNavigating("onview");
    if (s.ending())
        return;
    s.gDispSource.clear();
    if (outcome.navigationRequest != 0)
        return;
    if (outcome.scrollBarOn)
        turnScrollBarOn();
    if (typed && !outcome.answerBoxOff) {
        txtAnswer.setVisible(true);
        m_typedAnswerShown = true;
        if (isShown())
            (void)txtAnswer.setFocus();
    } else if (!typed && isShown() && chkAnswer[0]->isEffectivelyVisible()) {
        // A new question starts the keyboard at its first choice.
        (void)chkAnswer[0]->setFocus();
    }
}

script::EventOutcome frmMain::raiseNavigating(std::string_view handler)
{
    const script::EventOutcome outcome = m_session->events().RunQuestionEventBlocks(handler);
    if (outcome.navigationRequest == 1 || outcome.navigationRequest == 2) {
        m_handled = true;
        if (outcome.navigationRequest == 1)
            pressNext();
        else
            pressBack();
    }
    return outcome;
}

void frmMain::setQuestionTextSize(int size)
{
    const int textSize = std::max(size, kTextSizeBottom);
    m_textSize = textSize;
    scrTextSize.setMin(std::max(kTextSizeTop, textSize + 2));
    (void)scrTextSize.setValue(textSize);
}

void frmMain::redrawAfterTextSize()
{
    Session& s = *m_session;
    m_textSize = scrTextSize.value();
    if (s.questionNumber == 0 || !m_loadedOnce)
        return;
    (void)txtFocus.setFocus();
    const bool typedShown = txtAnswer.visible();
    s.relayout = true;
    ShowQuestion(s.questionNumber);
    s.relayout = false;
    txtAnswer.setVisible(typedShown);
    bool scriptControls = cmbList.visible() || picOptions.visible() || wb1.visible() || txtMultiLine.visible();
    for (int i = 0; i < 5; ++i)
        scriptControls = scriptControls || dropdown[i]->visible() || textbox[i]->visible() || listbox[i]->visible();
    if (scriptControls)
        raiseOnView(s.gDispSource);
    s.events().RunEventBlocks("ontextsizechange");
}

// --- Answering -----------------------------------------------------------------------

AnswerInput frmMain::currentInput() const
{
    AnswerInput input;
    input.marked = chkMarkQuestion.visible() && chkMarkQuestion.value() == 1;
    for (int i = 0; i < 8; ++i)
        input.checked[i] = chkAnswer[i]->visible() && chkAnswer[i]->value() == 1;
    input.typedAnswer = txtAnswer.text();
    return input;
}

AnswerRules frmMain::currentRules() const
{
    const Session& s = *m_session;
    AnswerRules rules;
    rules.requiredCount = m_requiredCount;
    rules.allowMarking = s.headerFlag(HeaderField::AllowMarking);
    rules.feedback.feedbackCorrect = s.headerFlag(HeaderField::FeedbackCorrect);
    rules.feedback.soundCorrect = s.headerFlag(HeaderField::SoundCorrect);
    rules.feedback.feedbackIncorrect = s.headerFlag(HeaderField::FeedbackIncorrect);
    rules.feedback.soundIncorrect = s.headerFlag(HeaderField::SoundIncorrect);
    return rules;
}

ScoredQuestion frmMain::scoredQuestion() const
{
    return ScoredQuestion::fromRecord(m_session->question, m_session->scrambler());
}

void frmMain::showScore()
{
    const ScoreKeeper& score = m_session->scoring.score();
    lblScore.setCaption(score.caption());
    ScoreBarData.setWidth(score.barWidth());
    ScoreBarData.setVisible(score.barWidth() > 0);
}

void frmMain::playTestSound(const std::string& file)
{
    if (m_session->hasFolder())
        m_session->platform().playSound(m_session->folder().filePath(file));
}

void frmMain::showAnswerMessage(bool correct, const std::string& text)
{
    Session& s = *m_session;
    dialogs::FeedbackContent content;
    content.text = text;
    content.outcome = correct ? 1 : 0;
    content.title = correct ? s.scriptTexts.correctCaption : s.scriptTexts.incorrectCaption;
    content.scoreCaption = lblScore.caption();
    content.scoreBarWidth = s.scoring.score().barWidth();
    content.showScorePanel = s.headerFlag(correct ? HeaderField::PictureCorrect : HeaderField::PictureIncorrect);
    content.runOutcomeHandler = [this, correct] {
        return m_session->events().RunQuestionEventBlocks(correct ? "oncorrect" : "onincorrect").defaultResponseOff;
    };
    m_session->info().ShowFeedback(content);
}

void frmMain::giveFeedback(const CheckedAnswer& checked, const ScoredQuestion& question)
{
    Session& s = *m_session;
    const FeedbackPlan& plan = checked.feedback;
    if (!plan.given)
        return;
    if (!plan.sound.empty())
        playTestSound(plan.sound);
    if (plan.showMessage) {
        const std::string explanation =
            s.hasFolder() ? s.folder().resolveText(s.question.text(QuestionField::Explanation, s.scrambler()),
                                                   data::TextKind::Explanation)
                          : std::string();
        showAnswerMessage(plan.correct, Feedback::messageText(plan.correct, question, explanation));
    } else if (!plan.handler.empty()) {
        s.events().RunQuestionEventBlocks(plan.handler);
    }
    if (s.ending())
        return;
    if (plan.interfaceSound)
        dialogs::Sounds(s.platform(), s.dialogSettings.testFolder).next();
}

void frmMain::pressNext()
{
    Session& s = *m_session;
    const int n = s.questionNumber;
    if (n == 0 || s.ending())
        return;
    // Network mode: the move is reported first (the administrator may have ended the test).
    if (s.isNetwork() && !reportNetworkProgress(s))
        return;
    const ScoredQuestion question = scoredQuestion();
    auto outcome = s.scoring.next(n, question, currentInput(), currentRules(), timeOfDay(s.clock()));
    if (const Notice* notice = std::get_if<Notice>(&outcome)) {
        s.ShowMessageBox(notice->text, notice->title);
        return;
    }
    const CheckedAnswer& checked = std::get<CheckedAnswer>(outcome);
    showScore();
    if (s.isEnterprise() && s.hasFolder())
        (void)s.folder().writeOutcome(n, s.question, checked.answeredCorrectly);
    s.events().RunScoreBlocks(s.scoring.score().sessionScore());
    wb1.setVisible(false);
    giveFeedback(checked, question);
    if (s.ending())
        return;

    if (n == s.questionTotal || n == s.reviewReturnPoint) {
        if (n == s.reviewReturnPoint)
            s.questionNumber = s.questionTotal;
        endTheTest(static_cast<int>(EndReason::Finished));
        return;
    }
    int target = n + 1;
    if (s.reviewTarget != 0) {
        target = s.reviewTarget;
        s.reviewTarget = 0;
        m_reviewRunning = false;
    }
    s.events().RunEventBlocks("onselectquestion");
    goTo(target, "cmdNext");
}

void frmMain::goTo(int n, const std::string& source)
{
    Session& s = *m_session;
    if (!readQuestion(n))
        return;
    s.questionNumber = n;
    ShowQuestion(n);
    RestoreAnswerState();
    cmdNext.setCaption(n == s.questionTotal ? Navigation::kFinishCaption : Navigation::kNextCaption);
    if (cmdBack.visible())
        cmdBack.setEnabled(n > 1);
    if (source == "cmdBack" && !(s.question.isTypedAnswer(s.scrambler())))
        cmdNext.setDefault(true);
    m_handled = false;
    // Journalled before the question's handlers run: a continued session runs them again.
    saveJournal();
    raiseOnView(source);
}

void frmMain::saveJournal()
{
    SessionResume::save(*m_session, chkMarkQuestion.visible() && chkMarkQuestion.value() == 1);
}

void frmMain::pressBack()
{
    Session& s = *m_session;
    const int n = s.questionNumber;
    s.reviewTarget = 0;
    m_reviewRunning = false;
    if (n <= 1 || s.ending())
        return;
    // Network mode: the move is reported first (the administrator may have ended the test).
    if (s.isNetwork() && !reportNetworkProgress(s))
        return;
    s.scoring.back(n, scoredQuestion(), currentInput(), timeOfDay(s.clock()));
    s.events().RunEventBlocks("onselectquestion");
    goTo(n - 1, "cmdBack");
}

void frmMain::pressShowAnswers()
{
    Session& s = *m_session;
    if (s.events().RunQuestionEventBlocks("onshowanswers").defaultResponseOff)
        return;
    // The pressed button hands the focus back to the default one, so that
    // Enter goes on with Next as before.
    if (cmdShowAnswers.hasFocus() && cmdNext.isEffectivelyVisible() && cmdNext.isEffectivelyEnabled())
        (void)cmdNext.setFocus();
    const ScoredQuestion question = scoredQuestion();
    if (question.typedAnswer) {
        txtAnswer.setText(question.firstKeyLine());
        return;
    }
    m_settingChoices = true;
    for (int i = 0; i < 8; ++i)
        (void)chkAnswer[i]->setValue(question.choiceCorrect[i] ? 1 : 0);
    m_settingChoices = false;
}

void frmMain::showReviewChoice(int n, bool endReview)
{
    Session& s = *m_session;
    if (n <= 0 || !readQuestion(n))
        return;
    s.questionNumber = n;
    ShowQuestion(n);
    RestoreAnswerState();
    (void)chkMarkQuestion.setValue(0);
    if (endReview)
        cmdBack.setVisible(false);
    cmdNext.setCaption("Submit");
    m_handled = false;
    saveJournal();
    raiseOnView("");
}

void frmMain::pressReview()
{
    Session& s = *m_session;
    const int chosen = reviewDuringTest(s);
    if (s.ending() || chosen <= 0)
        return;
    m_reviewRunning = true;
    showReviewChoice(chosen, false);
}

void frmMain::endTheTest(int reason)
{
    Session& s = *m_session;
    Timer1.setEnabled(static_cast<EndReason>(reason) != EndReason::TimeExpired);
    const int chosen = endTest(s, static_cast<EndReason>(reason));
    if (s.ending())
        return;
    if (chosen > 0)
        showReviewChoice(chosen, true);
}

void frmMain::endFromScript()
{
    endTheTest(static_cast<int>(EndReason::Script));
}

void frmMain::jumpTo(int n)
{
    // A jump asked for while a jump is shown (the question's own "onview"
    // jumping on) is taken after it, at most once per question, so handlers
    // that jump to each other cannot recurse without end.
    if (m_jumping) {
        m_jumpPending = n;
        return;
    }
    m_jumping = true;
    for (int rounds = 0; n > 0 && rounds <= m_session->questionTotal && !m_session->ending(); ++rounds) {
        m_jumpPending = 0;
        goTo(n, "jumpto");
        n = m_jumpPending;
    }
    m_jumping = false;
}

void frmMain::pressEnd()
{
    Session& s = *m_session;
    if (!s.gConfirmExit && s.AskYesNo("Are you sure you want to end now?", "End") != "YES")
        return;
    if (s.ending())
        return;
    endTheTest(static_cast<int>(EndReason::EndButton));
}

void frmMain::pressExplanation()
{
    Session& s = *m_session;
    const std::string explanation =
        s.hasFolder() ? s.folder().resolveText(s.question.text(QuestionField::Explanation, s.scrambler()),
                                               data::TextKind::Explanation)
                      : std::string();
    if (s.events().RunEventBlocks("onshowexplanation").defaultResponseOff || s.ending())
        return;
    m_session->info().ShowExplanation(explanation, s.scriptTexts.explanationCaption, s.headerText(HeaderField::TestName));
}

void frmMain::pressHelp()
{
    Session& s = *m_session;
    const bool off = s.events().RunEventBlocks("onshowhelp").defaultResponseOff;
    if (off)
        s.scriptTexts.defaultHelp = false;
    if (!s.scriptTexts.defaultHelp || s.ending())
        return;
    m_session->info().ShowHelp(s.headerText(HeaderField::HelpText), s.scriptTexts.instructionsCaption);
}

void frmMain::pressExhibit()
{
    Session& s = *m_session;
    m_handled = false;
    raiseNavigating("onbuttonpress");
    if (m_handled || s.ending())
        return;
    s.events().RunEventBlocks("onshowexhibit");
    if (m_handled || s.ending())
        return;
    if (!s.question.hasExhibit(s.scrambler()) || !s.hasFolder())
        return;
    const std::string exhibit = s.question.text(QuestionField::Exhibit, s.scrambler());
    m_session->info().ShowExhibit(s.folder().filePath(exhibit), s.scriptTexts.exhibitCloseCaption);
}

void frmMain::pressPrint()
{
    // The script's handler may replace the printout.
    Session& s = *m_session;
    if (s.events().RunEventBlocks("onprintquestion").defaultResponseOff)
        return;
    results::Printing printing(s.platform(), s.headerText(HeaderField::TestName));
    results::PrintingReports::PrintCurrentQuestion(
        printing, results::Printing::questionOf(s.question, s.scrambler(), s.hasFolder() ? &s.folder() : nullptr),
        s.questionNumber, [&s](const std::string& message, const std::string& title) { s.messages().ShowMessageBox(message, 0, title); });
}

void frmMain::clockTick()
{
    Session& s = *m_session;
    if (s.ending())
        return;
    const ClockTick tick = tickClock(s);
    lblElapsedData.setCaption(tick.text);
    if (tick.timeExpired) {
        lblElapsed.setToolTipText("TEST OVER");
        Timer1.setEnabled(false);
        return;
    }
    if (isShown() && s.questionNumber == s.journalQuestion)
        SessionResume::saveClock(s);
}


// --- What the script's statements reach -----------------------------------------------

void frmMain::showScriptList(const std::vector<std::string>& values)
{
    if (values.empty())
        return;
    // The width comes in pixels; a value that is no width keeps the list's own.
    const int width = static_cast<int>(base::roundHalfEven(base::valueOf(base::trimSpaces(values.front())))) * 15;
    if (width > 0)
        cmbList.setWidth(width);
    for (std::size_t i = 1; i < values.size(); ++i)
        (void)cmbList.addItem(values[i]);
}

OptionArrangement frmMain::showScriptOptions(const std::vector<std::string>& values)
{
    Session& s = *m_session;
    const bool shuffled = base::equalsNoCase(base::trimSpaces(s.multiOptionShuffleMode), "on");
    const OptionArrangement placed = QuestionCanvas::arrangeOptions(values, shuffled, s.optionArrangement);
    const CanvasStyle answer = style(true);
    const ui::Color area = picQuestionArea.backColor();
    const int width = std::max(1500, picQuestionArea.width() - 1000);
    // Every button as tall as a line of the answers' font, so a large text size still fits.
    const int height = std::max(315, desktop().textMetrics().lineHeight(answer.font) + 60);
    const int pitch = height + 15;
    int rows = 0;
    picOptions.setBackColor(area);
    for (int i = 0; i < OptionArrangement::kButtons; ++i) {
        ui::OptionButton& button = *opt[i];
        const std::string& caption = placed.captions[i];
        button.setCaption(caption);
        button.setFont(answer.font);
        button.setForeColor(answer.color);
        button.setBackColor(area);
        button.move(30, i * pitch, width - 60, height);
        button.setVisible(!caption.empty());
        if (!caption.empty())
            rows = i + 1;
    }
    picOptions.move(answer.leftMargin, picQuestionArea.surface().currentY() + 90, width, std::max(1, rows) * pitch + 15);
    picOptions.setVisible(true);
    return placed;
}

void frmMain::chooseAnswer(const std::string& value)
{
    Session& s = *m_session;
    // Each change runs the box's own click handling (one choice only when one is required).
    auto tick = [this](int i, bool on) {
        ui::CheckBox& box = *chkAnswer[i];
        if (box.visible() && (box.value() == 1) != on)
            (void)box.setValue(on ? 1 : 0);
    };
    if (value == "all" || value == "none") {
        for (int i = 0; i < 8; ++i)
            tick(i, value == "all");
    } else if (value.size() == 1 && value[0] >= 'a' && value[0] <= 'h') {
        tick(value[0] - 'a', true);
    } else if (s.question.isTypedAnswer(s.scrambler())) {
        txtAnswer.setText(value);
    }
}

void frmMain::applyAnswerColor(const std::string& color)
{
    if (const std::optional<ui::Color> c = QuestionCanvas::colorOf(color))
        picQuestionArea.setForeColor(*c);
}

void frmMain::turnScrollBarOn()
{
    // The room of the laid-out question: the layout's end and every control the script placed lower.
    int content = m_scroll.visible ? std::max(m_placement.end, m_scroll.canvasHeight) : m_placement.end;
    for (const ui::Control* control : controls())
        if (control->container() == &picQuestionArea && control->visible())
            content = std::max(content, control->top() + control->height());
    m_scroll = ScrollPlan::forScript(content, picQScroll.height());
    applyScrollPlan();
}

void frmMain::optionClicked()
{
    if (m_inScriptClick || m_session->ending())
        return;
    m_inScriptClick = true;
    m_handled = false;
    raiseNavigating("onclickoption");
    m_inScriptClick = false;
}

void frmMain::scriptListClicked()
{
    if (m_inScriptClick || cmbList.listIndex() < 0 || m_session->ending())
        return;
    m_scriptListText = cmbList.text();
    m_inScriptClick = true;
    m_handled = false;
    raiseNavigating("onclicklist");
    m_inScriptClick = false;
}

}
