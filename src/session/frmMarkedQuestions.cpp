#include "session/frmMarkedQuestions.h"

#include "dialogs/WindowFrame.h"
#include "session/Session.h"
#include "ui/StandardFonts.h"

#include <algorithm>

namespace kv::session {

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 5400;
constexpr int kInstructionsTop = 3570;
constexpr int kInstructionsHeight = 825;
constexpr int kMinListHeight = 600;

// Which questions of the session are typed-answer questions (read from the set).
std::vector<bool> typedAnswerQuestions(Session& session)
{
    std::vector<bool> typed;
    int count = session.scoring.questionCount();
    for (int n = 1; n <= count; ++n) {
        auto record = session.folder().readQuestion(n);
        typed.push_back(record && record->isTypedAnswer(session.scrambler()));
    }
    return typed;
}

}

frmMarkedQuestions::frmMarkedQuestions(Session& session, ReviewKind kind)
    : ui::Form(session.desktop(), "frmMarkedQuestions", "reviewq")
    , lblBG(add<ui::Label>("lblBG"))
    , lblTitleBar(add<ui::Label>("lblTitleBar"))
    , lblTitle(add<ui::Label>("lblTitle"))
    , lblHeading(add<ui::Label>("lblHeading"))
    , lstQuestions(add<ui::ListView>("lstQuestions"))
    , lblInstructions(add<ui::Label>("lblInstructions"))
    , cmdReview(add<ui::CommandButton>("cmdReview"))
    , cmdEndTest(add<ui::CommandButton>("cmdEndTest"))
    , cmdCancel(add<ui::CommandButton>("cmdCancel"))
    , EventTimer(add<ui::Timer>("EventTimer"))
    , m_session(session)
    , m_kind(kind)
{
    move(0, 0, kWidth, kHeight);
    setFont(ui::fonts::tahoma());
    lblBG.move(120, 120, kWidth - 240, kHeight - 240);
    dialogs::setUpTitleBar(*this, lblTitleBar, { 120, 120, kWidth - 240, 300 }, lblTitle, { 210, 165, kWidth - 420, 210 });

    lblHeading.move(300, 540, kWidth - 600, 225);
    lblHeading.setCaption(kHeading);
    lblHeading.setFont(ui::fonts::tahomaBold());
    lblHeading.setBackStyle(0);
    lstQuestions.move(300, 840, kWidth - 600, 2640);
    lstQuestions.setView(3);
    lstQuestions.setFullRowSelect(true);
    lstQuestions.addColumn("Question", 1600);
    lstQuestions.addColumn("Selection", kWidth - 600 - 1700);
    lstQuestions.setTabIndex(0);
    lblInstructions.move(300, kInstructionsTop, kWidth - 600, kInstructionsHeight);
    lblInstructions.setWordWrap(true);
    lblInstructions.setBackStyle(0);

    int buttonTop = kHeight - 240 - 375 - 150;
    cmdReview.setCaption("&Review");
    cmdReview.move(kWidth / 2 - 1095 - 120, buttonTop, 1095, 375);
    cmdReview.setDefault(true);
    cmdReview.setTabIndex(1);
    // End Test and Cancel share one place; only one of them is shown.
    cmdEndTest.setCaption("End Test");
    cmdEndTest.move(kWidth / 2 + 120, buttonTop, 1095, 375);
    cmdEndTest.setTabIndex(2);
    cmdCancel.setCaption("&Cancel");
    cmdCancel.move(kWidth / 2 + 120, buttonTop, 1095, 375);
    cmdCancel.setTabIndex(2);
    bool endReview = kind == ReviewKind::EndOfTest;
    cmdEndTest.setVisible(endReview);
    cmdCancel.setVisible(!endReview);
    cmdCancel.setCancel(!endReview);
    lblInstructions.setCaption(endReview ? kEndInstructions : kDuringInstructions);

    cmdReview.onClick = [this] { review(); };
    lstQuestions.onDblClick = [this] { review(); };
    cmdEndTest.onClick = [this] { endTestChosen(); };
    cmdCancel.setCancel(true);
    cmdCancel.onClick = [this] {
        m_chosen = 0;
        unload();
    };
    onQueryUnload = [this](bool& cancel, int unloadMode) { dialogs::closeAsCancel(*this, cancel, unloadMode); };
    EventTimer.onTimer = [this] { m_session.events().raiseWindowEvent("reviewq", dialogs::WindowHandler::EventTimer); };
    onLoad = [this] { loadWindow(); };
    onResize = [this] { m_session.events().raiseWindowEvent("reviewq", dialogs::WindowHandler::Resize); };
}

int frmMarkedQuestions::choose()
{
    m_chosen = 0;
    showModal();
    return m_chosen;
}

void frmMarkedQuestions::loadWindow()
{
    lblTitle.setCaption(m_session.headerText(data::HeaderField::TestName));
    dialogs::applyThreeD(*this, m_session.dialogSettings);
    m_session.events().applyInterfaceProperties(*this, { "app.", "reviewq." });
    stackParts();
    dialogs::placeWindow(*this, m_session.dialogSettings.positions, "reviewq", dialogs::StoredPlacement::NotBothZero);
    lstQuestions.clear();
    for (const ReviewLine& line :
         buildReviewList(m_session.scoring.states(), typedAnswerQuestions(m_session), m_session.reviewAll()))
        lstQuestions.addRow({ line.label, line.selection });
    m_session.events().raiseWindowEvent("reviewq", dialogs::WindowHandler::Load);
}

void frmMarkedQuestions::stackParts()
{
    // The instructions keep their bottom edge above the buttons and grow
    // upwards; the list takes what is left between them and the heading.
    const int instructionsBottom = kInstructionsTop + kInstructionsHeight;
    if (lblInstructions.height() > kInstructionsHeight)
        lblInstructions.setTop(instructionsBottom - lblInstructions.height());
    const int listTop = lblHeading.top() + lblHeading.height() + 75;
    const int listBottom = lblInstructions.top() - 90;
    lstQuestions.move(lstQuestions.left(), listTop, lstQuestions.width(), std::max(kMinListHeight, listBottom - listTop));
}

void frmMarkedQuestions::review()
{
    int row = lstQuestions.selectedRow();
    if (row < 0 || row >= lstQuestions.rowCount())
        return;  // nothing selected: nothing to review
    auto n = questionOfLabel(lstQuestions.rows()[row][0]);
    if (!n || *n > m_session.scoring.questionCount())
        return;
    m_chosen = *n;
    unload();
}

void frmMarkedQuestions::endTestChosen()
{
    int upTo = std::min(m_session.questionNumber, m_session.scoring.questionCount());
    for (int n = 1; n <= upTo; ++n)
        m_session.scoring.state(n).marked = false;
    m_chosen = 0;
    unload();
}

}
