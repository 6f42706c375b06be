#include "flash/frmFlashCard.h"

#include "base/Vb.h"
#include "data/SessionLog.h"
#include "flash/CardText.h"
#include "flash/frmAbout.h"
#include "flash/frmColorChooser.h"
#include "flash/frmFlashHelp.h"
#include "flash/frmGrade.h"
#include "flash/frmMsgBox.h"
#include "results/Printing.h"
#include "session/ClientStartup.h"
#include "session/Session.h"
#include "session/SessionResume.h"
#include "ui/Desktop.h"
#include "ui/StandardFonts.h"
#include "ui/TextMetrics.h"

#include <algorithm>

namespace kv::flash {

namespace {

// The journal value holding the deck's statuses.
constexpr const char* kDeckStatuses = "deck.statuses";

constexpr const char* kLineEnd = "\r\n";
constexpr int kKeyEnter = 13;  // key codes of the list's key events
constexpr int kKeySpace = 32;
constexpr const char* kCaptionPrefix = " F L A S H C A R D S";
constexpr int kToolbarHeight = 570;
constexpr int kStatusBarHeight = 300;

// The tool bar: buttons at positions 2, 3, 5, 6 and 8, separators between.
enum ToolButton { kBack = 2, kNext = 3, kCorrect = 5, kIncorrect = 6, kGrade = 8 };
struct ToolRow {
    const char* key;
    const char* caption;  // empty: a separator
    ui::Toolbar::StandardIcon icon;
    const char* toolTip;
};
constexpr std::array<ToolRow, 8> kToolRows { {
    { "sep1", "", ui::Toolbar::StandardIcon::None, "" },
    { "Back", " Back ", ui::Toolbar::StandardIcon::Back, "Previous card (Up in the list)" },
    { "Next", " Next ", ui::Toolbar::StandardIcon::Forward, "Next card (Down in the list)" },
    { "sep2", "", ui::Toolbar::StandardIcon::None, "" },
    { "Correct", " Correct ", ui::Toolbar::StandardIcon::Accept, "Mark this card correct (Alt+C)" },
    { "Incorrect", " Incorrect ", ui::Toolbar::StandardIcon::Reject, "Mark this card incorrect (Alt+I)" },
    { "sep3", "", ui::Toolbar::StandardIcon::None, "" },
    { "Grade", " Grade ", ui::Toolbar::StandardIcon::Summary, "Show the grade (Alt+G)" },
} };

// The tool bar never takes the focus, so its marking buttons have keys of
// their own, taken by the window before the focused control (the list) sees
// them; the tool tips above name them.
struct ToolKey {
    int keyCode;
    ToolButton button;
};
constexpr ToolKey kToolKeys[] = { { 'C', kCorrect }, { 'I', kIncorrect }, { 'G', kGrade } };

ui::Color colourOf(const data::Rgb& rgb)
{
    return ui::Color::rgb(rgb.red, rgb.green, rgb.blue);
}

// The column shares of the list area: "Card #", "Status", "Weight", "Topic".
constexpr std::array<std::pair<const char*, int>, 4> kColumns { { { "Card #", 20 }, { "Status", 28 },
                                                                   { "Weight", 20 }, { "Topic", 28 } } };

// The list's small icons, 16 x 16 pixels (15 twips each): a card in the row's
// colour, blank while incomplete (8), with an open corner once viewed (6), with
// a check mark when marked correct (3) and a cross when marked incorrect (4).
// The other places of the list hold the plain card.
std::vector<ui::DisplayList> cardIcons()
{
    constexpr int p = ui::kTwipsPerPixel;
    auto add = [](ui::DisplayList& icon, ui::DisplayItem::Kind kind, ui::Rect rect, ui::Color c, int width) {
        ui::DisplayItem item;
        item.kind = kind;
        item.rect = rect;
        item.color = c;
        item.lineWidth = width;
        icon.add(std::move(item));
    };
    auto fill = [&](ui::DisplayList& icon, int x, int y, int w, int h, ui::Color c) {
        add(icon, ui::DisplayItem::Kind::FillRect, { x * p, y * p, w * p, h * p }, c, 1);
    };
    auto frame = [&](ui::DisplayList& icon, int x, int y, int w, int h, ui::Color c) {
        add(icon, ui::DisplayItem::Kind::Rect, { x * p, y * p, w * p, h * p }, c, 1);
    };
    auto line = [&](ui::DisplayList& icon, int x1, int y1, int x2, int y2, ui::Color c, int width) {
        add(icon, ui::DisplayItem::Kind::Line, { x1 * p, y1 * p, (x2 - x1) * p, (y2 - y1) * p }, c, width);
    };
    auto card = [&](ui::Color edge, ui::Color face) {
        ui::DisplayList icon;
        fill(icon, 2, 3, 12, 10, face);
        frame(icon, 2, 3, 12, 10, edge);
        return icon;
    };
    auto lookColour = [](CardStatus status) {
        const StatusLook& look = lookOf(status);
        return ui::Color::rgb(look.red, look.green, look.blue);
    };
    const ui::Color white = ui::Color::rgb(255, 255, 255);
    const ui::Color paper = ui::Color::rgb(255, 252, 230);

    std::vector<ui::DisplayList> icons(8, card(lookColour(CardStatus::Incomplete), white));

    ui::DisplayList& incomplete = icons[static_cast<std::size_t>(lookOf(CardStatus::Incomplete).icon - 1)];
    incomplete = card(lookColour(CardStatus::Incomplete), white);
    for (int y : { 6, 8, 10 })
        line(incomplete, 4, y, 11, y, ui::Color::rgb(176, 176, 176), 1);

    const ui::Color viewedColour = lookColour(CardStatus::Viewed);
    ui::DisplayList& viewed = icons[static_cast<std::size_t>(lookOf(CardStatus::Viewed).icon - 1)];
    viewed = card(viewedColour, paper);
    fill(viewed, 10, 3, 4, 4, white);
    line(viewed, 10, 3, 10, 6, viewedColour, 1);
    line(viewed, 10, 6, 13, 6, viewedColour, 1);
    for (int y : { 6, 8, 10 })
        line(viewed, 4, y, y == 6 ? 8 : 11, y, viewedColour, 1);

    const ui::Color correctColour = lookColour(CardStatus::Correct);
    ui::DisplayList& correct = icons[static_cast<std::size_t>(lookOf(CardStatus::Correct).icon - 1)];
    correct = card(correctColour, paper);
    line(correct, 4, 8, 7, 11, correctColour, 2);
    line(correct, 7, 11, 12, 5, correctColour, 2);

    const ui::Color incorrectColour = lookColour(CardStatus::Incorrect);
    ui::DisplayList& incorrect = icons[static_cast<std::size_t>(lookOf(CardStatus::Incorrect).icon - 1)];
    incorrect = card(incorrectColour, paper);
    line(incorrect, 5, 5, 11, 11, incorrectColour, 2);
    line(incorrect, 11, 5, 5, 11, incorrectColour, 2);
    return icons;
}

// The room a text box keeps inside its edges for the text's margins, and the
// width of a vertical scroll bar, in twips.
constexpr int kTextMargins = 150;
constexpr int kScrollBarWidth = 255;
// The room a column header keeps beside its caption, and a row's small icon
// with the gap after it, in twips.
constexpr int kCaptionMargins = 120;
constexpr int kIconRoom = 16 * ui::kTwipsPerPixel + 90;

// A card's text box scrolls (a vertical bar) only when its text, wrapped at the
// box's width, is taller than the box; a card that fits looks as it always did.
void fitScrollBar(ui::TextBox& box, const ui::TextMetrics& metrics)
{
    const int room = box.width() - kTextMargins - kScrollBarWidth;
    const bool tall = box.width() > 0 && box.height() > 0
        && metrics.wrappedHeight(box.font(), box.text(), std::max(1, room)) > box.height() - kTextMargins;
    const int bars = tall ? 2 : 0;
    if (box.scrollBars() != bars)
        box.setScrollBars(bars);
}

ui::ListView::RowLook rowLookOf(CardStatus status)
{
    const StatusLook& look = lookOf(status);
    ui::ListView::RowLook row;
    row.foreColor = ui::Color::rgb(look.red, look.green, look.blue);
    row.smallIcon = look.icon;
    return row;
}

}

frmFlashCard::frmFlashCard(session::Session& session)
    : ui::Form(session.desktop(), "frmFlashCard", "flashcard")
    , Toolbar1(add<ui::Toolbar>("Toolbar1"))
    , StatusBar1(add<ui::StatusBar>("StatusBar1"))
    , picCards(add<ui::PictureBox>("picCards"))
    , lblQshadow(add<ui::Label>("lblQshadow"))
    , txtQ(add<ui::Label>("txtQ"))
    , txtQuestion(add<ui::TextBox>("txtQuestion"))
    , lblAshadow(add<ui::Label>("lblAshadow"))
    , txtA(add<ui::Label>("txtA"))
    , txtAnswer(add<ui::TextBox>("txtAnswer"))
    , picSplitter(add<ui::PictureBox>("picSplitter"))
    , picList(add<ui::PictureBox>("picList"))
    , ListView1(add<ui::ListView>("ListView1"))
    , Timer1(add<ui::Timer>("Timer1"))
    , mnuFile(add<ui::Menu>("mnuFile"))
    , mnuPrint(add<ui::Menu>("mnuPrint", &mnuFile))
    , mnuPrintSeparator(add<ui::Menu>("mnuPrintSeparator", &mnuFile))
    , mnuExit(add<ui::Menu>("mnuExit", &mnuFile))
    , mnuOptions(add<ui::Menu>("mnuOptions"))
    , mnuAutoReveal(add<ui::Menu>("mnuAutoReveal", &mnuOptions))
    , mnuDisplayTopic(add<ui::Menu>("mnuDisplayTopic", &mnuOptions))
    , mnuDisplayWeight(add<ui::Menu>("mnuDisplayWeight", &mnuOptions))
    , mnuTextSize(add<ui::Menu>("mnuTextSize", &mnuOptions))
    , mnuSize { &add<ui::Menu>("mnuSize", &mnuTextSize, 0), &add<ui::Menu>("mnuSize", &mnuTextSize, 1),
                &add<ui::Menu>("mnuSize", &mnuTextSize, 2), &add<ui::Menu>("mnuSize", &mnuTextSize, 3),
                &add<ui::Menu>("mnuSize", &mnuTextSize, 4), &add<ui::Menu>("mnuSize", &mnuTextSize, 5),
                &add<ui::Menu>("mnuSize", &mnuTextSize, 6) }
    , mnuCardColor(add<ui::Menu>("mnuCardColor", &mnuOptions))
    , mnuTextColor(add<ui::Menu>("mnuTextColor", &mnuOptions))
    , mnuHelp(add<ui::Menu>("mnuHelp"))
    , mnuHelpUsing(add<ui::Menu>("mnuHelpUsing", &mnuHelp))
    , mnuHelpSeparator(add<ui::Menu>("mnuHelpSeparator", &mnuHelp))
    , mnuAbout(add<ui::Menu>("mnuAbout", &mnuHelp))
    , m_session(session)
{
    setBorderStyle(2);

    for (const ToolRow& row : kToolRows) {
        ui::Toolbar::Button button;
        button.key = row.key;
        button.caption = row.caption;
        button.icon = row.icon;
        button.toolTip = row.toolTip;
        button.enabled = row.caption[0] != '\0';
        Toolbar1.addButton(std::move(button));
    }
    Toolbar1.onButtonClick = [this](int index) { toolbarPressed(index); };
    setKeyPreview(true);
    onKeyDown = [this](ui::KeyEvent& e) {
        // The cards never take the focus, so a text taller than its card is
        // scrolled from the list: Shift with Page Down or Page Up scrolls the
        // answer, Ctrl with them the question.
        if ((e.keyCode == ui::keys::PageDown || e.keyCode == ui::keys::PageUp)
            && (e.shift == ui::kShiftMask || e.shift == ui::kCtrlMask)) {
            ui::TextBox& card = e.shift == ui::kShiftMask ? txtAnswer : txtQuestion;
            card.scrollPages(e.keyCode == ui::keys::PageDown ? 1 : -1);
            e.keyCode = 0;
            return;
        }
        if (e.shift != ui::kAltMask)
            return;
        for (const ToolKey& key : kToolKeys) {
            if (e.keyCode == key.keyCode) {
                e.keyCode = 0;
                toolbarPressed(key.button);
                return;
            }
        }
    };

    StatusBar1.addPanel("", 4200);
    StatusBar1.addPanel("", 1440);

    picCards.setBorderStyle(0);
    picList.setBorderStyle(0);
    picSplitter.setBorderStyle(0);
    picSplitter.setMousePointer(ui::MousePointer::SizeWE);
    picSplitter.onMouseDown = [this](const ui::MouseEvent& e) { splitterMouse(ui::MouseAction::Down, e); };
    picSplitter.onMouseMove = [this](const ui::MouseEvent& e) { splitterMouse(ui::MouseAction::Move, e); };
    picSplitter.onMouseUp = [this](const ui::MouseEvent& e) { splitterMouse(ui::MouseAction::Up, e); };

    for (ui::Label* label : { &lblQshadow, &txtQ, &lblAshadow, &txtA })
        label->setContainer(&picCards);
    for (ui::Label* shadow : { &lblQshadow, &lblAshadow })
        shadow->setBackColor(ui::Color::rgb(96, 96, 96));
    txtQ.setBorderStyle(1);
    txtA.setBorderStyle(1);

    ui::Font cardFont { "Verdana", 12 };
    for (ui::TextBox* box : { &txtQuestion, &txtAnswer }) {
        box->setContainer(&picCards);
        box->setMultiLine(true);
        box->setBorderStyle(0);
        box->setLocked(true);
        box->setFont(cardFont);
        box->setTabStop(false);
        // The cards are read, not typed into: the focus goes to the list.
        box->onGotFocus = [this] { (void)ListView1.setFocus(); };
        box->onKeyPress = [](int& keyAscii) { keyAscii = 0; };
    }
    txtAnswer.setText(kClickToSeeAnswer);
    txtAnswer.setMousePointer(ui::MousePointer::Hand);
    txtAnswer.onClick = [this] { revealAnswer(); };
    txtA.onClick = [this] { revealAnswer(); };

    ListView1.setContainer(&picList);
    ListView1.setView(3);
    ListView1.setFullRowSelect(true);
    ListView1.setFont(ui::fonts::tahoma());
    ListView1.onItemClick = [this](int row) {
        m_deck.view(row);
        showSelectedCard();
    };
    // The list holds the keyboard focus (the cards never take it), so Enter
    // or Space there turns the card on view over, as a click on the back
    // card does: the answer is reachable without the mouse.
    ListView1.onKeyUp = [this](ui::KeyEvent& e) {
        if (ListView1.selectedRow() != m_deck.selectedRow() && m_deck.view(ListView1.selectedRow()))
            showSelectedCard();
        else if (e.keyCode == kKeyEnter || e.keyCode == kKeySpace)
            revealAnswer();
    };
    // Space turns the card over (above) and does nothing else: a list would
    // take it as a typed character and jump to the next row beginning with a
    // space, which every card number does.
    ListView1.onKeyPress = [](int& keyAscii) {
        if (keyAscii == kKeySpace)
            keyAscii = 0;
    };
    ListView1.setSmallIcons(cardIcons());
    ListView1.onColumnClick = [this](int column) { sortByColumn(column); };

    (void)Timer1.setInterval(1000);
    Timer1.onTimer = [this] { layOut(); };

    mnuFile.setCaption("&File");
    mnuPrint.setCaption("Print current flashcard");
    mnuPrint.onClick = [this] { printCurrentCard(); };
    mnuPrintSeparator.setCaption("-");
    mnuExit.setCaption("E&xit");
    mnuExit.onClick = [this] { unload(); };

    mnuOptions.setCaption("&Options");
    mnuAutoReveal.setCaption("Auto Reveal Answer");
    mnuDisplayTopic.setCaption("Display Topic");
    mnuDisplayWeight.setCaption("Display Weight/Point Value");
    for (ui::Menu* toggle : { &mnuAutoReveal, &mnuDisplayTopic, &mnuDisplayWeight })
        toggle->onClick = [toggle] { toggle->setChecked(!toggle->checked()); };
    mnuTextSize.setCaption("Text Size");
    for (std::size_t i = 0; i < mnuSize.size(); ++i) {
        mnuSize[i]->setCaption(std::to_string(kTextSizes[i]) + " pt.");
        mnuSize[i]->setChecked(kTextSizes[i] == 12);
        mnuSize[i]->onClick = [this, i] { chooseTextSize(static_cast<int>(i)); };
    }
    mnuCardColor.setCaption("Flashcard Color");
    mnuCardColor.onClick = [this] { chooseColour(true); };
    mnuTextColor.setCaption("Text Color");
    mnuTextColor.onClick = [this] { chooseColour(false); };

    mnuHelp.setCaption("&Help");
    mnuHelpUsing.setCaption("Help Using Flashcards");
    mnuHelpUsing.setShortcut("F1");  // the desktop's key for help
    mnuHelpUsing.onClick = [this] {
        frmFlashHelp help(desktop(), this);
        help.showModal();
    };
    mnuHelpSeparator.setCaption("-");
    mnuAbout.setCaption("About Flashcards");
    mnuAbout.onClick = [this] {
        frmAbout about(desktop(), m_session.headerText(data::HeaderField::TestName), session::versionText(), this);
        about.showModal();
    };

    onLoad = [this] { loadWindow(); };
    onResize = [this] { layOut(); };
    onActivate = [this] { layOut(); };
    onUnload = [this](bool&) { writeSessionLog(); };
}

void frmFlashCard::loadWindow()
{
    session::Session& s = m_session;
    std::string testName = s.headerText(data::HeaderField::TestName);
    setCaption(std::string(kCaptionPrefix) + "   -   " + testName);
    bool printable = s.headerFlag(data::HeaderField::AllowPrint);
    mnuPrint.setVisible(printable);
    mnuPrintSeparator.setVisible(printable);

    ui::Size screen = desktop().screenSize();
    int width = screen.width * 8 / 10;
    int height = screen.height * 8 / 10;
    move((screen.width - width) / 2, (screen.height - height) / 2, width, height);

    auto count = s.folder().countQuestions();
    int cards = count ? count.value() : 0;
    if (cards <= 0) {
        frmMsgBox::ShowMessageBox(s,
                                  "Generated Test has less than 2 questions, and will therefore now be ended "
                                  "(valid tests must have 2 or more questions).",
                                  session::kInvalidTestTitle);
        if (!s.isNetwork())
            (void)s.folder().restoreWorkingFiles(data::SessionOptions {});
        m_closing = true;
        s.endProgram(session::kExitRefused);
        return;
    }
    s.questionTotal = cards;

    // The test's appearance.
    s.dialogSettings.dialogTitle = testName;
    ui::Color area = colourOf(s.header.colour(data::HeaderField::QuestionAreaColor));
    ui::Color text = colourOf(s.header.colour(data::HeaderField::TextColor));
    for (ui::Control* card : std::initializer_list<ui::Control*> { &txtQ, &txtA, &txtQuestion, &txtAnswer }) {
        card->setBackColor(area);
        card->setForeColor(text);
    }
    std::string fontName = base::trimSpaces(s.headerText(data::HeaderField::FontName));
    for (ui::TextBox* box : { &txtQuestion, &txtAnswer }) {
        ui::Font font = box->font();
        if (!fontName.empty())
            font.name = fontName;
        font.bold = s.headerFlag(data::HeaderField::FontBold);
        box->setFont(font);
    }

    // The columns take their share of the list area as the window opens, and
    // again whenever the area changes width.
    layOut();
    int listArea = picList.width();
    for (const auto& [column, share] : kColumns)
        ListView1.addColumn(column, columnWidth(ListView1.columns().size(), listArea));
    m_columnsArea = listArea;

    fillList();
    if (m_deck.size() > 0) {
        // A deck session taken up again: the marks and the card it was on.
        if (s.resumed) {
            m_deck.restoreStatusDigits(s.resumed->value(kDeckStatuses));
            if (!m_deck.viewCard(s.resumed->questionNumber))
                m_deck.view(0);
        } else {
            m_deck.view(0);
        }
        showSelectedCard();
    }
    layOut();
}

void frmFlashCard::saveJournal()
{
    session::Session& s = m_session;
    const CardRow* row = m_deck.selected();
    // A network deck session is not journalled: its test folder is shared.
    if (!s.journalling || m_closing || !row || s.isNetwork())
        return;
    data::SessionJournal journal;
    journal.clientVersion = session::versionNumber();
    journal.workingSet = s.workingSet;
    journal.sequence = ++s.journalSequence;
    journal.questionNumber = row->card;
    // A card marked counts as answered in the offer to continue.
    journal.answers.resize(static_cast<std::size_t>(m_deck.size()));
    for (const CardRow& card : m_deck.rows()) {
        data::AnswerState& state = journal.answers[static_cast<std::size_t>(card.card - 1)];
        state.submitCount = card.status == CardStatus::Correct || card.status == CardStatus::Incorrect ? 1 : 0;
        state.result = card.status == CardStatus::Correct ? data::AnswerResult::Correct : data::AnswerResult::Wrong;
    }
    journal.values.emplace_back(session::kJournalKind, s.journalKind);
    journal.values.emplace_back(kDeckStatuses, m_deck.statusDigits());
    (void)s.folder().writeJournal(journal);
}

void frmFlashCard::fillList()
{
    session::Session& s = m_session;
    const data::Scrambler& scrambler = s.scrambler();
    int cards = s.questionTotal;
    std::vector<std::string> weights(static_cast<std::size_t>(cards));
    std::vector<std::string> topics(static_cast<std::size_t>(cards));
    for (int n = 1; n <= cards; ++n) {
        // A record that cannot be read gives a row without weight or topic.
        auto record = s.folder().readQuestion(n);
        if (!record)
            continue;
        weights[static_cast<std::size_t>(n - 1)] = record.value().text(data::QuestionField::Weight, scrambler);
        topics[static_cast<std::size_t>(n - 1)] = record.value().text(data::QuestionField::Category, scrambler);
    }
    std::vector<float> values = CardDeck::pointValues(s.headerText(data::HeaderField::TotalPoints), weights);
    for (std::size_t i = 0; i < weights.size(); ++i)
        m_deck.addCard(weights[i], topics[i], values[i]);

    refreshList();
}

void frmFlashCard::refreshList()
{
    // Hiding the list while it is filled takes the keyboard focus from it;
    // it gets the focus back, or the next arrow key would go nowhere.
    const bool focused = focusedControl() == &ListView1;
    ListView1.setVisible(false);
    ListView1.clear();
    for (const CardRow& row : m_deck.rows())
        ListView1.addRow(CardDeck::rowTexts(row), rowLookOf(row.status));
    (void)ListView1.setSelectedRow(m_deck.selectedRow());
    ListView1.setVisible(true);
    if (focused)
        (void)ListView1.setFocus();
}

void frmFlashCard::showSelectedCard()
{
    const CardRow* row = m_deck.selected();
    if (!row)
        return;
    session::Session& s = m_session;
    auto record = s.folder().readQuestion(row->card);
    if (record) {
        s.question = record.value();
        s.questionNumber = row->card;
    }
    CardFront front;
    front.showTopic = mnuDisplayTopic.checked();
    front.showWeight = mnuDisplayWeight.checked();
    front.topic = row->topic;
    front.weight = row->weight;
    front.pointValue = row->pointValue;
    if (record)
        front.question = s.folder().resolveText(record.value().text(data::QuestionField::QuestionText, s.scrambler()),
                                                data::TextKind::QuestionText);
    txtQuestion.setText(frontText(front));
    if (mnuAutoReveal.checked())
        revealAnswer();
    else
        txtAnswer.setText(kClickToSeeAnswer);
    fitCardTexts();
    refreshList();
    (void)StatusBar1.setPanelText(1, m_deck.positionText());
    saveJournal();
}

void frmFlashCard::revealAnswer()
{
    session::Session& s = m_session;
    if (s.questionNumber <= 0)
        return;
    const data::QuestionRecord& record = s.question;
    std::array<std::string, 8> choices;
    std::array<bool, 8> correct {};
    for (int i = 1; i <= data::kChoiceCount; ++i) {
        choices[static_cast<std::size_t>(i - 1)] = record.text(data::QuestionField::Choices, s.scrambler(), i);
        correct[static_cast<std::size_t>(i - 1)] = record.isChoiceCorrect(i, s.scrambler());
    }
    std::string explanation = s.folder().resolveText(record.text(data::QuestionField::Explanation, s.scrambler()),
                                                     data::TextKind::Explanation);
    txtAnswer.setText(backText(choices, correct, explanation));
    fitScrollBar(txtAnswer, desktop().textMetrics());
}

void frmFlashCard::back()
{
    m_deck.back();
    showSelectedCard();
}

void frmFlashCard::next()
{
    m_deck.next();
    showSelectedCard();
}

void frmFlashCard::mark(bool correct)
{
    m_deck.mark(correct);
    refreshList();
    saveJournal();
}

void frmFlashCard::openGrade()
{
    frmGrade grade(m_session, m_deck.rows(), this);
    grade.showModal();
}

void frmFlashCard::sortByColumn(int column)
{
    if (column < 0 || column > 3)
        return;
    m_deck.sortBy(static_cast<CardColumn>(column));
    refreshList();
    (void)StatusBar1.setPanelText(1, m_deck.positionText());
    saveJournal();
}

void frmFlashCard::toolbarPressed(int index)
{
    switch (index) {
    case kBack: back(); break;
    case kNext: next(); break;
    case kCorrect: mark(true); break;
    case kIncorrect: mark(false); break;
    case kGrade: openGrade(); break;
    default: break;
    }
}

void frmFlashCard::chooseTextSize(int index)
{
    if (index < 0 || index >= static_cast<int>(mnuSize.size()))
        return;
    for (ui::Menu* size : mnuSize)
        size->setChecked(false);
    mnuSize[static_cast<std::size_t>(index)]->setChecked(true);
    for (ui::TextBox* box : { &txtQuestion, &txtAnswer }) {
        ui::Font font = box->font();
        font.size = kTextSizes[static_cast<std::size_t>(index)];
        box->setFont(font);
    }
    fitCardTexts();
}

void frmFlashCard::fitCardTexts()
{
    for (ui::TextBox* box : { &txtQuestion, &txtAnswer })
        fitScrollBar(*box, desktop().textMetrics());
}

void frmFlashCard::setCardColour(ui::Color colour)
{
    for (ui::Control* part : std::initializer_list<ui::Control*> { &txtQ, &txtA, &txtQuestion, &txtAnswer })
        part->setBackColor(colour);
}

void frmFlashCard::setTextColour(ui::Color colour)
{
    txtQuestion.setForeColor(colour);
    txtAnswer.setForeColor(colour);
}

void frmFlashCard::chooseColour(bool cardColour)
{
    if (cardColour) {
        frmColorChooser chooser(desktop(), ChooserKind::CardColour, txtQuestion.backColor(),
                                [this](ui::Color c) { setCardColour(c); }, this);
        chooser.showModal();
    } else {
        frmColorChooser chooser(desktop(), ChooserKind::TextColour, txtQuestion.foreColor(),
                                [this](ui::Color c) { setTextColour(c); }, this);
        chooser.showModal();
    }
}

void frmFlashCard::printCurrentCard()
{
    session::Session& s = m_session;
    const CardRow* row = m_deck.selected();
    if (!row)
        return;
    results::Printing printing(s.platform(), s.headerText(data::HeaderField::TestName));
    if (!printing.PrinterAvailable()) {
        frmMsgBox::ShowMessageBox(s, kNoPrinterMessage, "Print Failed", this);
        return;
    }
    printing.ResetPrintStyles();
    std::string heading = "FLASHCARD # " + std::to_string(row->card) + kLineEnd + kLineEnd;
    printing.PrintTextBlock(heading, 600, 600, "Verdana", 20, false, 600);
    printing.PrintTextBlock(txtQuestion.text(), 600, 600, "Verdana", 14);

    std::string answer;
    for (int i = 1; i <= data::kChoiceCount; ++i)
        if (s.question.isChoiceCorrect(i, s.scrambler()))
            answer += s.question.text(data::QuestionField::Choices, s.scrambler(), i) + kLineEnd;
    printing.PrintTextBlock(heading, 600, 600, "Verdana", 20, false, 600 + printing.pageHeight() / 2);
    printing.PrintTextBlock(answer, 600, 600, "Verdana", 14);
    base::Status sent = printing.EndPrintJob();
    if (sent)
        frmMsgBox::ShowMessageBox(s, "This Flashcard was successfully sent to the printer.", "Flashcard Printed", this);
    else
        frmMsgBox::ShowMessageBox(s, "The flashcard could not be printed: " + sent.message(), "Print Failed", this);
}

void frmFlashCard::layOut()
{
    (void)StatusBar1.setPanelText(2, m_session.clock().timeText());
    int width = scaleWidth();
    int statusTop = scaleHeight() - kStatusBarHeight;
    if (width <= 0 || statusTop <= 0)
        return;
    StatusBar1.move(0, statusTop, width, kStatusBarHeight);
    Toolbar1.move(0, 0, std::max(0, width - 300), kToolbarHeight);

    int areaHeight = std::max(0, statusTop - 600);
    int areaWidth = static_cast<int>(width * m_ratio);
    picCards.move(0, kToolbarHeight, areaWidth, areaHeight);
    picSplitter.move(areaWidth, kToolbarHeight, kSplitterWidth, areaHeight);
    int listLeft = areaWidth + kSplitterWidth;
    int listWidth = std::max(0, width - listLeft - 180);
    picList.move(listLeft, kToolbarHeight, listWidth, areaHeight);

    int cardWidth = std::max(0, areaWidth - 200);
    int cardHeight = std::max(0, areaHeight / 2 - 180);
    int frontTop = 90;
    int backTop = frontTop + cardHeight + 90;
    txtQ.move(100, frontTop, cardWidth, cardHeight);
    txtA.move(100, backTop, cardWidth, cardHeight);
    lblQshadow.move(130, frontTop + 30, cardWidth, cardHeight);
    lblAshadow.move(130, backTop + 30, cardWidth, cardHeight);
    int boxWidth = std::max(0, cardWidth - 300);
    int boxHeight = std::max(0, cardHeight - 300);
    txtQuestion.move(250, frontTop + 150, boxWidth, boxHeight);
    txtAnswer.move(250, backTop + 150, boxWidth, boxHeight);
    fitCardTexts();

    ListView1.move(15, 15, std::max(0, listWidth - 90), std::max(0, areaHeight - 75));
    // Widths a student set by dragging a header edge stay until the area changes.
    if (ListView1.columns().size() == kColumns.size() && listWidth != m_columnsArea) {
        m_columnsArea = listWidth;
        for (std::size_t i = 0; i < kColumns.size(); ++i)
            (void)ListView1.setColumnWidth(static_cast<int>(i), columnWidth(i, listWidth));
    }
}

int frmFlashCard::columnWidth(std::size_t column, int listArea) const
{
    // The column's share of the list area, but never so narrow that its caption
    // is cut: in a narrow window the list scrolls sideways instead.
    const ui::TextMetrics& metrics = desktop().textMetrics();
    auto shareOrCaption = [&](std::size_t i) {
        const auto& [caption, share] = kColumns[i];
        return std::max(std::max(0, listArea) * share / 100,
                        metrics.textWidth(ListView1.font(), caption) + kCaptionMargins);
    };
    // "Card #" also keeps room for its icon and a card number (" 0000"); what it
    // needs beyond its share comes out of "Status", the column with room to spare.
    const int cardRoom = kIconRoom + metrics.textWidth(ListView1.font(), " 0000") + kCaptionMargins;
    const int cardExtra = std::max(0, cardRoom - shareOrCaption(0));
    if (column == 0)
        return shareOrCaption(0) + cardExtra;
    if (column == 1) {
        const int statusRoom = std::max(metrics.textWidth(ListView1.font(), "_Incorrect"),
                                        metrics.textWidth(ListView1.font(), "Incomplete")) + kCaptionMargins;
        return std::max(shareOrCaption(1) - cardExtra, statusRoom);
    }
    return shareOrCaption(column);
}

void frmFlashCard::splitterMouse(ui::MouseAction action, const ui::MouseEvent& event)
{
    if (event.button != ui::MouseButton::Left)
        return;
    switch (action) {
    case ui::MouseAction::Down: m_dragStartX = event.x; break;
    case ui::MouseAction::Move:
        if (m_dragStartX >= 0 && scaleWidth() > 0) {
            int areaWidth = picCards.width() + (event.x - m_dragStartX);
            areaWidth = std::clamp(areaWidth, 600, std::max(600, scaleWidth() - 1200));
            m_ratio = static_cast<double>(areaWidth) / scaleWidth();
            layOut();
        }
        break;
    case ui::MouseAction::Up: m_dragStartX = -1; break;
    }
}

void frmFlashCard::writeSessionLog()
{
    session::Session& s = m_session;
    if (m_closing)
        return;
    m_closing = true;
    if (s.studentName.empty())
        s.studentName = "Student";
    data::SessionLog log(s.folder().folder(), s.studentName);
    std::vector<data::AnswerState> states = m_deck.answerStates();
    // A log that cannot be written (a full disk, a share gone for a moment)
    // is offered again until it is written or the student gives the marks up.
    base::Status written = log.write(states);
    while (!written) {
        const std::string asked = s.AskYesNo("Your marks could not be saved: " + written.message() + kLineEnd + kLineEnd
                                                 + "Try again? (No ends the session without them.)",
                                             "Session Log");
        if (asked != "YES")
            break;
        written = log.write(states);
    }
    if (!s.isNetwork())
        (void)s.folder().restoreWorkingFiles(data::SessionOptions {});
    s.endProgram(0);
}

}
