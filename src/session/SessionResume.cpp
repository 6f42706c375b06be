#include "session/SessionResume.h"

#include "base/File.h"
#include "base/Path.h"
#include "base/Vb.h"
#include "data/TestOptions.h"
#include "script/ScriptInterpreter.h"
#include "session/ClientStartup.h"
#include "session/Session.h"

#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <unistd.h>

namespace kv::session {

namespace {

constexpr const char* kCrLf = "\r\n";

// Names of the journal's session values.
constexpr const char* kSlotCount = "script.slots";
constexpr const char* kParseMode = "script.parse";
constexpr const char* kStringNames = "script.names.text";
constexpr const char* kNumericNames = "script.names.number";
constexpr const char* kNumberSlot = "script.n.";
constexpr const char* kTextSlot = "script.s.";
constexpr const char* kSessionEntry = "script.session";  // one per entry of the session store, in entry order
constexpr const char* kDataSource = "script.data.path";
constexpr const char* kDataRecord = "script.data.record";
constexpr const char* kSmtpServer = "email.server";
constexpr const char* kMailTo = "email.to";
constexpr const char* kMailFrom = "email.from";
constexpr const char* kReviewMode = "review.mode";
constexpr const char* kConfirmExit = "confirm.exit";
constexpr const char* kNetworkStudent = "network.student";
constexpr const char* kNetworkTest = "network.test";

// Where the session's journal lives.
std::string journalFolder(const Session& s)
{
    return s.isNetwork() ? s.programFolder : s.folder().folder();
}

std::string joinLines(const std::vector<std::string>& names)
{
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            out += '\n';
        out += names[i];
    }
    return out;
}

std::vector<std::string> splitLines(const std::string& text)
{
    if (text.empty())
        return {};
    return base::split(text, '\n');
}

// A session store entry as one value: the name's length, ":", the name and
// the value (either may hold any character).
std::string entryText(const std::string& name, const std::string& value)
{
    return std::to_string(name.size()) + ":" + name + value;
}

bool entryOf(const std::string& text, std::string& name, std::string& value)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    std::size_t length = 0;
    for (std::size_t i = 0; i < colon; ++i) {
        if (text[i] < '0' || text[i] > '9' || length > text.size())
            return false;
        length = length * 10 + static_cast<std::size_t>(text[i] - '0');
    }
    if (length > text.size() - colon - 1)
        return false;
    name = text.substr(colon + 1, length);
    value = text.substr(colon + 1 + length);
    return true;
}

std::string numberText(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// Why a journal cannot be continued, in one sentence; empty when it can.
std::string unusable(Session& s, const base::Result<data::SessionJournal>& journal, std::string_view kind)
{
    if (!journal)
        return "The saved state of the interrupted test is damaged, so the test starts again.";
    if (journal->value(kJournalKind, kTestSession) != kind)
        return "The interrupted session was taken with another program, so the test starts again.";
    if (journal->clientVersion != versionNumber())
        return "The interrupted test was saved by another version of this program, so the test starts again.";
    base::Result<data::WorkingSetId> set = s.folder().identifyWorkingSet();
    auto count = s.folder().workingFile().count();
    if (!set || *set != journal->workingSet || !count || *count != static_cast<int>(journal->answers.size()))
        return "The questions of the interrupted test have changed since it was saved, so the test starts again.";
    std::filesystem::path folder = base::localPath(s.folder().folder());
    if (::access(folder.c_str(), W_OK) != 0)
        return "The test folder cannot be written, so the interrupted test cannot be continued and starts again.";
    return {};
}

}

