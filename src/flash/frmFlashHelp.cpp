#include "flash/frmFlashHelp.h"

#include "flash/frmMsgBox.h"
#include "ui/Desktop.h"
#include "ui/StandardFonts.h"
#include "ui/TextMetrics.h"

#include <algorithm>

namespace kv::flash {

namespace {

// The room a text box keeps inside its edges for the text's margins, and the
// width of its vertical scroll bar, in twips.
constexpr int kTextMargins = 150;
constexpr int kScrollBarWidth = 255;

}

const char* frmFlashHelp::helpText()
{
    return "NAVIGATION\r\n"
           "Each question of the test is one flashcard. The front card (top) shows the question; "
           "click the back card (below it) to see the answer and its explanation. Use the Back and Next "
           "buttons to move through the cards in the order of the card list on the right, or click a card "
           "in the list to go to it directly; with the keyboard, the Up and Down arrows move through the list "
           "and Enter or Space shows the answer; Shift+Page Down and Shift+Page Up scroll a long answer, "
           "Ctrl+Page Down and Ctrl+Page Up a long question. Click a column heading of the list to sort the "
           "cards by it.\r\n"
           "\r\n"
           "GRADING AND SCORING\r\n"
           "After looking at a card, mark it with the Correct or Incorrect button according to how well you "
           "knew the answer (the keys Alt+C and Alt+I do the same). The Status column of the list shows what "
           "you marked. The Grade button (or Alt+G) shows, for each topic, how many of its cards you marked correct and the points they are worth, and "
           "compares your cumulative score with the required score. Your marks are saved when you exit.\r\n"
           "\r\n"
           "CONFIGURING THE INTERFACE\r\n"
           "The Options menu can reveal each answer automatically, show the topic and the weight (with its "
           "point value) above each question, change the text size, and change the colour of the cards and "
           "of their text. Drag the bar between the cards and the list to give either more room.\r\n"
           "\r\n"
           "PRINTING\r\n"
           "When the test allows printing, File, Print current flashcard prints the card on view: the "
           "question on the top half of the page and its answer on the bottom half. The Print button of "
           "the grade window prints your score details.\r\n";
}

frmFlashHelp::frmFlashHelp(ui::Desktop& desktop, const ui::Form* owner)
    : ui::Form(desktop, "frmFlashHelp", "flashhelp")
    , txtHelp(add<ui::TextBox>("txtHelp"))
    , cmdClose(add<ui::CommandButton>("cmdClose"))
    , m_owner(owner)
{
    setBorderStyle(3);
    setCaption(" Help Using F L A S H C A R D S");
    move(0, 0, kWidth, kHeight);

    txtHelp.setMultiLine(true);
    txtHelp.setScrollBars(2);
    txtHelp.setLocked(true);
    txtHelp.setFont(ui::Font { "Tahoma", 9 });
    txtHelp.setText(helpText());
    // The focus never rests in the text, so it cannot be scrolled from the
    // keyboard: the window is made tall enough for the whole text, as far as
    // the screen allows (beyond that the text scrolls with the mouse).
    const int textWidth = scaleWidth() - 240;
    const int textHeight = desktop.textMetrics().wrappedHeight(txtHelp.font(), txtHelp.text(),
                                                               std::max(1, textWidth - kTextMargins - kScrollBarWidth))
        + kTextMargins;
    const int wanted = std::max(kHeight, textHeight + 840 + (height() - scaleHeight()));
    move(0, 0, kWidth, std::min(wanted, desktop.availableScreenSize().height));
    txtHelp.move(120, 120, textWidth, scaleHeight() - 840);
    txtHelp.setTabIndex(1);
    txtHelp.onGotFocus = [this] { (void)cmdClose.setFocus(); };

    cmdClose.setCaption("Close");
    cmdClose.move(scaleWidth() / 2 - 600, scaleHeight() - 570, 1200, 375);
    cmdClose.setDefault(true);
    cmdClose.setCancel(true);
    cmdClose.setTabIndex(0);
    cmdClose.onClick = [this] { unload(); };

    onLoad = [this] { centreOnOwner(*this, m_owner); };
}

}
