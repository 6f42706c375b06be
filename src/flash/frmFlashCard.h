#pragma once

// The flashcard window ("flashcard"): the front and back card on the left,
// the card list on the right, a tool bar to move through the cards and mark
// them, a status bar with the viewing position and the time, and the File,
// Options and Help menus. Closing it writes the session log, puts the test
// folder's question bank back and ends the program.

#include "flash/CardDeck.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/Menu.h"
#include "ui/PictureBox.h"
#include "ui/StatusBar.h"
#include "ui/TextBox.h"
#include "ui/Timer.h"
#include "ui/Toolbar.h"

#include <array>
#include <string>

namespace kv::session {
class Session;
}

namespace kv::flash {

class frmFlashCard : public ui::Form {
public:
    static constexpr double kInitialRatio = 0.58;
    static constexpr int kSplitterWidth = 90;
    static constexpr std::array<int, 7> kTextSizes { 8, 10, 12, 14, 16, 20, 24 };

    explicit frmFlashCard(session::Session& session);

    const CardDeck& deck() const { return m_deck; }

    // Shows the card of the list's selected row (list click, Back, Next).
    void showSelectedCard();
    void revealAnswer();
    void back();
    void next();
    void mark(bool correct);
    void openGrade();
    // Sorts the list by a column (a click on its header).
    void sortByColumn(int column);
    void chooseTextSize(int index);
    void setCardColour(ui::Color colour);
    void setTextColour(ui::Color colour);
    void printCurrentCard();
    // Journals the deck session (the card shown, every card's status) so an
    // interrupted session can be taken up again.
    void saveJournal();
    // Lays out the card area, the splitter and the list for the window's size.
    void layOut();

    ui::Toolbar& Toolbar1;
    ui::StatusBar& StatusBar1;
    ui::PictureBox& picCards;
    ui::Label& lblQshadow;
    ui::Label& txtQ;
    ui::TextBox& txtQuestion;
    ui::Label& lblAshadow;
    ui::Label& txtA;
    ui::TextBox& txtAnswer;
    ui::PictureBox& picSplitter;
    ui::PictureBox& picList;
    ui::ListView& ListView1;
    ui::Timer& Timer1;

    ui::Menu& mnuFile;
    ui::Menu& mnuPrint;
    ui::Menu& mnuPrintSeparator;
    ui::Menu& mnuExit;
    ui::Menu& mnuOptions;
    ui::Menu& mnuAutoReveal;
    ui::Menu& mnuDisplayTopic;
    ui::Menu& mnuDisplayWeight;
    ui::Menu& mnuTextSize;
    std::array<ui::Menu*, 7> mnuSize;
    ui::Menu& mnuCardColor;
    ui::Menu& mnuTextColor;
    ui::Menu& mnuHelp;
    ui::Menu& mnuHelpUsing;
    ui::Menu& mnuHelpSeparator;
    ui::Menu& mnuAbout;

private:
    void loadWindow();
    void fillList();
    void refreshList();
    void toolbarPressed(int index);
    void splitterMouse(ui::MouseAction action, const ui::MouseEvent& event);
    void writeSessionLog();
    void chooseColour(bool cardColour);
    // Gives each card's text box a scroll bar when its text does not fit.
    void fitCardTexts();
    // The width of a list column for a list area `listArea` twips wide.
    int columnWidth(std::size_t column, int listArea) const;

    session::Session& m_session;
    CardDeck m_deck;
    double m_ratio { kInitialRatio };
    int m_dragStartX { -1 };
    int m_columnsArea { -1 };  // the list area width the column widths were last set for
    bool m_closing { false };
};

}
