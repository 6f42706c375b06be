#include "launcher/frm2.h"

#include "base/Vb.h"

#include <algorithm>

namespace kv::launcher {

namespace {

constexpr ui::Color kWindowColour = ui::Color::rgb(248, 248, 248);
constexpr ui::Color kBarColour = ui::Color::rgb(51, 51, 51);
constexpr ui::Color kListColour = ui::Color::rgb(76, 76, 76);
constexpr ui::Color kHeadingColour = ui::Color::rgb(0, 51, 102);
constexpr ui::Color kLinkColour = ui::Color::rgb(0, 0, 255);
constexpr ui::Color kStripColour = ui::Color::rgb(224, 224, 224);
constexpr ui::Color kGreyText = ui::Color::rgb(96, 96, 96);

constexpr const char* kLegalNotice =
    "Warning: this program is protected by copyright law and international treaties. Unauthorized "
    "reproduction or distribution of this program, or any portion of it, may result in severe civil and "
    "criminal penalties, and will be prosecuted to the maximum extent possible under the law.";

// The close glyph of the panels: a multiplication sign in Windows-1252, shown
// the same by every backend (no symbol font needed).
constexpr const char* kCloseGlyph = "\xD7";

constexpr const char* kQuestionCounts[] = { "ALL", "5", "10", "15", "20", "25", "30", "40", "50", "100", "150", "200", "250" };

ui::Font makeFont(const char* name, double size, bool bold = false, bool underline = false)
{
    ui::Font f;
    f.name = name;
    f.size = size;
    f.bold = bold;
    f.underline = underline;
    return f;
}

ui::Font tahoma(double size = 8.25, bool bold = false) { return makeFont("Tahoma", size, bold); }

void heading(ui::Label& label, const char* caption)
{
    label.setCaption(caption);
    label.setFont(tahoma(9.75, true));
    label.setForeColor(kHeadingColour);
    label.setBackStyle(0);
}

void summary(ui::Label& label, const char* caption)
{
    label.setCaption(caption);
    label.setFont(tahoma());
    label.setWordWrap(true);
    label.setBackStyle(0);
}

void link(ui::Label& label, const std::string& caption)
{
    label.setCaption(caption);
    label.setFont(makeFont("Tahoma", 8.25, false, true));
    label.setForeColor(kLinkColour);
    label.setBackStyle(0);
    label.setMousePointer(ui::MousePointer::Hand);
}

// Typing and the arrow keys never change a drop-down's choice, which is made
// in its opened list. The keys that move the focus on (Tab, Shift+Tab), the
// window's keys (Escape, Alt with a letter) and the keys that open the list
// (F4, Alt+Down, Alt+Up) still work, so the choice can be made, and the list
// left, without the mouse.
bool passesThroughDropDown(const ui::KeyEvent& event)
{
    constexpr int kF4 = ui::keys::F1 + 3;
    if (event.keyCode == ui::keys::Tab && (event.shift & (ui::kCtrlMask | ui::kAltMask)) == 0)
        return true;
    if (event.keyCode == ui::keys::Escape || (event.keyCode == kF4 && event.shift == 0))
        return true;
    return (event.shift & ui::kAltMask) != 0;
}

void discardKeys(ui::Control& control)
{
    control.onKeyDown = [](ui::KeyEvent& event) {
        if (!passesThroughDropDown(event))
            event.keyCode = 0;
    };
    control.onKeyPress = [](int& keyAscii) { keyAscii = 0; };
}

}

frm2::frm2(ui::Desktop& desktop)
    : Form(desktop, "frm2", "2")
    , lblTopArea(add<ui::Label>("lblTopArea"))
    , imgLogo(add<ui::Image>("imgLogo"))
    , lblTitleShadow(add<ui::Label>("lblTitleShadow"))
    , lblTitle(add<ui::Label>("lblTitle"))
    , imgHoverIcons(add<ui::Image>("imgHoverIcons"))
    , imgOptions(add<ui::Image>("imgOptions"))
    , imgCategories(add<ui::Image>("imgCategories"))
    , imgScores(add<ui::Image>("imgScores"))
    , imgAbout(add<ui::Image>("imgAbout"))
    , lblBar(add<ui::Label>("lblBar"))
    , lblPracticeTests(add<ui::Label>("lblPracticeTests"))
    , shpTestList(add<ui::Shape>("shpTestList"))
    , lstTestList(add<ui::ComboBox>("lstTestList"))
    , lblAdditionalTools(add<ui::Label>("lblAdditionalTools"))
    , imgLearningMode(add<ui::Image>("imgLearningMode"))
    , lblLearningMode(add<ui::Label>("lblLearningMode"))
    , lblLearningSummary(add<ui::Label>("lblLearningSummary"))
    , lblConfigureOptions(add<ui::Label>("lblConfigureOptions"))
    , lblChooseCategories(add<ui::Label>("lblChooseCategories"))
    , cmdLaunchLearning(add<render::SkinButton>("cmdLaunchLearning"))
    , imgCertificationMode(add<ui::Image>("imgCertificationMode"))
    , lblCertificationMode(add<ui::Label>("lblCertificationMode"))
    , lblCertificationSummary(add<ui::Label>("lblCertificationSummary"))
    , lblSelectedTest(add<ui::Label>("lblSelectedTest"))
    , lblSummary(add<ui::Label>("lblSummary"))
    , cmdLaunchCertification(add<render::SkinButton>("cmdLaunchCertification"))
    , imgFlashCards(add<ui::Image>("imgFlashCards"))
    , lblFlashCards(add<ui::Label>("lblFlashCards"))
    , lblFlashSummary(add<ui::Label>("lblFlashSummary"))
    , cmdLaunchFlashcards(add<render::SkinButton>("cmdLaunchFlashcards"))
    , imgScoreHistory(add<ui::Image>("imgScoreHistory"))
    , lblScoreHistory(add<ui::Label>("lblScoreHistory"))
    , lblScoreSummary(add<ui::Label>("lblScoreSummary"))
    , cmdViewScore(add<render::SkinButton>("cmdViewScore"))
    , cmdDeleteScore(add<render::SkinButton>("cmdDeleteScore"))
    , lblBottomStrip(add<ui::Label>("lblBottomStrip"))
    , lblCopyRight(add<ui::Label>("lblCopyRight"))
    , lblInternetLink(add<ui::Label>("lblInternetLink"))
    , cmdFocus(add<ui::CommandButton>("cmdFocus"))
    , fraOptions(add<render::FramedPanel>("fraOptions"))
    , lblOptionsTitle(add<ui::Label>("lblOptionsTitle"))
    , cmdOptionsX(add<ui::CommandButton>("cmdOptionsX"))
    , chkShuffle(add<ui::CheckBox>("chkShuffle"))
    , chkEnableBack(add<ui::CheckBox>("chkEnableBack"))
    , chkCheat(add<ui::CheckBox>("chkCheat"))
    , chkShowScore(add<ui::CheckBox>("chkShowScore"))
    , optAlwaysShowAnswer(add<ui::OptionButton>("optAlwaysShowAnswer"))
    , optSometimesShowAnswer(add<ui::OptionButton>("optSometimesShowAnswer"))
    , optNeverShowAnswer(add<ui::OptionButton>("optNeverShowAnswer"))
    , chkMissedOnly(add<ui::CheckBox>("chkMissedOnly"))
    , lblMissedOnlyNote(add<ui::Label>("lblMissedOnlyNote"))
    , cmdOptionsApply(add<render::SkinButton>("cmdOptionsApply"))
    , cmdOptionsClose(add<render::SkinButton>("cmdOptionsClose"))
    , fraCategories(add<render::FramedPanel>("fraCategories"))
    , lblCategoriesTitle(add<ui::Label>("lblCategoriesTitle"))
    , cmdCategoriesX(add<ui::CommandButton>("cmdCategoriesX"))
    , lblCategoriesToUse(add<ui::Label>("lblCategoriesToUse"))
    , lstCategoriesToUse(add<ui::ListBox>("lstCategoriesToUse"))
    , lblCategoriesNotToUse(add<ui::Label>("lblCategoriesNotToUse"))
    , lstCategoriesNotToUse(add<ui::ListBox>("lstCategoriesNotToUse"))
    , cmdMoveOne(add<ui::CommandButton>("cmdMoveOne"))
    , cmdMoveAll(add<ui::CommandButton>("cmdMoveAll"))
    , cmdBackOne(add<ui::CommandButton>("cmdBackOne"))
    , cmdBackAll(add<ui::CommandButton>("cmdBackAll"))
    , lblNumOfQuestions(add<ui::Label>("lblNumOfQuestions"))
    , cmbNumOfQuestions(add<ui::ComboBox>("cmbNumOfQuestions"))
    , cmdCategoriesApply(add<render::SkinButton>("cmdCategoriesApply"))
    , cmdCategoriesClose(add<render::SkinButton>("cmdCategoriesClose"))
    , fraAbout(add<render::FramedPanel>("fraAbout"))
    , imgAboutLogo(add<ui::Image>("imgAboutLogo"))
    , lblAboutTestName(add<ui::Label>("lblAboutTestName"))
    , lblAboutNotice(add<ui::Label>("lblAboutNotice"))
    , lblAboutCaption(add<ui::Label>("lblAboutCaption"))
    , cmdAboutX(add<ui::CommandButton>("cmdAboutX"))
    , cmdAboutClose(add<render::SkinButton>("cmdAboutClose"))
{
    setBorderStyle(1);
    move(0, 0, kWidth, kHeight);
    setBackColor(kWindowColour);
    setFont(tahoma());
    centreOnScreen();

    layOutTop();
    layOutColumns();
    layOutLinks();
    layOutOptionsPanel();
    layOutCategoriesPanel();
    layOutAboutPanel();
    // The panels lie over everything, the link elements a package shows among them.
    for (ui::Control* panel : { static_cast<ui::Control*>(&fraOptions), static_cast<ui::Control*>(&fraCategories),
                                static_cast<ui::Control*>(&fraAbout) })
        panel->zOrder(0);
    hidePanels();

    setKeyPreview(true);
    onKeyDown = [this](ui::KeyEvent& event) { previewKey(event); };
}

void frm2::previewKey(ui::KeyEvent& event)
{
    if (event.keyCode == ui::keys::Escape && event.shift == 0 && panelShown()) {
        event.keyCode = 0;
        hidePanels();
        return;
    }
    if (event.keyCode == ui::keys::Tab && focusedControl() == &cmdFocus && lstTestList.isEffectivelyVisible()) {
        // The focus left the list for the hidden button when a test was chosen:
        // Tab moves on from the list, as if it had stayed there.
        (void)lstTestList.setFocus();
        return;
    }
    if (event.shift != ui::kAltMask)
        return;
    const std::pair<int, ui::Control*> keys[] = {
        { 'O', &lblConfigureOptions }, { 'C', &lblChooseCategories }, { 'A', &imgAbout } };
    for (const auto& [key, element] : keys) {
        if (event.keyCode == key && element->isEffectivelyVisible()) {
            event.keyCode = 0;
            runCommandOf(*element);
            return;
        }
    }
}

void frm2::runCommandOf(ui::Control& element)
{
    if (onCommand)
        onCommand(element);
}

int frm2::layoutWidth() const
{
    return std::max(scaleWidth(), designSize().width - frameWidth());
}

int frm2::layoutHeight() const
{
    return std::max(scaleHeight(), designSize().height - frameHeight());
}

void frm2::makeCommand(ui::Control& control, std::string tag)
{
    control.setTag(std::move(tag));
    control.onClick = [this, &control] { runCommandOf(control); };
}

void frm2::layOutTop()
{
    int width = layoutWidth();
    // The background strips reach past the inner edges, so no seam shows along the frame.
    lblTopArea.move(0, 0, width + 600, 1140);
    lblTopArea.setBackColor(ui::colors::White);
    imgLogo.move(120, 120, 2400, 900);
    imgLogo.setStretch(true);

    // The shadow carries the title; every new caption is copied onto the title above it.
    for (ui::Label* label : { &lblTitleShadow, &lblTitle }) {
        label->setFont(makeFont("Arial Black", 14.25));
        label->setAlignment(2);
        label->setBackStyle(0);
    }
    lblTitleShadow.move(2640, 375, 5400, 480);
    lblTitleShadow.setForeColor(ui::Color::rgb(192, 192, 192));
    lblTitle.move(2610, 345, 5400, 480);
    lblTitle.setForeColor(kHeadingColour);
    lblTitleShadow.onChange = [this] { lblTitle.setCaption(lblTitleShadow.caption()); };

    imgHoverIcons.move(8160, 150, 2880, 840);
    imgHoverIcons.setStretch(true);
    const std::pair<ui::Image*, const char*> icons[] = {
        { &imgOptions, "<OPTIONS>" },
        { &imgCategories, "<CATEGORIES>" },
        { &imgScores, "<VIEW SCORE>" },
        { &imgAbout, "<ABOUT>" },
    };
    int x = 8340;
    for (const auto& [icon, command] : icons) {
        icon->move(x, 330, 480, 480);
        icon->setStretch(true);
        makeCommand(*icon, command);
        x += 690;
    }

    lblBar.move(0, 1140, width + 600, 600);
    lblBar.setBackColor(kBarColour);
    lblPracticeTests.move(180, 1305, 1560, 270);
    lblPracticeTests.setCaption("Practice Tests");
    lblPracticeTests.setFont(tahoma(9.75, true));
    lblPracticeTests.setForeColor(ui::colors::White);
    lblPracticeTests.setBackStyle(0);
    shpTestList.move(1770, 1245, 5220, 375);
    shpTestList.setBorderColor(ui::Color::rgb(128, 128, 128));
    lstTestList.move(1800, 1275, 5160, 315);
    lstTestList.setBackColor(kListColour);
    lstTestList.setForeColor(ui::colors::White);
    lstTestList.setFont(tahoma(8.25, true));
    (void)lstTestList.setText("-- Select A Test --");
    discardKeys(lstTestList);
    lstTestList.setLocked(true);  // chosen from, never typed into
    lstTestList.onClick = [this] {
        if (!m_quiet && onSelectTest && lstTestList.listIndex() >= 0)
            onSelectTest(lstTestList.listIndex());
    };
    lblAdditionalTools.move(7500, 1305, 3510, 270);
    lblAdditionalTools.setCaption("Additional Tools");
    lblAdditionalTools.setFont(tahoma(9.75, true));
    lblAdditionalTools.setForeColor(ui::colors::White);
    lblAdditionalTools.setBackStyle(0);

    int height = layoutHeight();
    lblBottomStrip.move(0, height - 420, width + 600, 1020);
    lblBottomStrip.setBackColor(kStripColour);
    lblCopyRight.move(180, height - 315, 6600, 255);
    lblCopyRight.setBackStyle(0);
    lblCopyRight.setForeColor(kGreyText);
    link(lblInternetLink, "Visit our web site");
    lblInternetLink.move(width - 3780, height - 315, 3600, 255);
    lblInternetLink.setAlignment(1);
    lblInternetLink.setVisible(false);
    makeCommand(lblInternetLink, "");

    cmdFocus.move(-3000, -3000, 300, 300);
    cmdFocus.setCaption("");
    cmdFocus.setTabStop(false);  // out of sight: Tab never lands on it
}

void frm2::layOutColumns()
{
    // Column 1: learning mode
    imgLearningMode.move(180, 1920, 480, 480);
    imgLearningMode.setStretch(true);
    lblLearningMode.move(780, 2040, 2760, 270);
    heading(lblLearningMode, "Learning Mode");
    lblLearningSummary.move(180, 2580, 3360, 900);
    summary(lblLearningSummary,
            "This mode allows you to customize the test functions, and specify which categories of questions to deliver.");
    lblConfigureOptions.move(360, 3540, 3000, 255);
    link(lblConfigureOptions, "Configure Options");
    makeCommand(lblConfigureOptions, "<OPTIONS>");
    lblConfigureOptions.setToolTipText("Alt+O");
    lblChooseCategories.move(360, 3840, 3000, 255);
    link(lblChooseCategories, "Choose Categories");
    makeCommand(lblChooseCategories, "<CATEGORIES>");
    lblChooseCategories.setToolTipText("Alt+C");
    cmdLaunchLearning.move(180, 6000, 3360, 420);
    cmdLaunchLearning.setCaption("Launch Learning Mode");
    makeCommand(cmdLaunchLearning, "<LAUNCH LEARNING MODE>");

    // Column 2: certification mode
    imgCertificationMode.move(3780, 1920, 480, 480);
    imgCertificationMode.setStretch(true);
    lblCertificationMode.move(4380, 2040, 3000, 270);
    heading(lblCertificationMode, "Certification Mode");
    lblCertificationSummary.move(3780, 2580, 3480, 660);
    summary(lblCertificationSummary,
            "This mode will deliver the test to you in its native authored format, as described below.");
    lblSelectedTest.move(3780, 3300, 3480, 255);
    lblSelectedTest.setFont(tahoma(8.25, true));
    lblSelectedTest.setForeColor(kHeadingColour);
    lblSelectedTest.setBackStyle(0);
    lblSummary.move(3780, 3600, 3480, 2280);
    summary(lblSummary, "");
    lblSummary.setFont(tahoma(8.25, true));
    cmdLaunchCertification.move(3780, 6000, 3480, 420);
    cmdLaunchCertification.setCaption("Launch Certification Mode");
    makeCommand(cmdLaunchCertification, "<LAUNCH CERTIFICATION MODE>");

    // Column 3: flash cards and the score history
    imgFlashCards.move(7500, 1920, 480, 480);
    imgFlashCards.setStretch(true);
    lblFlashCards.move(8100, 2040, 2910, 270);
    heading(lblFlashCards, "Flash Cards");
    lblFlashSummary.move(7500, 2580, 3510, 1200);
    summary(lblFlashSummary,
            "Review key concepts and objectives in a self-graded environment. Flash cards consist of concepts and "
            "objectives to be covered in the test, and are useful in identifying areas that require additional study.");
    cmdLaunchFlashcards.move(7500, 3840, 3510, 420);
    cmdLaunchFlashcards.setCaption("Launch Flash Cards");
    makeCommand(cmdLaunchFlashcards, "<LAUNCH FLASHCARD MODE>");

    imgScoreHistory.move(7500, 4440, 480, 480);
    imgScoreHistory.setStretch(true);
    lblScoreHistory.move(8100, 4560, 2910, 270);
    heading(lblScoreHistory, "Score History");
    lblScoreSummary.move(7500, 5040, 3510, 480);
    summary(lblScoreSummary, "View your score history report to track your progress and identify your weak areas.");
    cmdViewScore.move(7500, 5550, 3510, 420);
    cmdViewScore.setCaption("View Score History");
    makeCommand(cmdViewScore, "<VIEW SCORE>");
    cmdDeleteScore.move(7500, 6000, 3510, 420);
    cmdDeleteScore.setCaption("Delete Score History");
    makeCommand(cmdDeleteScore, "<DELETE SCORE>");
}

void frm2::layOutLinks()
{
    for (int i = 0; i < 6; ++i) {
        std::string number = std::to_string(i + 1);
        lblLink[i] = &add<ui::Label>("lblLink" + number);
        link(*lblLink[i], "Link " + number);
        lblLink[i]->move(360, 4200 + i * 270, 3000, 255);
        lblLink[i]->setVisible(false);
        makeCommand(*lblLink[i], "");

        imgLink[i] = &add<ui::Image>("imgLink" + number);
        imgLink[i]->move(180 + i * 540, 5460, 480, 480);
        imgLink[i]->setStretch(true);
        imgLink[i]->setMousePointer(ui::MousePointer::Hand);
        imgLink[i]->setVisible(false);
        makeCommand(*imgLink[i], "");

        cmdLink[i] = &add<render::SkinButton>("cmdLink" + number);
        cmdLink[i]->move(3780 + (i % 2) * 1770, 4200 + (i / 2) * 480, 1710, 420);
        cmdLink[i]->setCaption("Link " + number);
        cmdLink[i]->setVisible(false);
        makeCommand(*cmdLink[i], "");
    }
}

namespace {

void panelTitle(ui::Label& title, ui::CommandButton& close, ui::Control& panel, const char* caption)
{
    title.setContainer(&panel);
    title.move(240, 180, panel.width() - 900, 300);
    title.setCaption(caption);
    title.setFont(tahoma(9.75, true));
    title.setForeColor(kHeadingColour);
    title.setBackStyle(0);
    close.setContainer(&panel);
    close.move(panel.width() - 480, 150, 300, 300);
    close.setCaption(kCloseGlyph);
    close.setFont(tahoma(9.75, true));
    // A caption's close glyph, for the mouse: the keyboard closes with the
    // panel's "Close" button or Escape.
    close.setTabStop(false);
}

}

void frm2::layOutOptionsPanel()
{
    fraOptions.move(180, 1860, layoutWidth() - 360, 4620);
    fraOptions.setBackColor(ui::colors::White);
    panelTitle(lblOptionsTitle, cmdOptionsX, fraOptions, "Test Options: Learning Mode");

    struct Row {
        ui::CaptionedControl* control;
        const char* caption;
    };
    const Row rows[] = {
        { &chkShuffle, "Shuffle the questions into a random order" },
        { &chkEnableBack, "Enable the \"Back\" button and the \"Mark Question\" feature" },
        { &chkCheat, "Enable the \"Show Answers\" and \"Show Hint\" buttons" },
        { &chkShowScore, "Show my cumulative score during the test" },
        { &optAlwaysShowAnswer, "Always show me the correct answer after I have answered." },
        { &optSometimesShowAnswer, "Show me the correct answer only if I have answered incorrectly" },
        { &optNeverShowAnswer, "Don't show me the correct answers until the end of the test" },
        { &chkMissedOnly, "Show only the questions I missed" },
    };
    int y = 660;
    for (const Row& row : rows) {
        row.control->setContainer(&fraOptions);
        row.control->move(480, y, 7800, 300);
        row.control->setCaption(row.caption);
        row.control->setBackColor(ui::colors::White);
        y += row.control == &chkShowScore ? 480 : 360;
    }
    for (ui::CheckBox* box : { &chkShuffle, &chkEnableBack, &chkCheat, &chkShowScore })
        (void)box->setValue(1);
    optSometimesShowAnswer.setValue(true);
    lblMissedOnlyNote.setContainer(&fraOptions);
    lblMissedOnlyNote.move(780, y, 7800, 480);
    summary(lblMissedOnlyNote,
            "When selecting this option, the category selectors will not have an effect (any missed question in any "
            "category will be delivered).");
    lblMissedOnlyNote.setForeColor(kGreyText);

    int buttonsTop = fraOptions.height() - 660;
    cmdOptionsApply.setContainer(&fraOptions);
    cmdOptionsApply.move(fraOptions.width() - 3180, buttonsTop, 1440, 420);
    cmdOptionsApply.setCaption("Apply");
    cmdOptionsClose.setContainer(&fraOptions);
    cmdOptionsClose.move(fraOptions.width() - 1620, buttonsTop, 1440, 420);
    cmdOptionsClose.setCaption("Close");
    for (ui::Control* close : { static_cast<ui::Control*>(&cmdOptionsApply), static_cast<ui::Control*>(&cmdOptionsClose),
                                static_cast<ui::Control*>(&cmdOptionsX) })
        close->onClick = [this] { hidePanels(); };
}

void frm2::layOutCategoriesPanel()
{
    fraCategories.move(180, 1860, layoutWidth() - 360, 4620);
    fraCategories.setBackColor(ui::colors::White);
    panelTitle(lblCategoriesTitle, cmdCategoriesX, fraCategories, "Configure Categories: Learning Mode");

    lblCategoriesToUse.setContainer(&fraCategories);
    lblCategoriesToUse.move(480, 660, 4200, 255);
    lblCategoriesToUse.setCaption("Use These Categories");
    lblCategoriesToUse.setFont(tahoma(8.25, true));
    lblCategoriesToUse.setBackStyle(0);
    lstCategoriesToUse.setContainer(&fraCategories);
    lstCategoriesToUse.move(480, 960, 4200, 2400);
    lblCategoriesNotToUse.setContainer(&fraCategories);
    lblCategoriesNotToUse.move(6000, 660, 4200, 255);
    lblCategoriesNotToUse.setCaption("Do Not Use These Categories");
    lblCategoriesNotToUse.setFont(tahoma(8.25, true));
    lblCategoriesNotToUse.setBackStyle(0);
    lstCategoriesNotToUse.setContainer(&fraCategories);
    lstCategoriesNotToUse.move(6000, 960, 4200, 2400);

    const std::pair<ui::CommandButton*, const char*> moves[] = {
        { &cmdMoveOne, ">" }, { &cmdMoveAll, ">>" }, { &cmdBackOne, "<" }, { &cmdBackAll, "<<" },
    };
    int y = 1200;
    for (const auto& [button, caption] : moves) {
        button->setContainer(&fraCategories);
        button->move(4920, y, 840, 360);
        button->setCaption(caption);
        y += 480;
    }
    cmdMoveOne.onClick = [this] { moveEntry(lstCategoriesToUse, lstCategoriesNotToUse, false); };
    cmdMoveAll.onClick = [this] { moveEntry(lstCategoriesToUse, lstCategoriesNotToUse, true); };
    cmdBackOne.onClick = [this] { moveEntry(lstCategoriesNotToUse, lstCategoriesToUse, false); };
    cmdBackAll.onClick = [this] { moveEntry(lstCategoriesNotToUse, lstCategoriesToUse, true); };

    lblNumOfQuestions.setContainer(&fraCategories);
    lblNumOfQuestions.move(480, 3600, 2880, 255);
    lblNumOfQuestions.setCaption("Number of questions per category :");
    lblNumOfQuestions.setBackStyle(0);
    cmbNumOfQuestions.setContainer(&fraCategories);
    cmbNumOfQuestions.move(3420, 3555, 1260, 315);
    cmbNumOfQuestions.setStyle(2);
    for (const char* count : kQuestionCounts)
        (void)cmbNumOfQuestions.addItem(count);
    (void)cmbNumOfQuestions.setListIndex(0);
    discardKeys(cmbNumOfQuestions);

    int buttonsTop = fraCategories.height() - 660;
    cmdCategoriesApply.setContainer(&fraCategories);
    cmdCategoriesApply.move(fraCategories.width() - 3180, buttonsTop, 1440, 420);
    cmdCategoriesApply.setCaption("Apply");
    cmdCategoriesClose.setContainer(&fraCategories);
    cmdCategoriesClose.move(fraCategories.width() - 1620, buttonsTop, 1440, 420);
    cmdCategoriesClose.setCaption("Close");
    for (ui::Control* close : { static_cast<ui::Control*>(&cmdCategoriesApply),
                                static_cast<ui::Control*>(&cmdCategoriesClose), static_cast<ui::Control*>(&cmdCategoriesX) })
        close->onClick = [this] { hidePanels(); };
    // Tab goes as the panel reads, left to right: the list to use, the move
    // buttons between the lists, the other list, the count, Apply, Close.
    int order = 1;
    for (ui::Control* control : std::initializer_list<ui::Control*> {
             &lstCategoriesToUse, &cmdMoveOne, &cmdMoveAll, &cmdBackOne, &cmdBackAll, &lstCategoriesNotToUse,
             &cmbNumOfQuestions, &cmdCategoriesApply, &cmdCategoriesClose })
        control->setTabIndex(order++);
}

void frm2::layOutAboutPanel()
{
    fraAbout.move(180, 1860, layoutWidth() - 360, 4620);
    fraAbout.setBackColor(ui::colors::White);
    imgAboutLogo.setContainer(&fraAbout);
    imgAboutLogo.move(480, 480, 2400, 900);
    imgAboutLogo.setStretch(true);
    lblAboutTestName.setContainer(&fraAbout);
    lblAboutTestName.move(3240, 540, 6600, 300);
    lblAboutTestName.setFont(tahoma(9.75, true));
    lblAboutTestName.setForeColor(kHeadingColour);
    lblAboutTestName.setBackStyle(0);
    lblAboutNotice.setContainer(&fraAbout);
    lblAboutNotice.move(3240, 900, 6600, 480);
    summary(lblAboutNotice, "");
    lblAboutCaption.setContainer(&fraAbout);
    lblAboutCaption.move(480, 1800, fraAbout.width() - 960, 960);
    summary(lblAboutCaption, kLegalNotice);
    lblAboutCaption.setForeColor(ui::Color::rgb(128, 128, 128));
    cmdAboutX.setContainer(&fraAbout);
    cmdAboutX.move(fraAbout.width() - 480, 150, 300, 300);
    cmdAboutX.setCaption(kCloseGlyph);
    cmdAboutX.setFont(tahoma(9.75, true));
    cmdAboutX.setTabStop(false);
    cmdAboutClose.setContainer(&fraAbout);
    cmdAboutClose.move(fraAbout.width() - 1620, fraAbout.height() - 660, 1440, 420);
    cmdAboutClose.setCaption("Close");
    for (ui::Control* close : { static_cast<ui::Control*>(&cmdAboutClose), static_cast<ui::Control*>(&cmdAboutX) })
        close->onClick = [this] { hidePanels(); };
}

bool frm2::panelShown() const
{
    return fraOptions.visible() || fraCategories.visible() || fraAbout.visible();
}

bool frm2::inPanel(const ui::Control* control) const
{
    for (; control; control = control->container()) {
        if (control == &fraOptions || control == &fraCategories || control == &fraAbout)
            return true;
    }
    return false;
}

void frm2::showPanel(Panel panel)
{
    if (!panelShown()) {
        ui::Control* focused = focusedControl();
        m_focusBeforePanel = inPanel(focused) ? nullptr : focused;
        // The controls under the panels stay visible to the window, but no
        // one sees them: Tab keeps to the panel and what lies outside it.
        auto covered = [this](const ui::Control& control) {
            for (const ui::Control* panel : { static_cast<const ui::Control*>(&fraOptions),
                                              static_cast<const ui::Control*>(&fraCategories),
                                              static_cast<const ui::Control*>(&fraAbout) }) {
                if (control.left() < panel->left() + panel->width() && panel->left() < control.left() + control.width()
                    && control.top() < panel->top() + panel->height() && panel->top() < control.top() + control.height())
                    return true;
            }
            return false;
        };
        m_covered.clear();
        for (ui::Control* control : controls()) {
            if (control->container() || inPanel(control) || !control->canFocus() || !control->tabStop())
                continue;
            if (covered(*control)) {
                m_covered.emplace_back(control, control->tabStop());
                control->setTabStop(false);
            }
        }
    }
    fraOptions.setVisible(panel == Panel::Options);
    fraCategories.setVisible(panel == Panel::Categories);
    fraAbout.setVisible(panel == Panel::About);
    if (!isShown())
        return;
    ui::Control& first = panel == Panel::Options  ? static_cast<ui::Control&>(chkShuffle)
        : panel == Panel::Categories              ? static_cast<ui::Control&>(lstCategoriesToUse)
                                                  : static_cast<ui::Control&>(cmdAboutClose);
    (void)first.setFocus();
}

void frm2::hidePanels()
{
    const bool shown = panelShown();
    const bool focusInPanel = inPanel(focusedControl());
    fraOptions.setVisible(false);
    fraCategories.setVisible(false);
    fraAbout.setVisible(false);
    if (!shown)
        return;
    for (const auto& [control, stop] : m_covered)
        control->setTabStop(stop);
    m_covered.clear();
    ui::Control* back = m_focusBeforePanel;
    m_focusBeforePanel = nullptr;
    if (!focusInPanel || !isShown())
        return;
    if (!back || !back->setFocus().ok())
        (void)(lstTestList.setFocus().ok() || cmdFocus.setFocus().ok());
}

void frm2::setCategories(const std::vector<std::string>& categories)
{
    lstCategoriesToUse.clear();
    lstCategoriesNotToUse.clear();
    for (const std::string& category : categories)
        (void)lstCategoriesToUse.addItem(category);
}

void frm2::moveEntry(ui::ListBox& from, ui::ListBox& to, bool all)
{
    if (all) {
        for (const std::string& item : from.items())
            (void)to.addItem(item);
        from.clear();
        return;
    }
    int index = from.listIndex();
    if (index < 0)
        return;
    base::Result<std::string> item = from.item(index);
    if (!item)
        return;
    (void)to.addItem(*item);
    (void)from.removeItem(index);
}

StudentOptions frm2::studentOptions() const
{
    StudentOptions options;
    options.shuffle = chkShuffle.value() == 1;
    options.enableBack = chkEnableBack.value() == 1;
    options.cheat = chkCheat.value() == 1;
    options.showScore = chkShowScore.value() == 1;
    options.missedOnly = chkMissedOnly.value() == 1;
    options.answers = optAlwaysShowAnswer.value() ? AnswerDisplay::Always
        : optNeverShowAnswer.value()              ? AnswerDisplay::Never
                                                  : AnswerDisplay::OnlyIfIncorrect;
    options.questionCount = base::trimSpaces(cmbNumOfQuestions.text());
    options.categories = lstCategoriesToUse.items();
    return options;
}

void frm2::chooseTestQuietly(int index)
{
    m_quiet = true;
    (void)lstTestList.setListIndex(index);
    m_quiet = false;
}

}
