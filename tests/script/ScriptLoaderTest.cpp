#include "TempFolder.h"
#include "base/File.h"
#include "data/ScriptFile.h"
#include "script/ScriptLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace kv;
using namespace kv::script;

namespace {

constexpr const char* kTestName = "Demo Test";

std::string tagged(const std::string& script)
{
    return data::ScriptFile::integrityTag(kTestName) + "\r\n" + script;
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> loadedLines(const ScriptLoadOutcome& outcome)
{
    return outcome.table.lines();
}

}

TEST(ScriptLoader, LinesOfTheTable)
{
    struct Case {
        const char* script;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // comments and one-character lines are dropped; a "'" later in a line stays
        { "' note\r\n   // note\r\n(\r\n  )  \r\nx = 'a' ' not a comment\r\n", { "x = 'a' ' not a comment" } },
        // letter case stays; lines are trimmed
        { "  OnStart  \r\nMsgBox \"Hello\"\r\nEnd OnStart\r\n", { "OnStart", "MsgBox \"Hello\"", "End OnStart" } },
        // " :: " separates statements
        { "a = 1 :: b = 2\r\nc = 3::d\r\n", { "a = 1", "b = 2", "c = 3::d" } },
        // " _" at a line end continues the line, with nothing put between;
        // a trailing blank after it is trimmed away first
        { "x = ab _\r\n   cd\r\ny = 1 _ \r\n2\r\nz _y\r\n", { "x = abcd", "y = 12", "z _y" } },
        // tabs go, also inside quoted texts
        { "msg \"a\tb\"\r\n\t\tlast\t\r\n", { "msg \"ab\"", "last" } },
        // line ends of every kind, and a last line without one
        { "one\ntwo\rthree\r\nfour", { "one", "two", "three", "four" } },
        // a loop is rewritten and split at its separators
        { "for i = 1 to 3\r\nmsg $i\r\nnext i\r\n",
          { "i = 1", "KVS_7_2_SUB", "msg $i", "i = i + 1", "If i <= 3", "Call KVS_7_2_SUB", "End If", "End KVS_7_2_SUB" } },
    };
    ScriptLoader loader("/nonexistent/", kTestName);
    for (const Case& c : cases) {
        ScriptLoadOutcome outcome = loader.loadDecoded(tagged(c.script));
        ASSERT_TRUE(outcome.ok()) << c.script;
        EXPECT_EQ(loadedLines(outcome), c.lines) << c.script;
        EXPECT_EQ(outcome.table.lineCount(), static_cast<int>(c.lines.size()));
    }
}

TEST(ScriptLoader, IntegrityCheck)
{
    TempFolder folder;
    ScriptLoader loader(folder.folder(), kTestName);

    // No SCR_ at all.
    ScriptLoadOutcome missing = loader.LoadTestScript();
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.failure->kind, ScriptProblemKind::Integrity);
    EXPECT_EQ(missing.failure->title, "Script Problem");
    EXPECT_EQ(missing.failure->message, "There was a problem reading the runtime script.");
    EXPECT_EQ(missing.table.lineCount(), 0);

    const std::pair<const char*, std::string> refused[] = {
        { "empty", "" },
        { "another test's", data::ScriptFile::encodeTagged("onstart\r\nend onstart\r\n", "Other Test") },
        { "damaged", "x0097xx00" },
        { "spelled-out marker", data::ScriptFile::encode("// kvs v7 integrity passed\r\nonstart\r\n") },
    };
    for (const auto& [what, stored] : refused) {
        writeFile(folder.folder() + "SCR_", stored);
        EXPECT_FALSE(loader.LoadTestScript().ok()) << what;
    }

    // The stored file of this test, found in any letter case.
    std::filesystem::remove(folder.folder() + "SCR_");
    writeFile(folder.folder() + "scr_", data::ScriptFile::encodeTagged("onstart\r\nend onstart\r\n", kTestName));
    ScriptLoadOutcome good = loader.LoadTestScript();
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(loadedLines(good), (std::vector<std::string> { "onstart", "end onstart" }));

