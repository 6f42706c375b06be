#include "dialogs/frmTestMessage.h"

#include "dialogs/Sounds.h"
#include "ui/Desktop.h"

#include <algorithm>

namespace kv::dialogs {

namespace {

constexpr int kScoreBarLeft = 1860;
constexpr int kScoreBarFull = 1330;  // the main window's full score bar, twips

}

frmTestMessage::frmTestMessage(ui::Desktop& desktop, DialogSettings& settings, const FeedbackContent& content,
                               KeptTexts& kept)
    : InformationWindow(desktop, settings, "frmTestMessage", "feedback", kWidth, kHeight)
    , cmdCancel(add<ui::CommandButton>("cmdCancel"))
    , Picture1(add<ui::PictureBox>("Picture1"))
    , Label2(add<ui::Label>("Label2"))
    , ScoreBarBack(add<ui::Label>("ScoreBarBack"))
    , ScoreBarData(add<ui::Label>("ScoreBarData"))
    , m_content(content)
    , m_kept(&kept)
{
    cmdCancel.setCaption("Cancel");
    cmdCancel.setFont(cmdOK.font());
    cmdCancel.move(0, 0, 1095, 375);
    cmdCancel.setTabIndex(3);
    cmdCancel.setVisible(false);
    cmdCancel.onClick = [this] { closeWithSound(); };

    Picture1.move(255, 0, 3600, 420);
    Picture1.setBorderStyle(0);
    Picture1.setBackColor(ui::colors::ButtonFace);
    Picture1.setVisible(false);
    for (ui::Label* part : { &Label2, &ScoreBarBack, &ScoreBarData })
        part->setContainer(&Picture1);
    Label2.move(0, 90, kScoreBarLeft - 60, 240);
    Label2.setCaption("Score: ");
    Label2.setFont(cmdOK.font());
    Label2.setBackStyle(0);
    ScoreBarBack.move(kScoreBarLeft, 90, kScoreBarFull, 240);
    ScoreBarBack.setBackColor(ui::Color::rgb(224, 224, 224));
    ScoreBarBack.setBorderStyle(1);
    ScoreBarData.move(kScoreBarLeft, 90, 0, 240);
    ScoreBarData.setBackColor(ui::Color::rgb(0, 0, 192));

    addHtmlLabel();
    onLoad = [this] { loadWindow(); };
    layOut();
}

void frmTestMessage::loadWindow()
{
    DialogHooks& hooks = settings().scriptHooks();
    Label2.setCaption(m_content.scoreCaption);
    ScoreBarData.setWidth(std::clamp(m_content.scoreBarWidth, 0, kScoreBarFull));

    bool correct = m_content.correct();
    if (m_content.runOutcomeHandler)
        m_replaced = m_content.runOutcomeHandler();
    // The title first: a block's caption for the window replaces it.
    setTitle(m_content.title);
    applyThreeD();
    hooks.applyInterfaceProperties(*this, { correct ? "correct." : "incorrect." });
    (correct ? m_kept->lastCorrect : m_kept->lastIncorrect) = m_content.text;
    Sounds sounds(desktop().platform(), settings().testFolder);
    if (correct)
        sounds.correct();
    else
        sounds.incorrect();
    if (m_content.showScorePanel)
        Picture1.setVisible(true);

    place(correct ? "correct" : "incorrect");

    showText(m_content.text);
    hooks.runWindowHandler(*this, scriptName(), WindowHandler::Load);
}

void frmTestMessage::layOut()
{
    InformationWindow::layOut();
    int separator = Text1[0]->top() + Text1[0]->height() + 90;
    Picture1.setTop(separator + 30);
    cmdCancel.move(cmdOK.left() - 90 - cmdCancel.width(), cmdOK.top());
}

}
