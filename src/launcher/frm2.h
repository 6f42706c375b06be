#pragma once

// The launcher's window: the package's branding, the test list, the three
// columns of modes and the score history, the hidden link elements a
// package may enable, and the three panels drawn over the columns (student
// options, categories, About). Every clickable element hands itself to
// `onCommand`; choosing a test in the list calls `onSelectTest`.

#include "launcher/StudentOptions.h"
#include "render/FramedPanel.h"
#include "render/SkinButton.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/OptionButton.h"
#include "ui/Shape.h"

#include <array>
#include <functional>
#include <vector>

namespace kv::launcher {

class frm2 : public ui::Form {
public:
    static constexpr int kWidth = 11310;
    static constexpr int kHeight = 7455;

    explicit frm2(ui::Desktop& desktop);

    // Top area
    ui::Label& lblTopArea;
    ui::Image& imgLogo;
    ui::Label& lblTitleShadow;
    ui::Label& lblTitle;
    ui::Image& imgHoverIcons;
    ui::Image& imgOptions;
    ui::Image& imgCategories;
    ui::Image& imgScores;
    ui::Image& imgAbout;
    // Test bar
    ui::Label& lblBar;
    ui::Label& lblPracticeTests;
    ui::Shape& shpTestList;
    ui::ComboBox& lstTestList;
    ui::Label& lblAdditionalTools;
    // Learning mode
    ui::Image& imgLearningMode;
    ui::Label& lblLearningMode;
    ui::Label& lblLearningSummary;
    ui::Label& lblConfigureOptions;
    ui::Label& lblChooseCategories;
    render::SkinButton& cmdLaunchLearning;
    // Certification mode
    ui::Image& imgCertificationMode;
    ui::Label& lblCertificationMode;
    ui::Label& lblCertificationSummary;
    ui::Label& lblSelectedTest;
    ui::Label& lblSummary;
    render::SkinButton& cmdLaunchCertification;
    // Flash cards and score history
    ui::Image& imgFlashCards;
    ui::Label& lblFlashCards;
    ui::Label& lblFlashSummary;
    render::SkinButton& cmdLaunchFlashcards;
    ui::Image& imgScoreHistory;
    ui::Label& lblScoreHistory;
    ui::Label& lblScoreSummary;
    render::SkinButton& cmdViewScore;
    render::SkinButton& cmdDeleteScore;
    // Bottom strip
    ui::Label& lblBottomStrip;
    ui::Label& lblCopyRight;
    ui::Label& lblInternetLink;
    // The link elements a package enables through its property file
    std::array<ui::Label*, 6> lblLink {};
    std::array<ui::Image*, 6> imgLink {};
    std::array<render::SkinButton*, 6> cmdLink {};
    // Where the focus goes after a test is chosen: a button out of sight
    ui::CommandButton& cmdFocus;

    // Options panel
    render::FramedPanel& fraOptions;
    ui::Label& lblOptionsTitle;
    ui::CommandButton& cmdOptionsX;
    ui::CheckBox& chkShuffle;
    ui::CheckBox& chkEnableBack;
    ui::CheckBox& chkCheat;
    ui::CheckBox& chkShowScore;
    ui::OptionButton& optAlwaysShowAnswer;
    ui::OptionButton& optSometimesShowAnswer;
    ui::OptionButton& optNeverShowAnswer;
    ui::CheckBox& chkMissedOnly;
    ui::Label& lblMissedOnlyNote;
    render::SkinButton& cmdOptionsApply;
    render::SkinButton& cmdOptionsClose;
    // Categories panel
    render::FramedPanel& fraCategories;
    ui::Label& lblCategoriesTitle;
    ui::CommandButton& cmdCategoriesX;
    ui::Label& lblCategoriesToUse;
    ui::ListBox& lstCategoriesToUse;
    ui::Label& lblCategoriesNotToUse;
    ui::ListBox& lstCategoriesNotToUse;
    ui::CommandButton& cmdMoveOne;
    ui::CommandButton& cmdMoveAll;
    ui::CommandButton& cmdBackOne;
    ui::CommandButton& cmdBackAll;
    ui::Label& lblNumOfQuestions;
    ui::ComboBox& cmbNumOfQuestions;
    render::SkinButton& cmdCategoriesApply;
    render::SkinButton& cmdCategoriesClose;
    // About panel
    render::FramedPanel& fraAbout;
    ui::Image& imgAboutLogo;
    ui::Label& lblAboutTestName;
    ui::Label& lblAboutNotice;
    ui::Label& lblAboutCaption;
    ui::CommandButton& cmdAboutX;
    render::SkinButton& cmdAboutClose;

    std::function<void(ui::Control&)> onCommand;
    std::function<void(int index)> onSelectTest;

    enum class Panel { Options, Categories, About };
    // Shows a panel and gives the focus to its first control; the controls
    // it covers leave the Tab order while it is open.
    void showPanel(Panel panel);
    // Hides the panels; the focus, when it was on one, goes back where it
    // was before the panel opened.
    void hidePanels();
    bool panelShown() const;

    // A new test: its categories fill "Use These Categories", the other list empties.
    void setCategories(const std::vector<std::string>& categories);
    // The choices on the two panels as they stand.
    StudentOptions studentOptions() const;

    // Chooses list entry `index` without raising onSelectTest.
    void chooseTestQuietly(int index);

private:
    // The inner size the layout is made for: the window's own size, unless
    // that was cut down to a small screen (the window then scrolls over the
    // whole layout, and its strips and panels reach as far as the controls).
    int layoutWidth() const;
    int layoutHeight() const;
    void layOutTop();
    void layOutColumns();
    void layOutLinks();
    void layOutOptionsPanel();
    void layOutCategoriesPanel();
    void layOutAboutPanel();
    void makeCommand(ui::Control& control, std::string tag);
    static void moveEntry(ui::ListBox& from, ui::ListBox& to, bool all);
    // The window's own keys, before the focused control's: Escape closes an
    // open panel, Alt+O, Alt+C and Alt+A run the options, categories and
    // About commands (the links are not reached by Tab), and Tab goes on from
    // the test list when the focus rests on the hidden focus button.
    void previewKey(ui::KeyEvent& event);
    bool inPanel(const ui::Control* control) const;
    void runCommandOf(ui::Control& element);

    bool m_quiet { false };
    ui::Control* m_focusBeforePanel { nullptr };
    // The controls a shown panel covers, with the Tab stop each had.
    std::vector<std::pair<ui::Control*, bool>> m_covered;
};

}