    // A tag on the same line as a statement leaves the statement.
    ScriptLoadOutcome sameLine = loader.loadDecoded(data::ScriptFile::integrityTag(kTestName) + "onstart\r\n");
    EXPECT_EQ(loadedLines(sameLine), (std::vector<std::string> { "onstart" }));
}

TEST(ScriptLoader, Includes)
{
    TempFolder folder;
    const std::string dir = folder.folder();
    std::filesystem::create_directory(dir + "other");
    writeFile(dir + "lib.kvs", "lib one\r\nlib two\r\n");
    writeFile(dir + "nested.kvs", "nested start\r\n#include lib.kvs\r\nnested end");
    writeFile(dir + "other/abs.kvs", "from elsewhere\n");
    std::string windowsPath = "C:" + dir + "other/abs.kvs";
    std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');

    struct Case {
        std::string script;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        { "before\r\n#INCLUDE lib.kvs\r\nafter\r\n", { "before", "lib one", "lib two", "after" } },
        // any letter case of the directive and of the file name; trailing blanks name no file
        { "#include LIB.KVS  \r\n", { "lib one", "lib two" } },
        // the directive needs its blank: otherwise it is an ordinary line
        { "#INCLUDElib.kvs\r\n", { "#INCLUDElib.kvs" } },
        // text before the directive on its line stays, joined to the first included line
        { "x = #INCLUDE lib.kvs\r\n", { "x = lib one", "lib two" } },
        // included files may include others
        { "#INCLUDE nested.kvs\r\n", { "nested start", "lib one", "lib two", "nested end" } },
        // the same file twice is no loop
        { "#INCLUDE lib.kvs\r\n#INCLUDE lib.kvs\r\n", { "lib one", "lib two", "lib one", "lib two" } },
        // a path with a drive, and an absolute path
        { "#INCLUDE " + windowsPath + "\r\n", { "from elsewhere" } },
        { "#INCLUDE " + dir + "other/abs.kvs\r\n", { "from elsewhere" } },
        // a literal marker anywhere receives the included text too
        { "msg &KVS-FILE;\r\n#INCLUDE lib.kvs\r\n", { "msg lib one", "lib two", "lib one", "lib two" } },
        // a loop's sub is numbered by its line after the includes
        { "#INCLUDE lib.kvs\r\nfor i = 1 to 2\r\nnext i\r\n",
          { "lib one", "lib two", "i = 1", "KVS_7_5_SUB", "i = i + 1", "If i <= 2", "Call KVS_7_5_SUB", "End If",
            "End KVS_7_5_SUB" } },
    };
    ScriptLoader loader(dir, kTestName);
    for (const Case& c : cases) {
        ScriptLoadOutcome outcome = loader.loadDecoded(tagged(c.script));
        ASSERT_TRUE(outcome.ok()) << c.script << outcome.failure->message;
        EXPECT_EQ(loadedLines(outcome), c.lines) << c.script;
    }
}

TEST(ScriptLoader, IncludesThatCannotBeExpanded)
{
    TempFolder folder;
    const std::string dir = folder.folder();
    writeFile(dir + "self.kvs", "a1\r\n#INCLUDE self.kvs\r\n");
    writeFile(dir + "ping.kvs", "#INCLUDE pong.kvs\r\n");
    writeFile(dir + "pong.kvs", "#INCLUDE PING.kvs\r\n");

    struct Case {
        const char* script;
        ScriptProblemKind kind;
        const char* named;
    };
    const Case cases[] = {
        { "#INCLUDE missing.kvs\r\n", ScriptProblemKind::MissingInclude, "missing.kvs" },
        { "' #INCLUDE gone.kvs\r\n", ScriptProblemKind::MissingInclude, "gone.kvs" },  // found in a comment too
        { "#INCLUDE \r\n", ScriptProblemKind::MissingInclude, "" },                     // no name: the folder itself
        { "#INCLUDE self.kvs\r\n", ScriptProblemKind::SelfInclude, "self.kvs" },
        { "#INCLUDE ping.kvs\r\n", ScriptProblemKind::SelfInclude, "PING.kvs" },
    };
    ScriptLoader loader(dir, kTestName);
    for (const Case& c : cases) {
        ScriptLoadOutcome outcome = loader.loadDecoded(tagged(c.script));
        ASSERT_FALSE(outcome.ok()) << c.script;
        EXPECT_EQ(outcome.failure->kind, c.kind) << c.script;
        EXPECT_EQ(outcome.failure->title, "Script Problem");
        EXPECT_TRUE(outcome.failure->message.starts_with("There was a problem reading the runtime script."));
        EXPECT_NE(outcome.failure->message.find(c.named), std::string::npos) << outcome.failure->message;
    }
}

