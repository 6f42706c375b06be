#include "script/ScriptInterpreter.h"

#include "base/Path.h"
#include "base/Vb.h"
#include "base/WildcardPattern.h"
#include "script/ScriptXml.h"
#include "script/StatementLine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace kv::script {

namespace {

using base::lowerCase;
using base::mid;
using base::trimSpaces;

std::string lowerTrim(std::string_view text)
{
    return lowerCase(trimSpaces(text));
}

// `text` without its leading and trailing spaces.
std::string_view trimmedView(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return {};
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

// Whether lowerTrim(text) == lower for a lower-case `lower`, without making
// a text: every line of a script is compared so on every event.
bool isLowerTrimmed(std::string_view text, std::string_view lower)
{
    return base::equalsNoCase(trimmedView(text), lower);
}

bool wholeNumber(std::string_view text, int& out)
{
    double value = 0;
    if (!base::convertToNumber(text, value) || std::fabs(value) > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(base::roundHalfEven(value));
    return true;
}

// A move statement's values beyond this many twips place no window anywhere useful.
constexpr double kMaxMoveTwips = 1.0e8;

bool truthValue(std::string_view text, bool& out)
{
    const std::string lower = lowerTrim(text);
    if (lower == "true" || lower == "false") {
        out = lower == "true";
        return true;
    }
    double value = 0;
    if (!base::convertToNumber(text, value))
        return false;
    out = value != 0;
    return true;
}

}

// The outermost run of handlers starts the count of its work afresh.
class RunScope {
public:
    explicit RunScope(ScriptInterpreter& engine)
        : m_engine(engine)
    {
        if (m_engine.m_runDepth++ == 0) {
            m_engine.m_steps = 0;
            m_engine.m_stopped = false;
            m_engine.m_limitReported = false;
        }
    }
    ~RunScope() { --m_engine.m_runDepth; }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    ScriptInterpreter& m_engine;
};

// The handlers whose blocks read special lines or treat navigation.
enum class ScriptInterpreter::Handler {
    Plain, Start, Explanation, Exhibit, Report, Help, DefaultResponse, HtmlDocument, View, Display, Navigating,
};

struct ScriptInterpreter::Run {
    Handler handler { Handler::Plain };
    EventOutcome outcome;
    bool navigates { false };
};

ScriptInterpreter::ScriptInterpreter(const TestScriptTable& table, ScriptHost& host)
    : m_table(&table)
    , m_host(&host)
    , m_expander(m_state, host)
{
}

void ScriptInterpreter::readInitialValues()
{
    for (const std::string& line : m_state.variables.readInitialValues(*m_table))
        scriptError(line, "The value is not a number.");
}

const std::string& ScriptInterpreter::lineAt(int position) const
{
    return m_state.questionScriptMode ? m_questionTable.line(position) : m_table->line(position);
}

int ScriptInterpreter::lastLine() const
{
    return m_state.questionScriptMode ? QuestionScriptTable::kCapacity : m_table->lineCount();
}

// --- Handler blocks ------------------------------------------------------------

EventOutcome ScriptInterpreter::RunEventBlocks(std::string_view handler)
{
    return runBlocks(handler, EventTable::Test);
}

EventOutcome ScriptInterpreter::RunQuestionEventBlocks(std::string_view handler)
{
    return runBlocks(handler, EventTable::Question);
}

EventOutcome ScriptInterpreter::runBlocks(std::string_view handlerName, EventTable table)
{
    const RunScope scope(*this);
    const std::string name = lowerCase(handlerName);
    struct Row {
        std::string_view name;
        Handler handler;
    };
    static constexpr std::array kHandlers {
        Row { "onstart", Handler::Start },
        Row { "onshowexplanation", Handler::Explanation },
        Row { "onshowexhibit", Handler::Exhibit },
        Row { "onshowreport", Handler::Report },
        Row { "onshowhelp", Handler::Help },
        Row { "onprintquestion", Handler::DefaultResponse },
        Row { "oncorrect", Handler::DefaultResponse },
        Row { "onincorrect", Handler::DefaultResponse },
        Row { "onshowanswers", Handler::DefaultResponse },
        Row { "onshowhtmldocument", Handler::HtmlDocument },
        Row { "onview", Handler::View },
        Row { "ondisplay", Handler::Display },
        Row { "onbuttonpress", Handler::Navigating },
        Row { "onclickoption", Handler::Navigating },
        Row { "onclicklist", Handler::Navigating },
    };
    Run run;
    for (const Row& row : kHandlers)
        if (row.name == name)
            run.handler = row.handler;
    if (run.handler == Handler::Plain && name.ends_with("_resize"))
        run.handler = Handler::DefaultResponse;
    run.navigates = run.handler == Handler::View || run.handler == Handler::Navigating;

    const bool savedMode = m_state.questionScriptMode;
    const bool savedHtml = m_state.inHtmlDocumentHandler;
    if (table == EventTable::Question) {
        m_questionTable.SplitQuestionScript(m_host->questionScript());
        m_state.questionScriptMode = true;
    } else {
        m_state.questionScriptMode = false;
    }
    if (run.handler == Handler::HtmlDocument)
        m_state.inHtmlDocumentHandler = true;

    const std::string closing = "end " + name;
    const int last = lastLine();
    for (int i = 1; i <= last; ++i) {
        if (!isLowerTrimmed(lineAt(i), name))
            continue;
        if (run.handler == Handler::Report)
            m_host->texts().customReportText.clear();
        runBody(i, last, closing, &run);
        if (run.outcome.navigationRequest != 0 || m_host->ending() || m_stopped)
            break;
    }
    if (run.handler == Handler::Help)
        run.outcome.defaultResponseOff = !m_host->texts().defaultHelp;

    m_state.questionScriptMode = savedMode;
    m_state.inHtmlDocumentHandler = savedHtml;
    return run.outcome;
}

void ScriptInterpreter::runBody(int& position, int last, std::string_view closing, Run* run)
{
    while (position < last) {
        ++position;
        std::string line = trimSpaces(lineAt(position));
        if (run && run->navigates)
            m_state.navigationRequest = 0;
        if (run)
            applySpecialLine(*run, line);
        const bool skipStatement = run && run->handler == Handler::Display && m_host->relayout();
        if (!skipStatement) {
            ExecuteStatement(line);
            RunIfBlock(line, position);
        }
        if (isLowerTrimmed(line, closing))
            return;
        if (run && run->navigates && (m_state.navigationRequest == 1 || m_state.navigationRequest == 2)) {
            run->outcome.navigationRequest = m_state.navigationRequest;
            return;
        }
        if (m_host->ending() || m_stopped)
            return;
    }
}

void ScriptInterpreter::applySpecialLine(Run& run, const std::string& line)
{
    const std::string lower = lowerCase(line);
    ScriptTexts& texts = m_host->texts();
    switch (run.handler) {
    case Handler::Start: {
        if (lower == "interface.background off")
            m_host->turnBackgroundOff();
        const std::array<std::pair<std::string_view, std::string*>, 3> captions {
            { { "correct.caption", &texts.correctCaption },
              { "incorrect.caption", &texts.incorrectCaption },
              { "instructions.caption", &texts.instructionsCaption } }
        };
        for (const auto& [key, target] : captions)
            if (lower.starts_with(key))
                *target = ExpandText(rest(line, key.size()));
        break;
    }
    case Handler::Explanation:
        if (lower.starts_with("caption"))
            texts.explanationCaption = rest(line, 7);
        if (lower == "defaultresponse off")
            run.outcome.defaultResponseOff = true;
        break;
    case Handler::Exhibit:
        if (lower.starts_with("buttoncaption"))
            texts.exhibitCloseCaption = rest(line, 13);
        break;
    case Handler::Report:
        if (lower.starts_with("reporttext"))
            texts.customReportText = ExpandText(line.substr(10));
        break;
    case Handler::Help:
        if (lower == "defaulthelp off")
            texts.defaultHelp = false;
        break;
    case Handler::DefaultResponse:
        if (lower == "defaultresponse off")
            run.outcome.defaultResponseOff = true;
        break;
    case Handler::View:
        if (lower == "answerbox off")
            run.outcome.answerBoxOff = true;
        else if (lower == "answerbox on")
            run.outcome.answerBoxOff = false;
        else if (lower == "scrollbar on")
            run.outcome.scrollBarOn = true;
        break;
    case Handler::Display: {
        if (lower.starts_with("inlineimage")) {
            texts.inlineImages += "," + rest(line, 11);
        } else if (lower.starts_with("showbutton")) {
            texts.exhibitButtonCaption = rest(line, 10);
            texts.exhibitButtonVisible = true;
        } else if (lower.starts_with("showlist") || lower.starts_with("showoption")) {
            const bool list = lower.starts_with("showlist");
            std::string values = ExpandText(trimSpaces(restAll(line, list ? 8 : 10)));
            if (values.ends_with("\r\n"))
                values.resize(values.size() - 2);
            std::vector<std::string> parts = base::split(values, ',');
            for (std::string& part : parts)
                part = base::replaceAll(part, "&#044;", ",");
            if (list)
                m_host->showList(parts);
            else
                m_host->showOptions(parts);
        }
        break;
    }
    case Handler::Plain:
    case Handler::HtmlDocument:
    case Handler::Navigating:
        break;
    }
}

void ScriptInterpreter::RunScoreBlocks(double sessionScore)
{
    const RunScope scope(*this);
    const bool savedMode = m_state.questionScriptMode;
    m_state.questionScriptMode = false;
    const float score = static_cast<float>(sessionScore);
    const int last = m_table->lineCount();
    for (int i = 1; i <= last; ++i) {
        const std::string_view trimmed = trimmedView(m_table->line(i));
        if (trimmed.size() < 9 || !base::startsWithNoCase(trimmed, "onscore"))
            continue;
        const std::string line = lowerCase(trimmed);
        const char op = line[8];
        const float number = static_cast<float>(base::valueOf(line.substr(9)));
        const bool runs = (op == '=' && score == number) || (op == '>' && score > number)
                          || (op == '<' && score < number);
        if (runs)
            runBody(i, last, "end onscore", nullptr);
        if (m_host->ending() || m_stopped)
            break;
    }
    m_state.questionScriptMode = savedMode;
}

// --- Control flow ----------------------------------------------------------------

bool ScriptInterpreter::evaluateCondition(std::string_view condition)
{
    static constexpr std::array<std::string_view, 9> kOperators { " = ", " >= ", " <= ", " ! ", " > ",
                                                                  " < ", " <> ", " != ", " == " };
    std::string_view op;
    for (std::string_view candidate : kOperators) {
        if (condition.find(candidate) != std::string_view::npos) {
            op = candidate;
            break;
        }
    }
    if (op.empty()) {
        scriptError("if " + std::string(condition), "The condition has no comparison; it does not hold.");
        return false;
    }
    const std::size_t first = condition.find(op);
    const std::size_t second = condition.find(op, first + op.size());
    const std::string left = ExpandText(condition.substr(0, first));
    const std::string right = ExpandText(condition.substr(
        first + op.size(), second == std::string_view::npos ? std::string_view::npos : second - first - op.size()));
    const std::string_view name = op.substr(1, op.size() - 2);
    const auto equal = [&] {
        if (!right.empty() && right[0] == '^')
            return base::matchesWildcard(trimSpaces(left), trimSpaces(right.substr(1)));
        return trimSpaces(left) == trimSpaces(right);
    };
    if (name == "=" || name == "==")
        return equal();
    if (name == "!" || name == "!=" || name == "<>")
        return !equal();
    const double a = base::valueOf(left);
    const double b = base::valueOf(right);
    if (name == ">=")
        return a >= b;
    if (name == "<=")
        return a <= b;
    if (name == ">")
        return a > b;
    return a < b;
}

void ScriptInterpreter::RunIfBlock(std::string& line, int& position)
{
    if (!base::startsWithNoCase(line, "if "))
        return;
    const bool holds = evaluateCondition(line.substr(3));
    const int last = lastLine();
    std::string current = line;
    while (!isLowerTrimmed(current, "end if")) {
        if (position >= last || m_host->ending() || m_stopped)
            break;
        ++position;
        current = trimSpaces(lineAt(position));
        if (holds) {
            ExecuteStatement(current);
            RunIfBlock(current, position);
        } else {
            SkipIfBlock(current, position);
        }
    }
    line.clear();
}

void ScriptInterpreter::SkipIfBlock(std::string& line, int& position)
{
    if (!base::startsWithNoCase(line, "if "))
        return;
    const int last = lastLine();
    std::string current = line;
    while (!isLowerTrimmed(current, "end if")) {
        if (position >= last)
            break;
        ++position;
        current = trimSpaces(lineAt(position));
        SkipIfBlock(current, position);
    }
    line.clear();
}

void ScriptInterpreter::RunSub(std::string_view argument)
{
    const std::string name = lowerTrim(ExpandText(argument));
    if (m_callDepth >= kMaxCallDepth) {
        if (!m_limitReported)
            scriptError("call " + name, "Subs call each other too deeply; the call is not made.");
        m_limitReported = true;
        return;
    }
    ++m_callDepth;
    const bool savedMode = m_state.questionScriptMode;
    m_state.questionScriptMode = false;
    const std::string closing = "end " + name;
    const std::string subLine = "sub " + name;
    const int last = m_table->lineCount();
    for (int i = 1; i <= last && !m_host->ending() && !m_stopped; ++i) {
        const std::string_view line = m_table->line(i);
        if (isLowerTrimmed(line, name) || isLowerTrimmed(line, subLine))
            runBody(i, last, closing, nullptr);
    }
    m_state.questionScriptMode = savedMode;
    --m_callDepth;
}

void ScriptInterpreter::stopRun(const std::string& line, const std::string& reason)
{
    m_stopped = true;
    if (!m_limitReported)
        scriptError(line, reason);
    m_limitReported = true;
}

void ScriptInterpreter::scriptError(const std::string& line, const std::string& reason)
{
    m_host->reportScriptError("The script line \"" + line + "\" could not be run. " + reason);
}

}

// --- Statements ----------------------------------------------------------------------

namespace kv::script {

namespace {

enum class Match { Prefix, Whole, Contains };

}

void ScriptInterpreter::ExecuteStatement(std::string& line)
{
    // A statement run on its own (an "initialize" line) is a run of its own.
    const RunScope scope(*this);
    if (m_stopped) {
        line.clear();
        return;
    }
    if (++m_steps > kMaxStatementsPerRun) {
        stopRun(line, "The handler ran too long (" + std::to_string(kMaxStatementsPerRun)
                          + " statements); it is stopped here.");
        line.clear();
        return;
    }
    if (m_state.variables.hasNames())
        line = m_state.variables.rewriteNames(line);
    const std::string lower = lowerCase(line);
    if (lower.starts_with("setproperty"))
        extension(ExtensionStatement::SetProperty, line);
    else if (!lower.starts_with("command."))
        runTableA(line, lower);
    else
        runTableB(line, lower);
    afterStep(line);
}

bool ScriptInterpreter::runTableA(std::string& line, const std::string& lower)
{
    using Action = void (*)(ScriptInterpreter&, std::string&, std::size_t);
    struct Row {
        std::string_view key;
        Match match;
        Action action;
    };
    using E = ExtensionStatement;
    using S = ScriptInterpreter;
    static const std::array kTable {
        Row { "$_var.", Match::Prefix, [](S& s, std::string& l, std::size_t) { s.extension(E::DataSource, l); } },
        Row { "$_session.", Match::Prefix, [](S& s, std::string& l, std::size_t) { s.extension(E::SessionStore, l); } },
        Row { "file.", Match::Prefix, [](S& s, std::string& l, std::size_t) { s.extension(E::File, l); } },
        Row { "dim", Match::Prefix, [](S& s, std::string& l, std::size_t) { s.m_state.variables.declare(l); } },
        Row { "message", Match::Prefix,
              [](S& s, std::string& l, std::size_t k) { s.m_host->ShowMessageBox(s.ExpandText(rest(l, k)), ""); } },
        Row { "goto", Match::Prefix, [](S& s, std::string& l, std::size_t k) { s.RunSub(rest(l, k)); } },
        Row { "call", Match::Prefix, [](S& s, std::string& l, std::size_t k) { s.RunSub(rest(l, k)); } },
        Row { "%qindex% = ", Match::Prefix,
              [](S& s, std::string& l, std::size_t k) {
                  int index = 0;
                  if (wholeNumber(s.ExpandText(restAll(l, k)), index))
                      s.m_state.questionIndex = index;
                  else
                      s.scriptError(l, "The question index is not a whole number.");
              } },
        Row { "$q.setindex ", Match::Prefix,
              [](S& s, std::string& l, std::size_t k) {
                  int index = 0;
                  if (wholeNumber(s.ExpandText(restAll(l, k)), index))
                      s.m_state.questionIndex = index;
                  else
                      s.scriptError(l, "The question index is not a whole number.");
              } },
        Row { "display", Match::Prefix, [](S& s, std::string& l, std::size_t) { s.extension(E::Display, l); } },
        Row { "play", Match::Prefix, [](S& s, std::string& l, std::size_t) { s.extension(E::Play, l); } },
        Row { "jumpto.q.number", Match::Prefix,
              [](S& s, std::string& l, std::size_t k) {
                  // Beyond the whole numbers there is no question: 0, which moves nothing.
                  const double number = base::roundHalfEven(base::valueOf(trimSpaces(s.ExpandText(rest(l, k)))));
                  s.m_host->setCurrentQuestionNumber(number >= 1 && number <= 1.0e9 ? static_cast<int>(number) : 0);
              } },
        Row { "jumpto.q.qid", Match::Prefix,
              [](S& s, std::string& l, std::size_t k) {
                  const std::string id = trimSpaces(s.ExpandText(rest(l, k)));
                  s.m_host->setCurrentQuestionNumber(s.m_host->questionPositionOfId(id));
              } },
        Row { "refresh", Match::Whole, [](S& s, std::string&, std::size_t) { s.m_host->refreshActiveWindow(); } },
        Row { "splashimage", Match::Prefix, [](S& s, std::string& l, std::size_t) { s.extension(E::SplashImage, l); } },
        Row { "end", Match::Whole, [](S& s, std::string&, std::size_t) { s.m_host->endTest(); } },
        Row { "print", Match::Prefix, [](S& s, std::string& l, std::size_t) { s.extension(E::Print, l); } },
        Row { "save", Match::Prefix, [](S& s, std::string& l, std::size_t) { s.extension(E::Save, l); } },
        Row { "vsave", Match::Prefix, [](S& s, std::string& l, std::size_t) { s.extension(E::VSave, l); } },
        Row { "mailfile", Match::Prefix, [](S& s, std::string& l, std::size_t) { s.extension(E::MailFile, l); } },
        Row { "email.mailfile", Match::Prefix, [](S& s, std::string& l, std::size_t) { s.extension(E::MailFile, l); } },
        Row { "mailtext", Match::Prefix, [](S& s, std::string& l, std::size_t) { s.extension(E::MailText, l); } },
        Row { "email.mailtext", Match::Prefix, [](S& s, std::string& l, std::size_t) { s.extension(E::MailText, l); } },
        Row { "endapp", Match::Whole, [](S& s, std::string& l, std::size_t) { s.extension(E::EndApp, l); } },
        Row { "session.", Match::Prefix,
              [](S& s, std::string& l, std::size_t) { s.setSessionMode(l, lowerCase(l)); } },
        Row { "shell ", Match::Prefix, [](S& s, std::string& l, std::size_t) { s.extension(E::Shell, l); } },
        Row { "test.q.", Match::Prefix, [](S& s, std::string& l, std::size_t) { s.setLayout(l, lowerCase(l)); } },
        Row { "click", Match::Prefix,
              [](S& s, std::string& l, std::size_t k) { s.click(lowerTrim(s.ExpandText(rest(l, k)))); } },
        Row { ".move", Match::Contains, [](S& s, std::string& l, std::size_t) { s.moveWindow(l, {}); } },
        Row { "command ", Match::Prefix, [](S& s, std::string& l, std::size_t) { s.extension(E::Command, l); } },
        Row { "runwait", Match::Prefix, [](S& s, std::string& l, std::size_t) { s.extension(E::RunWait, l); } },
        Row { "pause", Match::Prefix,
              [](S& s, std::string& l, std::size_t k) {
                  const double seconds = base::valueOf(rest(l, k));
                  s.m_host->wait(std::clamp(seconds, 1.0, 60.0));
              } },
        Row { "email.", Match::Prefix,
              [](S& s, std::string& l, std::size_t) {
                  const std::string lower = lowerCase(l);
                  const std::array<std::pair<std::string_view, std::string*>, 3> keys {
                      { { "email.setsmtp", &s.m_state.email.smtpServer },
                        { "email.setmailto", &s.m_state.email.mailTo },
                        { "email.setmailfrom", &s.m_state.email.mailFrom } }
                  };
                  for (const auto& [key, target] : keys)
                      if (lower.starts_with(key))
                          *target = trimSpaces(s.ExpandText(restAll(l, key.size())));
              } },
        Row { "%smtp% = ", Match::Prefix,
              [](S& s, std::string& l, std::size_t k) { s.m_state.email.smtpServer = s.ExpandText(restAll(l, k)); } },
        Row { "%mailto% = ", Match::Prefix,
              [](S& s, std::string& l, std::size_t k) { s.m_state.email.mailTo = s.ExpandText(restAll(l, k)); } },
        Row { "%mailfrom% = ", Match::Prefix,
              [](S& s, std::string& l, std::size_t k) { s.m_state.email.mailFrom = s.ExpandText(restAll(l, k)); } },
        Row { "domethod", Match::Prefix, [](S& s, std::string& l, std::size_t) { s.extension(E::DoMethod, l); } },
        Row { "defvar", Match::Prefix,
              [](S& s, std::string& l, std::size_t k) {
                  // The count is clamped to the slots there are before it becomes a whole number.
                  const double count = base::valueOf(trimSpaces(s.ExpandText(rest(l, k))));
                  const double slots = std::clamp(base::roundHalfEven(count), 0.0, 1.0e6);
                  s.m_state.variables.setSlotCount(static_cast<int>(slots));
              } },
        Row { "parsevar", Match::Prefix,
              [](S& s, std::string& l, std::size_t k) {
                  const std::string mode = lowerTrim(s.ExpandText(rest(l, k)));
                  if (mode == "recursive")
                      s.m_state.variables.setParseMode(ParseMode::Recursive);
                  else if (mode == "normal")
                      s.m_state.variables.setParseMode(ParseMode::Normal);
                  else if (mode == "none")
                      s.m_state.variables.setParseMode(ParseMode::None);
              } },
        Row { "setformelement(", Match::Prefix,
              [](S& s, std::string& l, std::size_t) {
                  if (s.m_state.inHtmlDocumentHandler)
                      s.extension(E::SetFormElement, l);
              } },
    };
    const std::string trimmed = trimSpaces(lower);
    for (const Row& row : kTable) {
        const bool matches = row.match == Match::Prefix  ? lower.starts_with(row.key)
                             : row.match == Match::Whole ? trimmed == row.key
                                                         : lower.find(row.key) != std::string::npos;
        if (matches) {
            row.action(*this, line, row.key.size());
            return true;
        }
    }
    assign(line);
    return false;
}

bool ScriptInterpreter::runTableB(std::string& line, const std::string& lower)
{
    using E = ExtensionStatement;
    struct Row {
        std::string_view key;
        Match match;
        std::optional<E> extension;  // served elsewhere
    };
    static constexpr std::array kTable {
        Row { "command.showmessage ", Match::Prefix, std::nullopt },
        Row { "command.showtextfromfile ", Match::Prefix, E::ShowTextFromFile },
        Row { "command.showhtml", Match::Prefix, E::ShowHtml },
        Row { "command.showinlinehtml", Match::Prefix, E::ShowInlineHtml },
        Row { "command.showimage ", Match::Prefix, E::ShowImage },
        Row { "command.printfile ", Match::Prefix, E::PrintFile },
        Row { "command.playsound ", Match::Prefix, E::PlaySound },
        Row { "command.click ", Match::Prefix, std::nullopt },
        Row { "command.runfile ", Match::Prefix, E::RunFile },
        Row { "command.runandwait ", Match::Prefix, E::RunWait },
        Row { "command.clicommand ", Match::Prefix, E::CliCommand },
        Row { "command.delay ", Match::Prefix, std::nullopt },
        Row { "command.end", Match::Whole, std::nullopt },
        Row { "command.endhard", Match::Whole, E::EndApp },
    };
    const std::string trimmed = trimSpaces(lower);
    for (const Row& row : kTable) {
        const bool matches = row.match == Match::Prefix ? lower.starts_with(row.key) : trimmed == row.key;
        if (!matches)
            continue;
        if (row.extension) {
            extension(*row.extension, line);
        } else if (row.key == "command.showmessage ") {
            m_host->ShowMessageBox(ExpandText(restAll(line, row.key.size())), "");
        } else if (row.key == "command.click ") {
            click(lowerTrim(ExpandText(restAll(line, row.key.size()))));
        } else if (row.key == "command.delay ") {
            // No bounds here; a delay of nothing or less does not wait.
            const double seconds = base::valueOf(ExpandText(restAll(line, row.key.size())));
            if (seconds > 0)
                m_host->wait(seconds);
        } else if (row.key == "command.end") {
            m_host->endTest();
        }
        return true;
    }
    return false;
}

void ScriptInterpreter::afterStep(const std::string& line)
{
    const std::string& color = m_host->questionLayout().answerColor;
    if (!color.empty())
        m_host->applyAnswerColor(color);
    if (!m_host->mainWindowLoaded())
        return;
    const std::string lower = lowerCase(line);
    for (std::string_view key : { std::string_view("choose "), std::string_view("command.choose ") })
        if (lower.starts_with(key))
            m_host->chooseAnswer(lowerTrim(ExpandText(line.substr(key.size()))));
}

void ScriptInterpreter::extension(ExtensionStatement statement, const std::string& line)
{
    if (statement == ExtensionStatement::DataSource || statement == ExtensionStatement::SessionStore) {
        const auto expand = [this](std::string_view text) { return ExpandText(text); };
        if (m_state.stores.runStatement(line, expand, *m_host))
            return;
    }
    (void)m_host->runExtension(statement, line);
}

void ScriptInterpreter::click(const std::string& target)
{
    static constexpr std::array<std::string_view, 17> kPressed { "print", "help", "hint", "show", "end", "review",
                                                                 "mark", "qbutton", "optiona", "optionb", "optionc",
                                                                 "optiond", "optione", "optionf", "optiong",
                                                                 "optionh", "optioni" };
    if (target == "next") {
        m_state.navigationRequest = 1;
    } else if (target == "back") {
        m_state.navigationRequest = 2;
    } else {
        for (std::string_view pressed : kPressed)
            if (target == pressed)
                m_host->pressMainWindow(target);
    }
}

void ScriptInterpreter::moveWindow(const std::string& line, std::string_view)
{
    static constexpr std::array<std::string_view, 10> kFamilies { "test", "explanation", "correct", "incorrect",
                                                                  "reviewq", "msgbox", "selectq", "instructions",
                                                                  "browser", "scorereport" };
    const std::string lower = lowerCase(line);
    for (std::string_view family : kFamilies) {
        const std::string key = std::string(family) + ".move";
        if (!lower.starts_with(key))
            continue;
        const std::vector<std::string> values = base::split(ExpandText(restAll(line, key.size())), ',');
        if (values.size() < 4) {
            scriptError(line, "A window move needs left, top, width and height.");
            return;
        }
        std::array<int, 4> twips {};
        for (std::size_t i = 0; i < 4; ++i) {
            const double value = base::roundHalfEven(base::valueOf(trimSpaces(values[i])) * 15);
            if (!(std::fabs(value) <= kMaxMoveTwips)) {
                scriptError(line, "A window position or size is out of range; the window is not moved.");
                return;
            }
            twips[i] = static_cast<int>(value);
        }
        m_host->moveWindow(family, twips[0], twips[1], twips[2], twips[3]);
        return;
    }
}

void ScriptInterpreter::setSessionMode(const std::string& line, const std::string& lower)
{
    struct Row {
        std::string_view key;
        SessionMode mode;
    };
    static constexpr std::array kModes {
        Row { "session.setreviewmode", SessionMode::Review },
        Row { "session.setmultioptionshufflemode", SessionMode::MultiOptionShuffle },
        Row { "session.setrulesscript", SessionMode::RulesScript },
        Row { "session.setquestionshufflemode", SessionMode::QuestionShuffle },
    };
    for (const Row& row : kModes) {
        if (!lower.starts_with(row.key))
            continue;
        const std::string value = restAll(line, row.key.size());
        switch (row.mode) {
        case SessionMode::Review: m_host->setSessionMode(row.mode, trimSpaces(value)); break;
        case SessionMode::MultiOptionShuffle: m_host->setSessionMode(row.mode, lowerTrim(value)); break;
        case SessionMode::RulesScript:
        case SessionMode::QuestionShuffle: m_host->setSessionMode(row.mode, trimSpaces(ExpandText(value))); break;
        }
        return;
    }
}

void ScriptInterpreter::setLayout(const std::string& line, const std::string& lower)
{
    QuestionLayoutSettings& layout = m_host->questionLayout();
    enum class Form { Text, Whole, Truth };
    struct Row {
        std::string_view key;
        Form form;
        std::string* text;
        std::optional<int>* whole;
        std::optional<bool>* truth;
    };
    const std::array rows {
        Row { "test.q.font.name", Form::Text, &layout.questionFontName, nullptr, nullptr },
        Row { "test.q.margin.top", Form::Whole, nullptr, &layout.marginTop, nullptr },
        Row { "test.q.margin.left", Form::Whole, nullptr, &layout.marginLeft, nullptr },
        Row { "test.q.margin.right", Form::Whole, nullptr, &layout.marginRight, nullptr },
        Row { "test.q.font.bold", Form::Truth, nullptr, nullptr, &layout.questionBold },
        Row { "test.q.font.size", Form::Whole, nullptr, &layout.questionFontSize, nullptr },
        Row { "test.q.font.color", Form::Text, &layout.questionColor, nullptr, nullptr },
        Row { "test.q.answer.font.name", Form::Text, &layout.answerFontName, nullptr, nullptr },
        Row { "test.q.answer.font.bold", Form::Truth, nullptr, nullptr, &layout.answerBold },
        Row { "test.q.answer.font.size", Form::Whole, nullptr, &layout.answerFontSize, nullptr },
        Row { "test.q.answer.font.color", Form::Text, &layout.answerColor, nullptr, nullptr },
        Row { "test.q.answer.margin.left", Form::Whole, nullptr, &layout.answerMarginLeft, nullptr },
        Row { "test.q.answer.margin.right", Form::Whole, nullptr, &layout.answerMarginRight, nullptr },
    };
    if (lower.starts_with("test.q.prefix")) {
        layout.questionPrefix = restAll(line, 13);
        return;
    }
    for (const Row& row : rows) {
        if (!lower.starts_with(row.key))
            continue;
        const std::string value = trimSpaces(ExpandText(restAll(line, row.key.size())));
        int whole = 0;
        bool truth = false;
        switch (row.form) {
        case Form::Text: *row.text = value; break;
        case Form::Whole:
            if (wholeNumber(value, whole))
                *row.whole = whole;
            else
                scriptError(line, "The value is not a whole number.");
            break;
        case Form::Truth:
            if (truthValue(value, truth))
                *row.truth = truth;
            else
                scriptError(line, "The value is neither true nor false.");
            break;
        }
        return;
    }
}

// --- Assignments ----------------------------------------------------------------------

void ScriptInterpreter::assign(const std::string& line)
{
    VariableStore& vars = m_state.variables;
    // The one slot the line assigns to, if any: "%V" or "%S", the number, "% =".
    int target = 0;
    char kind = 0;
    std::size_t prefix = 0;
    if (line.size() > 5 && line[0] == '%' && (line[1] == 'V' || line[1] == 'S')) {
        std::size_t at = 2;
        int number = 0;
        while (at < line.size() && at < 6 && line[at] >= '0' && line[at] <= '9')
            number = number * 10 + (line[at++] - '0');
        if (at > 2 && line.compare(at, 3, "% =") == 0 && (line[2] != '0' || at == 3)) {
            target = number;
            kind = line[1];
            prefix = at + 3;
        }
    }
    for (int k = 1; k <= vars.slotCount(); ++k) {
        if (k == target && kind == 'V') {
            (void)assignNumber(k, restAll(line, prefix + 1), line);
        } else if (k == target && kind == 'S') {
            const std::string value = restAll(line, prefix + 1);
            if (base::startsWithNoCase(value, "str."))
                vars.setText(k, trimSpaces(stringFunction(value, vars.text(k))));
            else
                vars.setText(k, trimSpaces(ExpandText(value)));
        }
        loadSlotFile(k);
    }
}

bool ScriptInterpreter::assignNumber(int k, std::string_view expression, const std::string& line)
{
    double total = 0;
    char pending = '+';
    for (const std::string& word : base::split(ExpandText(expression), ' ')) {
        if (word.empty())
            continue;
        if (word == "+" || word == "-" || word == "*" || word == "/" || word == "\\") {
            pending = word[0];
            continue;
        }
        double value = 0;
        if (!base::convertToNumber(word, value)) {
            scriptError(line, "\"" + word + "\" is not a number; nothing is assigned.");
            return false;
        }
        switch (pending) {
        case '+': total += value; break;
        case '-': total -= value; break;
        case '*': total *= value; break;
        case '/':
        case '\\': {
            const double divisor = pending == '/' ? value : base::roundHalfEven(value);
            if (divisor == 0) {
                scriptError(line, "Division by zero; nothing is assigned.");
                return false;
            }
            total = pending == '/' ? total / divisor : std::trunc(base::roundHalfEven(total) / divisor);
            break;
        }
        default: break;
        }
    }
    m_state.variables.setNumber(k, total);
    return true;
}

std::string ScriptInterpreter::stringFunction(std::string_view call, const std::string& current)
{
    const std::size_t open = call.find('(');
    if (open == std::string_view::npos)
        return current;
    const std::string name = lowerCase(call.substr(0, open + 1));
    std::vector<std::string> args = base::split(call.substr(open + 1), ',');
    if (!args.back().empty())
        args.back().pop_back();  // the closing parenthesis
    for (std::string& arg : args)
        arg = trimSpaces(ExpandText(trimSpaces(arg)));
    static const std::string kNoArgument;
    const auto arg = [&](std::size_t i) -> const std::string& { return i < args.size() ? args[i] : kNoArgument; };

    if (name == "str.replace(") {
        std::string find = base::replaceAll(arg(1), "[br]", "\r\n");
        std::string replacement = base::equalsNoCase(arg(2), "[empty]") ? "" : base::replaceAll(arg(2), "[br]", "\r\n");
        return find.empty() ? arg(0) : base::replaceAll(arg(0), find, replacement);
    }
    if (name == "str.locate(") {
        const std::size_t at = arg(1).empty() ? 0 : arg(0).find(arg(1));
        return std::to_string(at == std::string::npos ? 0 : at + 1);
    }
    if (name == "str.substring(") {
        const double start = std::clamp(base::valueOf(arg(1)), 1.0, 1.0e9);
        const double length = std::clamp(base::valueOf(arg(2)), 0.0, 1.0e9);
        return mid(arg(0), static_cast<std::size_t>(start), static_cast<std::size_t>(length));
    }
    if (name == "str.toxml(") {
        const std::string tag = lowerCase(arg(1));
        return "<" + tag + ">" + escapeXml(arg(0)) + "</" + tag + ">\r\n";
    }
    if (name == "str.tohtml(")
        return base::replaceAll(arg(0), "\r\n", "<br>");
    if (name == "str.touppercase(")
        return base::upperCase(arg(0));
    if (name == "str.tolowercase(")
        return lowerCase(arg(0));
    if (name == "str.len(")
        return std::to_string(arg(0).size());
    if (name == "str.charcode(")
        return arg(0).empty() ? "0" : std::to_string(static_cast<unsigned char>(arg(0)[0]));
    if (name == "str.fromcharcode(") {
        const double code = base::valueOf(arg(0));
        return code >= 1 && code <= 255 ? std::string(1, static_cast<char>(static_cast<int>(code))) : std::string();
    }
    if (name == "str.encrypt(" || name == "str.decrypt(")
        return m_host->keyedText(name == "str.encrypt(", arg(0), arg(1));
    return current;
}

void ScriptInterpreter::loadSlotFile(int k)
{
    VariableStore& vars = m_state.variables;
    // Only values that begin like one of the forms below are looked at further.
    const std::string& current = vars.text(k);
    if (current.empty() || std::string_view("fF\\[\"").find(current[0]) == std::string_view::npos)
        return;
    const std::string value = current;
    const std::string lower = lowerCase(value);
    const auto path = [this](const std::string& name) {
        return name.find(":\\") != std::string::npos ? name : m_host->testFolder() + name;
    };
    const auto load = [&](const std::string& name, bool expand) {
        std::optional<std::string> text = m_host->loadTextFile(path(name), true);
        if (!text) {
            scriptError(value, "The file \"" + name + "\" cannot be read.");
            vars.setText(k, {});
            return;
        }
        vars.setText(k, expand ? ExpandText(*text) : *text);
    };
    // "\\file:" and "\\rawfile:" name a file of the test folder: a name with a
    // drive or root, or one that climbs out with "..", is refused.
    const auto loadFolderFile = [&](const std::string& name, bool expand) {
        if (!base::staysInsideFolder(name)) {
            scriptError(value, "The file \"" + name + "\" is not a file of the test folder.");
            vars.setText(k, {});
            return;
        }
        load(name, expand);
    };
    if (lower.starts_with("file.loadfile ")) {
        const std::vector<std::string> parts = base::split(trimSpaces(lower.substr(14)), ',');
        const bool noparse = parts.size() > 1 && trimSpaces(parts[1]) == "noparse";
        load(ExpandText(trimSpaces(parts[0])), !noparse);
    } else if (lower.starts_with("\\\\file:")) {
        loadFolderFile(trimSpaces(ExpandText(trimSpaces(value.substr(7)))), true);
    } else if (lower.starts_with("\\\\rawfile:")) {
        loadFolderFile(trimSpaces(ExpandText(trimSpaces(value.substr(10)))), false);
    } else if (lower.starts_with("[empty]") || lower.starts_with("\"\"")) {
        vars.setText(k, {});
    }
}

}
