#include "session/SessionScriptHost.h"

#include "base/File.h"
#include "base/Path.h"
#include "script/FileCommands.h"
#include "script/ScriptState.h"
#include "base/Vb.h"
#include "dialogs/InputDialogs.h"
#include "dialogs/PictureAnswerWindows.h"
#include "dialogs/frmInput.h"
#include "dialogs/frmInputDoc.h"
#include "dialogs/frmInputList.h"
#include "dialogs/frmInputOrder.h"
#include "dialogs/frmQuestion.h"
#include "dialogs/frmaMsgBox.h"
#include "results/ReportBuilders.h"
#include "results/ReportQuestions.h"
#include "script/ScriptXml.h"
#include "session/FormObjectCommands.h"
#include "session/EndOfTest.h"
#include "session/InterfaceStyler.h"
#include "session/OutsideStatements.h"
#include "session/Session.h"
#include "session/SessionMail.h"
#include "session/SessionNames.h"
#include "session/WindowStandIns.h"
#include "script/ScriptInterpreter.h"
#include "session/frmBackground.h"
#include "session/frmMain.h"
#include "ui/Backend.h"
#include "ui/Control.h"
#include "ui/Desktop.h"
#include "ui/Form.h"

#include <array>

namespace kv::session {

namespace {

using data::QuestionField;
using script::NameKey;

// Main-window controls pressed by the script's "click" targets.
struct PressRow {
    std::string_view target;
    std::string_view control;
    int index;
};
constexpr std::array kPresses {
    PressRow { "print", "cmdPrint", -1 },
    PressRow { "help", "cmdHelp", -1 },
    PressRow { "hint", "cmdExplanation", -1 },
    PressRow { "show", "cmdShowAnswers", -1 },
    PressRow { "end", "cmdExit", -1 },
    PressRow { "review", "cmdReview", -1 },
    PressRow { "mark", "chkMarkQuestion", -1 },
    PressRow { "qbutton", "cmdShowExhibit", -1 },
};

}

SessionScriptHost::SessionScriptHost(Session& session)
    : m_session(session)
{
}

SessionScriptHost::~SessionScriptHost() = default;

std::string SessionScriptHost::questionValue(NameKey key, int questionIndex)
{
    Session& s = m_session;
    const data::Scrambler& sc = s.scrambler();
    data::QuestionRecord record = s.question;
    int number = s.questionNumber;
    if (questionIndex != script::kCurrentQuestion) {
        if (!s.hasFolder())
            return script::missingValue(key);
        auto read = s.folder().readQuestion(questionIndex);
        if (!read)
            return script::missingValue(key);
        record = read.value();
        number = questionIndex;
    }
    const data::AnswerState* state = number >= 1 && number <= s.scoring.questionCount() ? &s.scoring.state(number) : nullptr;
    const auto resolved = [&](QuestionField field, data::TextKind kind) {
        const std::string text = record.text(field, sc);
        return s.hasFolder() ? s.folder().resolveText(text, kind) : text;
    };
    switch (key) {
    case NameKey::QuestionNumber: return std::to_string(number);
    case NameKey::QuestionWeight: return record.text(QuestionField::Weight, sc);
    case NameKey::QuestionText: return resolved(QuestionField::QuestionText, data::TextKind::QuestionText);
    case NameKey::QuestionExplanation: return resolved(QuestionField::Explanation, data::TextKind::Explanation);
    case NameKey::QuestionCategory: return record.text(QuestionField::Category, sc);
    case NameKey::QuestionId: return SessionNames::questionId(record.text(QuestionField::QuestionId, sc));
    case NameKey::QuestionCorrectAnswer: {
        std::string out;
        for (int c = 1; c <= data::kChoiceCount; ++c)
            if (record.isChoiceCorrect(c, sc))
                out += record.text(QuestionField::Choices, sc, c) + "\r\n";
        return out;
    }
    case NameKey::QuestionAnswerStatus: return state ? std::to_string(static_cast<int>(state->result)) : "0";
    case NameKey::QuestionViews: return state ? std::to_string(state->submitCount) : "-1";
    case NameKey::QuestionPointValue: return state ? script::singleText(state->pointValue) : "-1";
    case NameKey::QuestionStudentAnswer: {
        if (record.isTypedAnswer(sc)) {
            const std::string typed = state ? base::trimSpaces(state->typedAnswer) : std::string();
            return "\"" + (typed.empty() ? std::string("[No Answer Given]") : typed) + "\"";
        }
        std::string out;
        for (int c = 0; state && c < data::kChoiceCount; ++c)
            if (state->choiceSelected[c])
                out += std::string("(") + static_cast<char>('A' + c) + ") ";
        return out.empty() ? "[None]" : out;
    }
    default:
        if (key >= NameKey::QuestionChoiceA && key <= NameKey::QuestionChoiceH)
            return record.text(QuestionField::Choices, sc,
                               static_cast<int>(key) - static_cast<int>(NameKey::QuestionChoiceA) + 1);
        return script::missingValue(key);
    }
}

// The result reports over the working question file and the answer states
// as they stand; nothing when the name is not a report's.
namespace {

std::optional<std::string> reportValue(Session& s, NameKey key)
{
    using results::ReportBuilders;
    switch (key) {
    case NameKey::MissedXml: case NameKey::Missed: case NameKey::CategoryScoresFlat:
    case NameKey::CategoryScoresColumn: case NameKey::CategoryScoresXml: case NameKey::AllQuestionsXml:
    case NameKey::AllQuestions: case NameKey::CompleteListHtml: case NameKey::IncorrectListHtml:
    case NameKey::CategoryScoreTableHtml: case NameKey::CategoryScoreText: break;
    default: return std::nullopt;
    }
    std::vector<results::ReportedQuestion> questions;
    if (s.hasFolder())
        questions = results::ReportQuestions::read(s.folder(), s.scrambler());
    const results::ReportInput in { questions, s.scoring.states(), &script::escapeXml };
    switch (key) {
    case NameKey::MissedXml: return ReportBuilders::MissedQuestionsReport(in, "xml");
    case NameKey::Missed: return ReportBuilders::MissedQuestionsReport(in, "");
    case NameKey::CategoryScoresFlat: return ReportBuilders::CategoryScores(in, "flat");
    case NameKey::CategoryScoresColumn: return ReportBuilders::CategoryScores(in, "column");
    case NameKey::CategoryScoresXml: return ReportBuilders::CategoryScores(in, "xml");
    case NameKey::AllQuestionsXml: return ReportBuilders::AllQuestionsReport(in, "xml");
    case NameKey::AllQuestions: return ReportBuilders::AllQuestionsReport(in, "");
    case NameKey::CompleteListHtml: return ReportBuilders::CompleteQuestionListHtml(in);
    case NameKey::IncorrectListHtml: return ReportBuilders::IncorrectQuestionListHtml(in);
    case NameKey::CategoryScoreTableHtml: return ReportBuilders::CategoryScoreTableHtml(in);
    default: return ReportBuilders::CategoryScoreText(in);
    }
}

}

std::string SessionScriptHost::nameValue(NameKey key, std::string_view argument, int questionIndex)
{
    Session& s = m_session;
    if (key <= NameKey::QuestionPointValue)
        return questionValue(key, questionIndex);
    if (std::optional<std::string> report = reportValue(s, key))
        return *report;
    const auto expand = [&s](std::string_view text) { return s.expandText(text); };
    if (std::optional<std::string> value = SessionNames::value(s, key, argument, expand))
        return *value;
    switch (key) {
    case NameKey::SummaryText: return base::trimSpaces(s.reportText);
    case NameKey::CurrentQid: return base::trimSpaces(s.question.text(QuestionField::QuestionId, s.scrambler()));
    case NameKey::TotalQuestions: return std::to_string(s.questionTotal);
    case NameKey::Student: {
        const std::string name = base::trimSpaces(s.studentName);
        return name.empty() ? "Student" : name;
    }
    case NameKey::TestName: return s.headerText(data::HeaderField::TestName);
    case NameKey::Date: return s.clock().dateText();
    case NameKey::Time: return s.clock().timeText();
    case NameKey::MessageBoxText: return base::trimSpaces(s.dialogSettings.lastMessage);
    case NameKey::ScreenWidth: return std::to_string(s.desktop().screenSize().width / 15);
    case NameKey::ScreenHeight: return std::to_string(s.desktop().screenSize().height / 15);
    case NameKey::TestPath: return base::withTrailingSeparator(s.testFolderPath());
    case NameKey::CompileType: return s.deliveryMode;
    case NameKey::GetProperty: return formObjects().GetProperty(argument);
    case NameKey::CorrectText: return s.info().kept().lastCorrect;
    case NameKey::IncorrectText: return s.info().kept().lastIncorrect;
    case NameKey::ExplanationText: return s.info().kept().explanation;
    case NameKey::InstructionsText: return s.info().kept().instructions;
    case NameKey::BrowserSource: return s.info().kept().browserSource;
    case NameKey::ListText: {
        const frmMain* main = mainWindow();
        return main ? main->scriptListText() : std::string();
    }
    default:
        (void)argument;
        return script::missingValue(key);
    }
}

std::string SessionScriptHost::storeValue(std::string_view accessor, std::string_view argument)
{
    if (base::startsWithNoCase(accessor, "$_form"))
        return m_session.formStore.accessor(accessor, argument);
    return {};
}

script::ScoreFacts SessionScriptHost::scoreFacts()
{
    Session& s = m_session;
    script::ScoreFacts facts;
    facts.sessionScore = s.scoring.score().sessionScore();
    facts.totalPoints = s.headerText(data::HeaderField::TotalPoints);
    facts.passingScore = s.headerText(data::HeaderField::PassingScore);
    for (const data::AnswerState& state : s.scoring.states()) {
        if (state.submitCount == 0)
            continue;
        ++facts.submittedCount;
        if (state.result == data::AnswerResult::Correct)
            ++facts.submittedCorrect;
    }
    return facts;
}

int SessionScriptHost::randomNumber(int top)
{
    return m_session.random().between(1, top);
}

std::string SessionScriptHost::testFolder()
{
    return base::withTrailingSeparator(m_session.testFolderPath());
}

std::optional<std::string> SessionScriptHost::loadTextFile(const std::string& path, bool createIfMissing)
{
    if (createIfMissing)
        (void)base::createIfMissing(path);
    return script::FileCommands::readText(path);
}

std::string SessionScriptHost::questionScript()
{
    std::string script = m_session.question.text(QuestionField::QuestionScript, m_session.scrambler());
    if (m_heldScript.questionNumber == m_session.questionNumber && m_heldScript.original == script)
        return m_heldScript.rewritten;
    return script;
}

bool SessionScriptHost::relayout()
{
    return m_session.relayout;
}

std::string SessionScriptHost::keyedText(bool encrypt, std::string_view text, std::string_view key)
{
    if (!encrypt)
        return m_session.scrambler().keyedDecrypt(text, key);
    auto stored = m_session.scrambler().keyedEncrypt(text, key);
    return stored ? stored.value() : std::string();
}

void SessionScriptHost::ShowMessageBox(const std::string& message, const std::string& title)
{
    m_session.ShowMessageBox(message, title);
}

std::string SessionScriptHost::AskYesNo(const std::string& prompt)
{
    return m_session.AskYesNo(prompt);
}

dialogs::InputDialogs& SessionScriptHost::inputDialogs()
{
    if (!m_inputs) {
        m_inputs = std::make_unique<dialogs::InputDialogs>(m_session.desktop(), m_session.dialogSettings,
                                                            m_session.messages());
        m_inputs->pictureWindow = dialogs::PictureAnswerWindows(
            m_session.desktop(), m_session.dialogSettings, m_session.random(),
            { [this] { return m_session.question.text(data::QuestionField::QuestionText, m_session.scrambler()); },
              [this] { frmMain* main = mainWindow(); return main ? main->txtAnswer.text() : std::string(); } });
    }
    return *m_inputs;
}

std::string SessionScriptHost::AskInput(script::InputKind kind, const std::string& prompt)
{
    return inputDialogs().AskInput(prompt, 0, {}, script::inputKindName(kind));
}

void SessionScriptHost::reportScriptError(const std::string& message)
{
    if (!m_session.ending())
        m_session.ShowMessageBox(message, kErrorTitle);
}

script::ScriptTexts& SessionScriptHost::texts()
{
    return m_session.scriptTexts;
}

script::QuestionLayoutSettings& SessionScriptHost::questionLayout()
{
    return m_session.questionLayout;
}

void SessionScriptHost::setSessionMode(script::SessionMode mode, const std::string& value)
{
    switch (mode) {
    case script::SessionMode::Review: m_session.reviewMode = value; break;
    case script::SessionMode::MultiOptionShuffle: m_session.multiOptionShuffleMode = value; break;
    case script::SessionMode::RulesScript: m_session.scriptRules = value; break;
    case script::SessionMode::QuestionShuffle: m_session.questionShuffleMode = value; break;
    }
}

void SessionScriptHost::moveWindow(std::string_view family, int left, int top, int width, int height)
{
    m_session.dialogSettings.positions.set(family, { left, top, width, height });
    if (family == "test") {
        if (ui::Form* main = m_session.desktop().findForm("test"))
            main->move(left, top, width, height);
    }
}

void SessionScriptHost::turnBackgroundOff()
{
    m_session.backgroundOn = false;
}

std::optional<std::string> SessionScriptHost::fetchPageBody(const std::string& address)
{
    return m_session.background ? m_session.background->fetchPage(address) : std::nullopt;
}

void SessionScriptHost::applyInterfaceProperties(ui::Form& form, std::initializer_list<std::string_view> keys)
{
    InterfaceStyler(m_session).apply(form, keys);
}

bool SessionScriptHost::mainWindowLoaded()
{
    ui::Form* main = m_session.desktop().findForm("test");
    return main && main->isLoaded() && m_session.gDispSource != "MAIN";
}

void SessionScriptHost::pressMainWindow(std::string_view target)
{
    ui::Form* main = m_session.desktop().findForm("test");
    if (!main || !main->isLoaded())
        return;
    if (target.size() == 7 && target.starts_with("option")) {
        if (ui::Control* option = main->find("opt", target[6] - 'a'))
            option->userClick();
        return;
    }
    for (const PressRow& row : kPresses) {
        if (row.target != target)
            continue;
        if (ui::Control* control = main->find(row.control, row.index))
            control->userClick();
        return;
    }
}

int SessionScriptHost::questionPositionOfId(std::string_view id)
{
    if (!m_session.hasFolder())
        return 0;
    for (int n = 1; n <= m_session.questionTotal; ++n) {
        auto record = m_session.folder().readQuestion(n);
        if (record && SessionNames::questionId(record.value().text(QuestionField::QuestionId, m_session.scrambler())) == id)
            return n;
    }
    return 0;
}

FormObjectCommands& SessionScriptHost::formObjects()
{
    if (!m_formObjects) {
        const auto expand = [this](std::string_view text) { return m_session.expandText(text); };
        const auto show = [this](const std::string& message, const std::string& title) {
            if (!m_session.ending())
                m_session.ShowMessageBox(message, title);
        };
        // Windows that wait, loaded, for their next showing: addressing one
        // that is not open loads it without showing it.
        const auto open = [this](std::string_view internalName) -> ui::Form* {
            if (internalName == "frmaMsgBox")
                return &m_session.messages().messageBox();
            if (internalName == "frmQuestion")
                return &m_session.messages().prompt();
            if (internalName == "frmInput")
                return &inputDialogs().input();
            if (internalName == "frmInputDoc")
                return &inputDialogs().inputDoc();
            if (internalName == "frmInputList")
                return &inputDialogs().inputList();
            if (internalName == "frmInputOrder")
                return &inputDialogs().inputOrder();
            return nullptr;
        };
        // The windows made afresh for each showing are addressed through a
        // stand-in whose changes go onto the window at its next load.
        m_standIns = std::make_unique<WindowStandIns>(m_session);
        const auto make = [this](std::string_view internalName) { return m_standIns->make(internalName); };
        m_formObjects = std::make_unique<FormObjectCommands>(m_session.desktop(), expand, show, open, make);
    }
    return *m_formObjects;
}

bool SessionScriptHost::runExtension(script::ExtensionStatement statement, const std::string& line)
{
    switch (statement) {
    case script::ExtensionStatement::SetProperty: (void)formObjects().SetProperty(line); return true;
    case script::ExtensionStatement::DoMethod: (void)formObjects().DoMethod(line); return true;
    case script::ExtensionStatement::MailFile:
    case script::ExtensionStatement::MailText: runMailStatement(m_session, *this, line); return true;
    default:
        if (!m_outside)
            m_outside = std::make_unique<OutsideStatements>(m_session, *this);
        return m_outside->run(statement, line);
    }
}

frmMain* SessionScriptHost::mainWindow() const
{
    return dynamic_cast<frmMain*>(m_session.desktop().findForm("test"));
}

void SessionScriptHost::chooseAnswer(const std::string& value)
{
    if (frmMain* main = mainWindow())
        main->chooseAnswer(value);
}

void SessionScriptHost::applyAnswerColor(const std::string& color)
{
    if (frmMain* main = mainWindow())
        main->applyAnswerColor(color);
}

void SessionScriptHost::showList(const std::vector<std::string>& values)
{
    if (frmMain* main = mainWindow())
        main->showScriptList(values);
}

void SessionScriptHost::showOptions(const std::vector<std::string>& values)
{
    frmMain* main = mainWindow();
    if (!main)
        return;
    const OptionArrangement placed = main->showScriptOptions(values);
    if (!base::equalsNoCase(base::trimSpaces(m_session.multiOptionShuffleMode), "on"))
        return;
    // "Click Option" naming the value that is the first choice now names the button showing it.
    const data::Scrambler& sc = m_session.scrambler();
    const std::string original = m_session.question.text(QuestionField::QuestionScript, sc);
    const std::string first = base::trimSpaces(m_session.question.text(QuestionField::Choices, sc, 1));
    std::string rewritten = original;
    for (std::size_t k = 0; k < values.size() && k < placed.buttonOf.size(); ++k) {
        if (base::trimSpaces(values[k]) != first)
            continue;
        rewritten = QuestionCanvas::renumberOptionClicks(original, static_cast<int>(k), placed.buttonOf[k]);
        break;
    }
    m_heldScript = { m_session.questionNumber, original, rewritten };
}

void SessionScriptHost::refreshActiveWindow()
{
    m_session.desktop().backend().processEvents();
}

void SessionScriptHost::wait(double seconds)
{
    m_session.desktop().backend().wait(seconds);
}

void SessionScriptHost::endTest()
{
    if (m_session.ending())
        return;
    if (frmMain* main = mainWindow(); main && main->isLoaded())
        main->endFromScript();
    else
        (void)session::endTest(m_session, EndReason::Script);
}

void SessionScriptHost::setCurrentQuestionNumber(int number)
{
    // A number outside the session's questions (an id that names none gives
    // 0) would leave the window on no question: it changes nothing.
    if (number < 1 || number > m_session.questionTotal)
        return;
    if (frmMain* main = mainWindow(); main && main->isLoaded())
        main->jumpTo(number);
}

bool SessionScriptHost::ending()
{
    return m_session.ending();
}

}