TEST(ScriptLoader, RelativeIncludesStayInsideTheTestFolder)
{
    TempFolder outer;
    const std::string dir = outer.path() + "/test/";
    std::filesystem::create_directories(dir + "sub");
    writeFile(outer.path() + "/outside.kvs", "secret line\r\n");
    writeFile(dir + "sub/inner.kvs", "inner line\r\n");
    ScriptLoader loader(dir, kTestName);

    for (const char* name : { "..\\outside.kvs", "sub/../../outside.kvs", "sub\\..\\..\\outside.kvs" }) {
        SCOPED_TRACE(name);
        ScriptLoadOutcome outcome = loader.loadDecoded(tagged(std::string("#INCLUDE ") + name + "\r\n"));
        ASSERT_FALSE(outcome.ok());
        EXPECT_EQ(outcome.failure->kind, ScriptProblemKind::OutsideInclude);
        EXPECT_NE(outcome.failure->message.find(name), std::string::npos) << outcome.failure->message;
    }
    // Below the folder and by a path of its own, an include is read as written.
    for (std::string name : { std::string("sub\\inner.kvs"), outer.path() + "/test/sub/inner.kvs" }) {
        ScriptLoadOutcome outcome = loader.loadDecoded(tagged("#INCLUDE " + name + "\r\n"));
        ASSERT_TRUE(outcome.ok()) << name;
        EXPECT_EQ(loadedLines(outcome), std::vector<std::string> { "inner line" }) << name;
    }
}

TEST(ScriptLoader, TableHoldsTwoThousandLines)
{
    auto script = [](int lines) {
        std::string text;
        for (int i = 1; i <= lines; ++i)
            text += "line " + std::to_string(i) + "\r\n// comments do not count\r\n";
        return text;
    };
    ScriptLoader loader("/nonexistent/", kTestName);
    ScriptLoadOutcome full = loader.loadDecoded(tagged(script(2000)));
    ASSERT_TRUE(full.ok());
    EXPECT_EQ(full.table.lineCount(), 2000);
    EXPECT_EQ(full.table.line(2000), "line 2000");

    ScriptLoadOutcome over = loader.loadDecoded(tagged(script(2001)));
    ASSERT_FALSE(over.ok());
    EXPECT_EQ(over.failure->kind, ScriptProblemKind::TooLarge);
    EXPECT_NE(over.failure->message.find("2001"), std::string::npos);
}

TEST(ScriptLoader, ReadOnlyFolderLoadsAndStaysUntouched)
{
    TempFolder folder;
    const std::string dir = folder.folder();
    writeFile(dir + "SCR_", data::ScriptFile::encodeTagged("#INCLUDE lib.kvs\r\nonstart\r\n", kTestName));
    writeFile(dir + "lib.kvs", "sub lib\r\nend lib\r\n");
    std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);

    ScriptLoadOutcome outcome = ScriptLoader(dir, kTestName).LoadTestScript();
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(loadedLines(outcome), (std::vector<std::string> { "sub lib", "end lib", "onstart" }));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
        ++files;
    EXPECT_EQ(files, 2);
}