std::string SessionResume::timeText(int seconds)
{
    return fmt::format("{}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

bool SessionResume::allowed(const Session& s)
{
    if (!s.hasFolder())
        return false;
    base::Result<std::string> options = base::readFile(s.folder().filePath(data::kTestOptionsFileName));
    return !options || data::TestOptions::parse(*options).allowResume;
}

bool SessionResume::offer(Session& s)
{
    data::TestFolder& folder = s.folder();
    if (!folder.hasJournal())
        return false;
    auto held = folder.bankFile().length();
    // A folder at rest has no session to continue; the recovery removes the journal.
    if (!held || held->records == 0 || held->leftover != 0)
        return false;
    if (!allowed(s)) {
        (void)folder.removeJournal();
        return false;
    }
    base::Result<data::SessionJournal> journal = folder.readJournal();
    if (std::string why = unusable(s, journal, s.journalKind); !why.empty()) {
        (void)folder.setAsideJournal();
        s.ShowMessageBox(why, kResumeTitle);
        return false;
    }
    // A deck of flashcards has marked cards and no clock.
    const std::string question = s.journalKind == kDeckSession
        ? std::string("Continue the flashcards you were working through?") + kCrLf
            + fmt::format("{} of {} cards marked.", journal->answeredCount(), journal->answers.size())
        : std::string("Continue the test you were taking?") + kCrLf
            + fmt::format("{} of {} questions answered, time used {}.", journal->answeredCount(),
                          journal->answers.size(), timeText(journal->elapsedSeconds));
    // Enter continues: answering "No" ends the session kept in the journal for good.
    if (s.AskYesNoFocusingYes(question, kResumeTitle) != "YES" || s.ending()) {
        (void)folder.removeJournal();
        return false;
    }
    s.workingSet = journal->workingSet;
    s.journalSequence = journal->sequence;
    s.resumed = std::move(journal.value());
    return true;
}

bool SessionResume::findNetworkSession(Session& s, const std::string& studentName)
{
    if (!s.isNetwork() || !allowed(s) || s.programFolder.empty())
        return false;
    base::Result<data::SessionJournal> journal = data::SessionJournal::readIn(s.programFolder);
    if (!journal || journal->clientVersion != versionNumber() || journal->value(kJournalKind, kTestSession) != s.journalKind
        || journal->value(kNetworkStudent) != studentName
        || journal->value(kNetworkTest) != s.folder().folder())
        return false;
    base::Result<data::WorkingSetId> set = s.folder().identifyWorkingSet();
    if (!set || *set != journal->workingSet)
        return false;
    s.workingSet = journal->workingSet;
    s.journalSequence = journal->sequence;
    s.resumed = std::move(journal.value());
    return true;
}

void SessionResume::finishNetworkSession(Session& s)
{
    s.journalSlots.close();
    if (s.isNetwork() && !s.programFolder.empty())
        (void)data::SessionJournal::removeIn(s.programFolder);
}

void SessionResume::begin(Session& s)
{
    if (!s.hasFolder() || !allowed(s))
        return;
    if (!s.resumed && s.preparedSet) {
        // The set this start wrote, identified as it was written.
        s.workingSet = *s.preparedSet;
    } else if (!s.resumed) {
        base::Result<data::WorkingSetId> set = s.folder().identifyWorkingSet();
        if (!set)
            return;  // no journal for a set that cannot be read whole
        s.workingSet = *set;
    }
    s.preparedSet.reset();
    // A continued session's first write must not go over the slot it was read from.
    s.journalSlots.open(journalFolder(s), s.resumed ? s.resumed->slot : -1);
    s.journalling = true;
}

void SessionResume::stop(Session& s)
{
    s.journalling = false;
    s.journalSlots.close();
}

void SessionResume::save(Session& s, bool currentMarked)
{
    if (!s.journalling || s.ending() || s.questionNumber < 1 || s.questionNumber > s.scoring.questionCount())
        return;
    data::SessionJournal journal;
    journal.clientVersion = versionNumber();
    journal.workingSet = s.workingSet;
    journal.sequence = ++s.journalSequence;
    journal.questionNumber = s.questionNumber;
    journal.elapsedSeconds = s.elapsed.totalSeconds();
    s.journalSeconds = journal.elapsedSeconds;
    auto& values = journal.values;
    if (const script::ScriptInterpreter* engine = s.scriptEngine()) {
        const script::ScriptState& state = engine->state();
        const script::VariableStore& v = state.variables;
        values.emplace_back(kSlotCount, std::to_string(v.slotCount()));
        values.emplace_back(kParseMode, std::to_string(static_cast<int>(v.parseMode())));
        if (v.hasNames()) {
            values.emplace_back(kStringNames, joinLines(v.stringNames()));
            values.emplace_back(kNumericNames, joinLines(v.numericNames()));
        }
        for (int k = 1; k <= script::VariableStore::kSlots; ++k) {
            if (v.number(k) != 0)
                values.emplace_back(kNumberSlot + std::to_string(k), numberText(v.number(k)));
            if (!v.text(k).empty())
                values.emplace_back(kTextSlot + std::to_string(k), v.text(k));
        }
        const script::ScriptStores& stores = state.stores;
        for (const auto& [name, text] : stores.session.entries())
            values.emplace_back(kSessionEntry, entryText(name, text));
        values.emplace_back(kDataSource, stores.data.path());
        values.emplace_back(kDataRecord, std::to_string(stores.data.recordNumber()));
        values.emplace_back(kSmtpServer, state.email.smtpServer);
        values.emplace_back(kMailTo, state.email.mailTo);
        values.emplace_back(kMailFrom, state.email.mailFrom);
    }
    if (s.isNetwork()) {
        // The login's name only: the password is asked again at the next login.
        values.emplace_back(kNetworkStudent, s.studentName);
        values.emplace_back(kNetworkTest, s.folder().folder());
    }
    values.emplace_back(kJournalKind, s.journalKind);
    values.emplace_back(kReviewMode, s.reviewMode);
    values.emplace_back(kConfirmExit, s.gConfirmExit ? "1" : "0");
    // Only the lines of the question left and the question shown can have
    // changed since the last write (the review's unmarking is of the question
    // it then shows); the shown one carries its Mark box as it is on screen.
    const std::vector<data::AnswerState>& states = s.scoring.states();
    auto stateOf = [&](int n) {
        data::AnswerState state = states[static_cast<std::size_t>(n - 1)];
        if (n == s.questionNumber)
            state.marked = currentMarked;
        return state;
    };
    auto lineOf = [&](int n) { return data::SessionJournal::answerLine(static_cast<std::size_t>(n), stateOf(n)); };
    data::SessionJournal::Step step;
    step.sequence = journal.sequence;
    step.questionNumber = journal.questionNumber;
    step.elapsedSeconds = journal.elapsedSeconds;
    const bool first = s.journalLines.size() != states.size();
    if (first) {
        s.journalLines.assign(states.size(), std::string());
        for (int n = 1; n <= static_cast<int>(states.size()); ++n)
            s.journalLines[static_cast<std::size_t>(n - 1)] = lineOf(n);
    } else {
        for (int n : { s.journalQuestion, s.questionNumber }) {
            if (n < 1 || n > static_cast<int>(states.size()))
                continue;
            s.journalLines[static_cast<std::size_t>(n - 1)] = lineOf(n);
            if (step.answers.empty() || step.answers.back().first != static_cast<std::size_t>(n))
                step.answers.emplace_back(static_cast<std::size_t>(n), stateOf(n));
        }
    }
    s.journalQuestion = s.questionNumber;
    const bool valuesChanged = values != s.journalValues;
    if (valuesChanged)
        step.values = &values;
    // A journal that cannot be written costs only the chance to continue.
    // The step goes at the end of the slot written last; the whole journal,
    // over the other slot, when there is none yet or the steps outgrew it.
    if (!first) {
        const std::string record = data::SessionJournal::stepRecord(step, s.journalSlots.lastSeal());
        if (s.journalSlots.canAppend(record.size()) && s.journalSlots.append(record)) {
            if (valuesChanged)
                s.journalValues = values;
            return;
        }
    }
    const std::string bytes = data::SessionJournal::assemble(journal, s.journalLines);
    if (s.journalSlots.write(bytes, journal.sequence))
        s.journalValues = values;
}

void SessionResume::saveClock(Session& s)
{
    // Only once a whole journal of this session is there: the clock step goes on from it.
    if (!s.journalling || s.ending() || s.testOver || s.journalQuestion < 1
        || s.journalLines.size() != s.scoring.states().size())
        return;
    const int elapsed = s.elapsed.totalSeconds();
    if (elapsed - s.journalSeconds < kClockStepSeconds)
        return;
    // Also when the write fails: a journal that cannot be written is not tried again at every tick.
    s.journalSeconds = elapsed;
    data::SessionJournal::Step step;
    step.sequence = ++s.journalSequence;
    step.questionNumber = s.journalQuestion;
    step.elapsedSeconds = elapsed;
    const std::string record = data::SessionJournal::stepRecord(step, s.journalSlots.lastSeal());
    if (s.journalSlots.canAppend(record.size()) && s.journalSlots.append(record))
        return;
    // The steps outgrew the slot: the journal as last written, with the clock, goes whole over the other.
    data::SessionJournal journal;
    journal.clientVersion = versionNumber();
    journal.workingSet = s.workingSet;
    journal.sequence = step.sequence;
    journal.questionNumber = step.questionNumber;
    journal.elapsedSeconds = elapsed;
    journal.values = s.journalValues;
    (void)s.journalSlots.write(data::SessionJournal::assemble(journal, s.journalLines), journal.sequence);
}

int SessionResume::restoreAnswers(Session& s)
{
    if (!s.resumed)
        return 1;
    const data::SessionJournal& journal = *s.resumed;
    if (static_cast<int>(journal.answers.size()) != s.scoring.questionCount())
        return 1;
    s.scoring.restore(journal.answers);
    s.elapsed.resumeAt(journal.elapsedSeconds);
    s.journalSeconds = s.elapsed.totalSeconds();
    return journal.questionNumber;
}

void SessionResume::restoreScriptState(Session& s)
{
    if (!s.resumed)
        return;
    const data::SessionJournal& journal = *s.resumed;
    s.reviewMode = journal.value(kReviewMode, s.reviewMode);
    s.gConfirmExit = journal.value(kConfirmExit, s.gConfirmExit ? "1" : "0") == "1";
    script::ScriptInterpreter* engine = s.scriptEngine();
    if (!engine)
        return;
    script::ScriptState& state = engine->state();
    script::VariableStore& v = state.variables;
    v.setSlotCount(static_cast<int>(base::valueOf(journal.value(kSlotCount, std::to_string(v.slotCount())))));
    int parse = static_cast<int>(base::valueOf(journal.value(kParseMode, "0")));
    if (parse >= 0 && parse <= static_cast<int>(script::ParseMode::None))
        v.setParseMode(static_cast<script::ParseMode>(parse));
    v.restoreNames(splitLines(journal.value(kStringNames)), splitLines(journal.value(kNumericNames)));
    for (int k = 1; k <= script::VariableStore::kSlots; ++k) {
        v.setNumber(k, std::strtod(journal.value(kNumberSlot + std::to_string(k), "0").c_str(), nullptr));
        v.setText(k, journal.value(kTextSlot + std::to_string(k)));
    }
    // The session store with its entries in their order, and the data source
    // (its file holds its own records; the path and the record number are the state).
    script::ScriptStores& stores = state.stores;
    stores.session.clear();
    std::string name, text;
    for (const auto& [key, entry] : journal.values)
        if (key == kSessionEntry && entryOf(entry, name, text))
            stores.session.setValue(name, text);
    stores.data.setPath(journal.value(kDataSource, stores.data.path()));
    stores.data.setRecordNumber(
        static_cast<int>(base::valueOf(journal.value(kDataRecord, std::to_string(stores.data.recordNumber())))));
    state.email.smtpServer = journal.value(kSmtpServer, state.email.smtpServer);
    state.email.mailTo = journal.value(kMailTo, state.email.mailTo);
    state.email.mailFrom = journal.value(kMailFrom, state.email.mailFrom);
}

}
