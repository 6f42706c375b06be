#pragma once

// The script engine of the client: runs the handler blocks of the test
// script and of the current question's script when the windows raise their
// events, each line through the statement table (ExecuteStatement), the
// conditional blocks (RunIfBlock, SkipIfBlock) and sub blocks (RunSub), with
// texts expanded by ExpandText. It reaches the session only through its
// ScriptHost.

#include "script/EventDispatcher.h"
#include "script/QuestionScriptTable.h"
#include "script/ScriptHost.h"
#include "script/ScriptState.h"
#include "script/TestScriptTable.h"
#include "script/TextExpander.h"

#include <string>
#include <string_view>

namespace kv::script {

class ScriptInterpreter : public EventDispatcher {
public:
    // Sub calls nest (a loop's rounds too); deeper calls are refused with a
    // script error instead of exhausting the stack.
    static constexpr int kMaxCallDepth = 1000;
    // One run of handlers (an event, with everything it calls) executes at
    // most this many statements; then it stops, so a runaway loop ends and
    // the program goes on. The depth and the work bound are reported once a run.
    static constexpr long kMaxStatementsPerRun = 250'000;

    ScriptInterpreter(const TestScriptTable& table, ScriptHost& host);

    // The "Set %V1% ..." initial values of the script (once, at start-up).
    void readInitialValues();

    EventOutcome RunEventBlocks(std::string_view handler) override;
    EventOutcome RunQuestionEventBlocks(std::string_view handler) override;
    void RunScoreBlocks(double sessionScore) override;
    // The windows' "initialize" blocks are applied by the host, which knows the windows.
    void applyInterfaceProperties(ui::Form& form, std::initializer_list<std::string_view> keys) override
    {
        m_host->applyInterfaceProperties(form, keys);
    }

    void ExecuteStatement(std::string& line);
    // For an "if" line: runs or skips its block, leaves `position` on the
    // closing "end if" and empties `line`. Other lines are left alone.
    void RunIfBlock(std::string& line, int& position);
    void SkipIfBlock(std::string& line, int& position);
    void RunSub(std::string_view name);
    std::string ExpandText(std::string_view text) { return m_expander.ExpandText(text); }
    // Evaluates the text after "if ".
    bool evaluateCondition(std::string_view condition);

    ScriptState& state() { return m_state; }
    const ScriptState& state() const { return m_state; }

private:
    enum class Handler;
    struct Run;

    EventOutcome runBlocks(std::string_view handler, EventTable table);
    void runBody(int& position, int last, std::string_view closing, Run* run);
    void applySpecialLine(Run& run, const std::string& line);
    const std::string& lineAt(int position) const;
    int lastLine() const;

    bool runTableA(std::string& line, const std::string& lower);
    bool runTableB(std::string& line, const std::string& lower);
    void afterStep(const std::string& line);
    void assign(const std::string& line);
    bool assignNumber(int k, std::string_view expression, const std::string& line);
    std::string stringFunction(std::string_view call, const std::string& current);
    void loadSlotFile(int k);
    void click(const std::string& target);
    void moveWindow(const std::string& line, std::string_view key);
    void setSessionMode(const std::string& line, const std::string& lower);
    void setLayout(const std::string& line, const std::string& lower);
    void extension(ExtensionStatement statement, const std::string& line);
    void scriptError(const std::string& line, const std::string& reason);

    const TestScriptTable* m_table;
    ScriptHost* m_host;
    ScriptState m_state;
    TextExpander m_expander;
    QuestionScriptTable m_questionTable;
    int m_callDepth { 0 };
    // The bound of one run's work (see kMaxStatementsPerRun).
    friend class RunScope;
    void stopRun(const std::string& line, const std::string& reason);
    bool stopped() const { return m_stopped; }
    int m_runDepth { 0 };
    long m_steps { 0 };
    bool m_stopped { false };
    bool m_limitReported { false };
};

}
