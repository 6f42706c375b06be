// The script engine run on small scripts against a host that records what
// the script asked of the client.

#include "script/ScriptInterpreter.h"
#include "script/ScriptXml.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace kv::script {
namespace {

class RecordingHost : public ScriptHost {
public:
    std::vector<std::string> messages;
    std::vector<std::string> errors;
    std::vector<std::string> pressed;
    std::vector<double> waits;
    std::map<NameKey, std::string> values;
    ScoreFacts facts;
    std::string questionText;
    std::string lastMove;
    std::vector<int> jumps;
    std::string yesNo { "YES" };

    std::string nameValue(NameKey key, std::string_view, int) override
    {
        auto it = values.find(key);
        return it == values.end() ? missingValue(key) : it->second;
    }
    ScoreFacts scoreFacts() override { return facts; }
    int randomNumber(int top) override { return top; }
    std::string questionScript() override { return questionText; }
    void ShowMessageBox(const std::string& message, const std::string&) override { messages.push_back(message); }
    std::string AskYesNo(const std::string&) override { return yesNo; }
    void reportScriptError(const std::string& message) override { errors.push_back(message); }
    void pressMainWindow(std::string_view target) override { pressed.emplace_back(target); }
    void wait(double seconds) override { waits.push_back(seconds); }
    void setCurrentQuestionNumber(int number) override { jumps.push_back(number); }
    void moveWindow(std::string_view family, int l, int t, int w, int h) override
    {
        std::ostringstream out;
        out << family << ' ' << l << ' ' << t << ' ' << w << ' ' << h;
        lastMove = out.str();
    }
};

std::vector<std::string> linesOf(std::string_view script)
{
    std::vector<std::string> lines;
    std::istringstream in { std::string(script) };
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

struct Engine {
    explicit Engine(std::string_view script)
        : table(linesOf(script))
        , interpreter(table, host)
    {
    }
    // Runs `line` as one statement and gives the messages shown.
    std::vector<std::string> run(const std::string& statement)
    {
        std::string line = statement;
        int position = 0;
        interpreter.ExecuteStatement(line);
        interpreter.RunIfBlock(line, position);
        return host.messages;
    }
    TestScriptTable table;
    RecordingHost host;
    ScriptInterpreter interpreter;
};

TEST(ScriptExpansion, NamesAndSlots)
{
    struct Case {
        std::string setup;  // statements run first, separated by "|"
        std::string text;
        std::string expanded;
    };
    const std::vector<Case> cases {
        { "%V1% = 2 + 3 * 4", "v=%V1%", "v=20" },
        { "%V1% = 10 / 4", "%V1%", "2.5" },
        { "%V1% = 7 \\ 2", "%V1%", "3" },
        { "%S1% = hello", "[%S1%]", "[hello]" },
        { "%S1% =   padded   ", "[%S1%]", "[padded]" },
        { "%S1% = str.len(hello)", "%S1%", "5" },
        { "%S1% = str.substring(abcdef, 2, 3)", "%S1%", "bcd" },
        { "%S1% = str.locate(abcdef, cd)", "%S1%", "3" },
        { "%S1% = str.replace(a-b-c, -, [empty])", "%S1%", "abc" },
        { "%S1% = str.touppercase(mixed Case)", "%S1%", "MIXED CASE" },
        { "%S1% = str.toxml(a<b, Tag)", "%S1%", "<tag>a&lt;b</tag>\r\n" },
        { "%S1% = hello|%S1% = [empty]", "[%S1%]", "[]" },
        // The lower-case prefix is no assignment.
        { "%v1% = 5", "%V1%", "0" },
        // Slot 10 is not in use until defvar raises the count.
        { "%V10% = 5", "%V10%", "%V10%" },
        { "defvar 12|%V10% = 5", "%V10%", "5" },
        // A string slot holding another slot's token: the inserted token is replaced too.
        { "%S2% = two|%S1% = x%S2%", "%S1%", "xtwo" },
        // A value that begins with a token: a later slot's is replaced in the
        // same place, an earlier slot's stays as it is.
        { "%S3% = three|parsevar none|%S2% = %S3%y|parsevar normal", "%S2%", "threey" },
        { "%S1% = one|parsevar none|%S2% = %S1%x|parsevar normal", "%S2%", "%S1%x" },
        { "%V1% = 1", "%V01% %V1%0 %V100% %S1", "%V01% 10 %V100% %S1" },
        { "parsevar none|%S1% = one", "%S1% [BR]", "%S1% [BR]" },
        { "dim #count|dim $name|#count = 4|$name = Ann", "#count $name", "4 Ann" },
        { "", "a[BR]b[TAB]c[SPC]d", "a\r\nb\tc d" },
        { "", "x Error 448 y error 448", "x  y error 448" },
        { "", "RANDOM(6)!", "6 !" },
        { "%S1% = str.tohtml(one)", "%S1%", "one" },
    };
    for (const Case& c : cases) {
        Engine engine("onstart\nend onstart\n");
        std::istringstream setup(c.setup);
        for (std::string statement; std::getline(setup, statement, '|');)
            engine.run(statement);
        EXPECT_EQ(engine.interpreter.ExpandText(c.text), c.expanded) << c.setup << " / " << c.text;
    }
}

TEST(ScriptExpansion, SessionValuesAndScores)
{
    Engine engine("x\n");
    engine.host.values[NameKey::SummaryText] = "Passed";
    engine.host.values[NameKey::TestName] = "Demo";
    engine.host.values[NameKey::Date] = "2026-12-24";
    engine.host.facts.sessionScore = 37.5;
    engine.host.facts.totalPoints = "50";
    engine.host.facts.passingScore = "30";
    engine.host.facts.submittedCount = 3;
    engine.host.facts.submittedCorrect = 2;
    const std::vector<std::pair<std::string, std::string>> cases {
        { "$SCOREREPORT.SUMMARY.TEXT / $SCORE", "Passed / 37.5" },
        { "SESSION.TESTNAME$DATE", "Demo2026-12-24" },
        { "$test.name", "Demo" },
        { "$score.percent", "75" },
        { "$score.percent.progressive", "67" },
        { "$score.round.zero $score.required/$score.system", "38 30/50" },
        { "$Q.VIEWS $Q.POINTVALUE", "-1 -1" },
        { "$Q.GETINDEX", "9999" },
        { "$score.unknown", "$score.unknown" },
    };
    for (const auto& [text, expanded] : cases)
        EXPECT_EQ(engine.interpreter.ExpandText(text), expanded) << text;
    engine.run("$q.setindex 3");
    EXPECT_EQ(engine.interpreter.ExpandText("$Q.GETINDEX"), "3");
    EXPECT_EQ(engine.interpreter.ExpandText("$YES.NO Ready?"), "YES");
}

TEST(ScriptExpansion, SelfInsertingValueStops)
{
    Engine engine("x\n");
    engine.interpreter.state().variables.setText(1, "x%S1%");
    // The value holds its own token: expansion stops growing instead of hanging.
    EXPECT_GE(engine.interpreter.ExpandText("%S1%").size(), 2u);

    // With a long text behind the token each replacement moves all of it: the
    // number of replacements is what bounds the work, so the text stays small.
    engine.interpreter.state().variables.setText(1, "x%S1%" + std::string(20, 'y'));
    std::string expanded = engine.interpreter.ExpandText("%S1%");
    EXPECT_EQ(expanded.find_first_not_of('x'), std::size_t(TextExpander::kMaxReplacements));
    EXPECT_EQ(expanded.size(), std::size_t(TextExpander::kMaxReplacements) * 21 + 4);
    // The next expansion has its whole allowance again.
    EXPECT_EQ(engine.interpreter.ExpandText("a %S1%").size(), expanded.size() + 2);
}

TEST(ScriptXml, Escaping)
{
    EXPECT_EQ(escapeXml("a & <b>\r\n{x}~"), "a &amp; &lt;b&gt;&#xA;{x}~");
    EXPECT_EQ(escapeXml("{caf\xE9}"), "&#123;caf&#233;&#125;");
}

TEST(ScriptConditions, Operators)
{
    const std::vector<std::pair<std::string, bool>> cases {
        { "word = WORD", false },
        { "word != WORD", true },
        { "word <> word", false },
        { "Apple = ^A*", true },
        { "apple = ^A*", false },
        { "10 > 9", true },
        { "10 < 9", false },
        { "5 >= 5", true },
        { "a1 = ^[a-c]#", true },
        { "x = x = y", true },  // split at every " = "; the third piece is ignored
        { "5 >= 5 = 5 >= 5", true },  // " = " is found before " >= "
    };
    Engine engine("x\n");
    for (const auto& [condition, holds] : cases)
        EXPECT_EQ(engine.interpreter.evaluateCondition(condition), holds) << condition;
    EXPECT_FALSE(engine.interpreter.evaluateCondition("no operator here"));
    EXPECT_EQ(engine.host.errors.size(), 1u);
}

TEST(ScriptHandlers, BlocksIfsSubsAndLoops)
{
    struct Case {
        std::string script;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases {
        { "onstart\nmessage one\nend onstart\nOnStart\nmessage two\nEND ONSTART\n", { "one", "two" } },
        { "onstart extra\nmessage no\nend onstart extra\n", {} },
        { "onstart\nif a = a\nmessage yes\nif b = c\nmessage nested\nend if\nmessage after\nend if\nend onstart\n",
          { "yes", "after" } },
        { "onstart\nif a = b\nif c = c\nmessage skipped\nend if\nmessage skipped too\nend if\nmessage out\nend onstart\n",
          { "out" } },
        { "onstart\nif a = a\nmessage one\nelse\nmessage two\nend if\nend onstart\n", { "one", "two" } },
        { "onstart\ngoto greet\nmessage back\nend onstart\nsub greet\nmessage hello\nend greet\n", { "hello", "back" } },
        { "onstart\n%V1% = 1\nmessage %V1%\nend onstart\n", { "1" } },
        // "for i = 1 to 3" as the loader rewrites it, over a declared name.
        { "onstart\ndim #i\n#i = 1\nKVS_7_1_SUB\nmessage round #i\n#i = #i + 1\nIf #i <= 3\nCall KVS_7_1_SUB\nEnd If\n"
          "End KVS_7_1_SUB\nmessage end #i\nend onstart\n",
          { "round 1", "round 2", "round 3", "end 4" } },
        { "onstart\n%V1% = 5\nKVS_7_1_SUB\nmessage %V1%\n%V1% = %V1% + 1\nIf %V1% <= 1\nCall KVS_7_1_SUB\nEnd If\n"
          "End KVS_7_1_SUB\nend onstart\n",
          { "5" } },
        { "onstart\nMESSAGE Hi %V1%.move\nmessage\nend onstart\n", { "Hi 0.move", "" } },
        { "onstart\nmessage unclosed\n", { "unclosed" } },
    };
    for (const Case& c : cases) {
        Engine engine(c.script);
        engine.interpreter.RunEventBlocks("onstart");
        EXPECT_EQ(engine.host.messages, c.messages) << c.script;
    }
}

TEST(ScriptHandlers, SpecialLinesAndOutcomes)
{
    Engine engine("onstart\ncorrect.caption Well done %V1%\nend onstart\n"
                  "onshowexplanation\ncaption Why %V1%\ndefaultresponse off\nend onshowexplanation\n"
                  "onshowreport\nreporttext Score $SCORE\nend onshowreport\n"
                  "onshowhelp\ndefaulthelp off\nend onshowhelp\n"
                  "test_resize\ndefaultresponse off\nend test_resize\n");
    engine.host.facts.sessionScore = 80;
    engine.interpreter.RunEventBlocks("onstart");
    EXPECT_EQ(engine.host.texts().correctCaption, "Well done 0");
    EXPECT_TRUE(engine.interpreter.RunEventBlocks("onshowexplanation").defaultResponseOff);
    EXPECT_EQ(engine.host.texts().explanationCaption, "Why %V1%");
    engine.interpreter.RunEventBlocks("onshowreport");
    EXPECT_EQ(engine.host.texts().customReportText, " Score 80");
    EXPECT_TRUE(engine.interpreter.RunEventBlocks("onshowhelp").defaultResponseOff);
    EXPECT_TRUE(engine.interpreter.RunEventBlocks("test_resize").defaultResponseOff);
    EXPECT_FALSE(engine.interpreter.RunEventBlocks("onshowquestion").defaultResponseOff);
}

TEST(ScriptHandlers, QuestionScriptNavigatesAndSubsRunInTestScript)
{
    Engine engine("helper\nmessage from test script\nend helper\n");
    engine.host.questionText = "onview\r\nanswerbox off\r\nclick NEXT\r\nmessage not reached\r\nend onview\r\n"
                               "oncorrect\r\ncall helper\r\nmessage still question\r\ndefaultresponse off\r\n"
                               "end oncorrect\r\n";
    const EventOutcome view = engine.interpreter.RunQuestionEventBlocks("onview");
    EXPECT_EQ(view.navigationRequest, 1);
    EXPECT_TRUE(view.answerBoxOff);
    EXPECT_TRUE(engine.host.messages.empty());
    const EventOutcome correct = engine.interpreter.RunQuestionEventBlocks("oncorrect");
    EXPECT_TRUE(correct.defaultResponseOff);
    EXPECT_EQ(engine.host.messages, (std::vector<std::string> { "from test script", "still question" }));
    EXPECT_FALSE(engine.interpreter.state().questionScriptMode);
}

TEST(ScriptHandlers, ScoreBlocks)
{
    struct Case {
        double score;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases {
        { 80, { "above 79", "exactly 80" } },
        { 79, { "below 80" } },
    };
    for (const Case& c : cases) {
        Engine engine("onscore > 79\nmessage above 79\nend onscore\nOnScore = 80\nmessage exactly 80\nend onscore\n"
                      "onscore < 80\nmessage below 80\nend onscore\nonscore ? 1\nmessage never\nend onscore\n");
        engine.interpreter.RunScoreBlocks(c.score);
        EXPECT_EQ(engine.host.messages, c.messages) << c.score;
    }
}

TEST(ScriptStatements, SettingsClicksMovesAndWaits)
{
    Engine engine("x\n");
    engine.run("test.move 10, 20, 640, 480");
    EXPECT_EQ(engine.host.lastMove, "test 150 300 9600 7200");
    engine.run("%V1% = 3 .move");  // swallowed by the move row: no assignment
    EXPECT_EQ(engine.interpreter.ExpandText("%V1%"), "0");
    engine.run("click HINT");
    engine.run("command.click mark");
    engine.run("click nowhere");
    EXPECT_EQ(engine.host.pressed, (std::vector<std::string> { "hint", "mark" }));
    engine.run("click Next");
    EXPECT_EQ(engine.interpreter.state().navigationRequest, 1);
    engine.run("pause 0");
    engine.run("pause 90");
    engine.run("command.delay 2.5");
    EXPECT_EQ(engine.host.waits, (std::vector<double> { 1, 60, 2.5 }));
    engine.run("test.q.font.size 14");
    engine.run("test.q.prefix Q ");
    engine.run("test.q.answer.font.bold true");
    EXPECT_EQ(engine.host.questionLayout().questionFontSize, 14);
    EXPECT_EQ(engine.host.questionLayout().questionPrefix, " Q ");
    EXPECT_EQ(engine.host.questionLayout().answerBold, true);
    engine.run("test.q.font.size big");
    EXPECT_EQ(engine.host.questionLayout().questionFontSize, 14);
    engine.run("email.setsmtp  mail.example.org ");
    EXPECT_EQ(engine.interpreter.ExpandText("%SMTP%|email.getsmtp"), "mail.example.org|mail.example.org");
    engine.run("%V1% = 3 + x");
    engine.run("%V1% = 3 / 0");
    EXPECT_EQ(engine.interpreter.ExpandText("%V1%"), "0");
    EXPECT_EQ(engine.host.errors.size(), 3u);  // "big", "x" and the division by zero
}

}
}

namespace kv::script {
namespace {

TEST(ScriptHandlers, DeepLoopsAreRefusedNotCrashed)
{
    const auto loop = [](int rounds) {
        return "onstart\n%V1% = 1\nKVS_7_1_SUB\n%V2% = %V2% + 1\n%V1% = %V1% + 1\nIf %V1% <= " + std::to_string(rounds)
               + "\nCall KVS_7_1_SUB\nEnd If\nEnd KVS_7_1_SUB\nmessage %V2%\nend onstart\n";
    };
    Engine within(loop(500));
    within.interpreter.RunEventBlocks("onstart");
    EXPECT_EQ(within.host.messages, (std::vector<std::string> { "500" }));
    EXPECT_TRUE(within.host.errors.empty());

    Engine beyond(loop(50000));
    beyond.interpreter.RunEventBlocks("onstart");
    ASSERT_EQ(beyond.host.errors.size(), 1u);
    EXPECT_EQ(beyond.host.messages, (std::vector<std::string> { std::to_string(ScriptInterpreter::kMaxCallDepth + 1) }));
}

}
}

#include "script/ForLoopRewriter.h"

namespace kv::script {
namespace {

// The script as the loader leaves it: loops rewritten, " :: " split into lines.
std::string loaded(std::string_view script)
{
    std::string crlf;
    for (char c : script)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string text;
    for (char c : RewriteForLoops(crlf))
        if (c != '\r')
            text += c;
    std::string out;
    for (std::size_t at = 0;;) {
        const std::size_t next = text.find(" :: ", at);
        out += text.substr(at, next == std::string::npos ? std::string::npos : next - at);
        if (next == std::string::npos)
            return out;
        out += "\n";
        at = next + 4;
    }
}

TEST(ScriptHandlers, RunawayWorkStopsTheRunWithOneReport)
{
    const char* cases[] = {
        // Loops over names that are no variables never reach their end.
        "onstart\nfor i = 1 to 3\nfor j = 1 to 3\n%V1% = %V1% + 1\nnext j\nnext i\nend onstart\n",
        "onstart\nfor i = 1 to 3\nfor j = 1 to 3\nfor k = 1 to 3\n%V1% = %V1% + 1\nnext k\nnext j\nnext i\nend onstart\n",
        // A sub that calls itself twice doubles its work with every level.
        "onstart\ncall twice\nend onstart\nsub twice\n%V1% = %V1% + 1\ncall twice\ncall twice\nend twice\n",
    };
    for (const char* script : cases) {
        Engine engine(loaded(script) + "onview\nmessage after\nend onview\n");
        engine.interpreter.RunEventBlocks("onstart");
        ASSERT_EQ(engine.host.errors.size(), 1u) << script;
        EXPECT_NE(engine.host.errors[0].find("\""), std::string::npos) << engine.host.errors[0];
        // The next event runs as ever.
        engine.interpreter.RunEventBlocks("onview");
        EXPECT_EQ(engine.host.messages, (std::vector<std::string> { "after" })) << script;
        EXPECT_EQ(engine.host.errors.size(), 1u) << script;
    }
}

TEST(ScriptStatements, HugeNumbersAreClampedOrRefused)
{
    Engine engine("");
    engine.run("defvar 1e300");
    EXPECT_EQ(engine.interpreter.state().variables.slotCount(), VariableStore::kSlots);
    engine.run("defvar -1e300");
    EXPECT_EQ(engine.interpreter.state().variables.slotCount(), 0);
    engine.run("msgbox.move 1e30, 1e30, 1e30, 1e30");
    EXPECT_EQ(engine.host.lastMove, "");
    EXPECT_EQ(engine.host.errors.size(), 1u);
    engine.run("msgbox.move 10, 20, 640, 480");
    EXPECT_EQ(engine.host.lastMove, "msgbox 150 300 9600 7200");
    // The recording host's generator gives the top it is asked for.
    EXPECT_EQ(engine.interpreter.ExpandText("RANDOM(1e30)"), std::to_string(std::numeric_limits<int>::max()) + " ");
    engine.run("defvar 9");
    engine.run("%S1% = str.substring(abcdef, 1e300, 1e300)");
    EXPECT_EQ(engine.interpreter.ExpandText("[%S1%]"), "[]");
    // A question number beyond any whole number names no question (the host
    // leaves the window where it is); a fraction rounds as the language does.
    for (const char* number : { "1e300", "-1e300", "2.5", "3.5", "seven" })
        engine.run(std::string("jumpto.q.number ") + number);
    EXPECT_EQ(engine.host.jumps, (std::vector<int> { 0, 0, 2, 4, 0 }));
}

}
}

namespace kv::script {
namespace {

// A host whose test folder holds one text file; it records the paths asked for.
class FolderHost : public RecordingHost {
public:
    std::vector<std::string> asked;
    std::string testFolder() override { return "/tests/one/"; }
    std::optional<std::string> loadTextFile(const std::string& path, bool) override
    {
        asked.push_back(path);
        return std::string("text of ") + path;
    }
};

}

// "\\file:" and "\\rawfile:" read files of the test folder only; "file.loadfile"
// reads any path, as its statement is there for.
TEST(ScriptSlotFiles, FolderFilesStayInsideTheTestFolder)
{
    struct Case {
        const char* statement;
        const char* asked;  // nullptr: refused, nothing read
    };
    const Case cases[] = {
        { "%S1% = \\\\file: notes.txt", "/tests/one/notes.txt" },
        { "%S1% = \\\\rawfile: sub\\notes.txt", "/tests/one/sub\\notes.txt" },
        { "%S1% = \\\\file: ..\\..\\etc\\passwd", nullptr },
        { "%S1% = \\\\rawfile: sub/../../x.txt", nullptr },
        { "%S1% = \\\\file: c:\\etc\\passwd", nullptr },
        { "%S1% = \\\\file: /etc/passwd", nullptr },
        { "%S1% = file.loadfile c:\\data\\list.txt", "c:\\data\\list.txt" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        TestScriptTable table;
        FolderHost host;
        ScriptInterpreter interpreter(table, host);
        std::string line = c.statement;
        interpreter.ExecuteStatement(line);
        if (c.asked) {
            EXPECT_EQ(host.asked, std::vector<std::string> { c.asked });
            EXPECT_TRUE(host.errors.empty());
        } else {
            EXPECT_TRUE(host.asked.empty());
            EXPECT_EQ(interpreter.ExpandText("[%S1%]"), "[]");
            ASSERT_EQ(host.errors.size(), 1u);
            EXPECT_NE(host.errors[0].find("is not a file of the test folder"), std::string::npos);
        }
    }
}

}
